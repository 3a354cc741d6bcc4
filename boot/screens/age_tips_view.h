// The edition's age-rating notice from the text resource "AgeTips_Quillon"; tells its openers
// when it is closed.
#pragma once

#include "boot/screens/simple_view.h"
#include "boot/screens/view_bindings.h"
#include "platform/event.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Skarnel::UI {

class AgeTipsView : public SimpleView<NullViewArgs> {
public:
    // Registers the type (and its properties) with the type registry.
    static void RegisterType();
    kx::Ref<kx::Button> m_CloseBtn;
    kx::Ref<kx::Text> m_TipsText;
    kx::Event<> onClose;

    void OnLoad() override;
    void Unload() override;
    // Closes the view, then runs the close handlers taken before it went away.
    void OnCloseBtnClick();

private:
    ViewBindings m_bindings;
};

}  // namespace Skarnel::UI
