/*
 * Fills the standard dialog from its arguments, binds its four controls and turns whichever is
 * pressed first into one close and one report. Every control ends in Leave, which closes the view
 * through the manager and only then calls the caller back.
 */
#include "boot/screens/simple_dialog_view.h"

#include "boot/screens/simple_ui_manager.h"
#include "platform/game_object.h"
#include "platform/property_codec.h"
#include "platform/type_registry.h"

namespace Skarnel::UI {
namespace {

void SetLabel(const kx::Ref<kx::Text>& label, const std::string& text, bool hideWhenEmpty) {
    if (auto* t = label.get()) {
        t->SetText(text);
        if (hideWhenEmpty) t->gameObject().SetActive(!text.empty());
    }
}

void SetShown(const kx::Ref<kx::Button>& button, bool shown) {
    if (auto* b = button.get()) b->gameObject().SetActive(shown);
}

}  // namespace

void SimpleDialogView::OnLoad() {
    SimpleView::OnLoad();
    auto manager = SimpleUIManager::main();
    // Without a manager the title falls back to the key itself.
    std::string title = viewArgs.title.empty() ? (manager ? manager->services.Text("tips_title") : "tips_title") : viewArgs.title;
    SetLabel(titleText, title, false);
    SetLabel(contentText, viewArgs.content, true);
    SetLabel(subContentText, viewArgs.subContent, true);
    SetLabel(confirmBtnText, viewArgs.confirmBtnText, false);
    SetLabel(cancelBtnText, viewArgs.cancelBtnText, false);
    SetShown(cancelBtn, viewArgs.needCancelBtn);
    SetShown(closeBtn, viewArgs.needCloseBtn);
    m_bindings.Add(confirmBtn, &kx::Button::onClick, [this] { OnConfirmBtnClick(); });
    m_bindings.Add(cancelBtn, &kx::Button::onClick, [this] { OnCancelBtnClick(); });
    m_bindings.Add(closeBtn, &kx::Button::onClick, [this] { OnCloseBtnClick(); });
    m_bindings.Add(darkBG, &kx::Button::onClick, [this] { OnCloseBtnClick(); });
}

void SimpleDialogView::Unload() {
    SimpleView::Unload();
    m_bindings.Clear();
}

// With a manager the dialog is unloaded and its object destroyed; without one it is only unloaded
// and the object stays.
void SimpleDialogView::Close() {
    if (auto m = SimpleUIManager::main()) m->CloseView(static_cast<ISimpleView&>(*this));
    else Unload();
}

void SimpleDialogView::Leave(DialogCloseDetail detail) {
    // Set before anything else happens, so a second click in the same frame returns here and
    // reports nothing.
    if (m_left) return;
    m_left = true;
    // Moved to a local because Close may destroy this dialog; after that call no member may be
    // touched.
    auto callback = std::move(viewArgs.closeCallback);
    viewArgs.closeCallback = nullptr;
    Close();
    if (callback) callback(detail);
}

void SimpleDialogView::RegisterType() {
    KX_PROPERTIES(kx::TypeRegistry::Instance().Register<SimpleDialogView>("Skarnel.UI.SimpleDialogView"),
                  titleText, contentText, subContentText, confirmBtn, cancelBtn, closeBtn, confirmBtnText,
                  cancelBtnText, darkBG);
}

}  // namespace Skarnel::UI
