/*
 * Shows the loaded notice text and, on the close button, closes the view and then tells the
 * onClose subscribers.
 */
#include "boot/screens/age_tips_view.h"

#include "boot/screens/simple_ui_manager.h"
#include "platform/property_codec.h"
#include "platform/resources.h"
#include "platform/type_registry.h"

namespace Skarnel::UI {

void AgeTipsView::OnLoad() {
    SimpleView::OnLoad();
    if (auto* t = m_TipsText.get()) t->SetText(kx::Resources::LoadText("AgeTips_Quillon").value_or(""));
    m_bindings.Add(m_CloseBtn, &kx::Button::onClick, [this] { OnCloseBtnClick(); });
}

void AgeTipsView::Unload() {
    SimpleView::Unload();
    m_bindings.Clear();
}

void AgeTipsView::OnCloseBtnClick() {
    // The listeners are copied first because CloseView may end this view and its onClose; the loop
    // below then touches only the local copy.
    auto handlers = onClose.Listeners();
    if (auto m = SimpleUIManager::main()) m->CloseView(static_cast<ISimpleView&>(*this));
    for (auto& h : handlers) h();
}

void AgeTipsView::RegisterType() {
    KX_PROPERTIES(kx::TypeRegistry::Instance().Register<AgeTipsView>("Skarnel.UI.AgeTipsView"),
                  m_CloseBtn, m_TipsText);
}

}  // namespace Skarnel::UI
