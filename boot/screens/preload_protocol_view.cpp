/*
 * Hides the tool bar on load and shows it again on unload; between the two, a link click opens a
 * legal page and the confirm button asks the manager to close the view.
 */
#include "boot/screens/preload_protocol_view.h"

#include "boot/screens/preload_tool_bar.h"
#include "boot/screens/simple_ui_manager.h"
#include "platform/application.h"
#include "platform/property_codec.h"
#include "platform/type_registry.h"

namespace Skarnel::UI {

// Exactly "1" picks the agreement, and any other target, an empty one included, picks the privacy
// page. Without a manager nothing opens.
void PreloadProtocolView::OpenLegalPage(const std::string& target) {
    auto m = SimpleUIManager::main();
    if (!m) return;
    bool agreement = target == "1";
    const std::string& url = agreement ? m->services.userAgreementUrl : m->services.privacyPolicyUrl;
    kx::Application::OpenURL(url);
}

void PreloadProtocolView::OnLoad() {
    SimpleView::OnLoad();
    if (auto m = SimpleUIManager::main(); m && m->toolBar) m->toolBar->SetToolBarVisible(false);
    m_bindings.Add(m_HyperlinkText, &HyperlinkText::onHrefClick, [this](const std::string& t) { OnHerfLinkClick(t); });
    m_bindings.Add(m_ProtocolConfirmBtn, &kx::Button::onClick, [this] { OnProtocolConfirmBtnClick(); });
}

// Restoring the tool bar here rather than in the confirm handler covers every way of unloading the
// view.
void PreloadProtocolView::Unload() {
    SimpleView::Unload();
    // The listeners capture this, so they must not outlast the view.
    m_bindings.Clear();
    if (auto m = SimpleUIManager::main(); m && m->toolBar) m->toolBar->SetToolBarVisible(true);
}

void PreloadProtocolView::OnHerfLinkClick(const std::string& target) { OpenLegalPage(target); }

void PreloadProtocolView::OnProtocolConfirmBtnClick() {
    if (auto m = SimpleUIManager::main()) m->CloseView(static_cast<ISimpleView&>(*this));
}

void PreloadProtocolView::RegisterType() {
    KX_PROPERTIES(kx::TypeRegistry::Instance().Register<PreloadProtocolView>("Skarnel.UI.PreloadProtocolView"),
                  m_HyperlinkText, m_ProtocolConfirmBtn);
}

}  // namespace Skarnel::UI
