// The user agreement and privacy notice with two links; a link opens its page in the browser,
// confirm closes the screen. The preload view's tool bar is hidden while it is open.
#pragma once

#include <string>

#include "boot/screens/hyperlink_text.h"
#include "boot/screens/simple_view.h"
#include "boot/screens/view_bindings.h"
#include "platform/ui/button.h"

namespace Skarnel::UI {

class PreloadProtocolView : public SimpleView<NullViewArgs> {
public:
    // Registers the type (and its properties) with the type registry.
    static void RegisterType();
    kx::Ref<HyperlinkText> m_HyperlinkText;
    kx::Ref<kx::Button> m_ProtocolConfirmBtn;

    void OnLoad() override;
    void Unload() override;
    void OnHerfLinkClick(const std::string& target);
    void OnProtocolConfirmBtnClick();

    // The user-agreement page for target "1" (any case), else the privacy-policy page.
    static void OpenLegalPage(const std::string& target);

private:
    ViewBindings m_bindings;
};

}  // namespace Skarnel::UI
