// The boot's standard modal dialog: title, two texts, confirm, optional cancel and close
// buttons and a backdrop; it is left exactly once and then reports how.
#pragma once

#include "boot/screens/simple_dialog_args.h"
#include "boot/screens/simple_view.h"
#include "boot/screens/view_bindings.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Skarnel::UI {

class SimpleDialogView : public SimpleView<SimpleDialogArgs> {
public:
    kx::Ref<kx::Text> titleText, contentText, subContentText;
    kx::Ref<kx::Button> confirmBtn, cancelBtn, closeBtn;
    kx::Ref<kx::Text> confirmBtnText, cancelBtnText;
    kx::Ref<kx::Button> darkBG;

    void OnLoad() override;
    void Unload() override;

    void OnConfirmBtnClick() { Leave(DialogCloseDetail::Confirm); }
    void OnCancelBtnClick() { Leave(DialogCloseDetail::Cancel); }
    void OnCloseBtnClick() { Leave(DialogCloseDetail::Normal); }
    void Close();

    static void RegisterType();

private:
    void Leave(DialogCloseDetail detail);
    ViewBindings m_bindings;
    bool m_left = false;
};

}  // namespace Skarnel::UI
