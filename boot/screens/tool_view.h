// A stand-alone tool bar with feedback and repair buttons and its own repair confirmation
// panel, brought up by whatever template or scene carries it.
#pragma once

#include "boot/screens/view_bindings.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Skarnel::UI {

class ToolView : public kx::Component {
public:
    // Registers the type (and its properties) with the type registry.
    static void RegisterType();
    kx::Ref<kx::Button> m_FeedbackBtn;
    kx::Ref<kx::Text> m_FeedbackBtnText;
    kx::Ref<kx::GameObject> m_FeedbackView;
    kx::Ref<kx::Button> m_RepairBtn;
    kx::Ref<kx::Text> m_RepairBtnText;
    kx::Ref<kx::GameObject> m_DialogView;
    kx::Ref<kx::Button> m_DialogViewCancelBtn, m_DialogViewConfirmBtn;
    kx::Ref<kx::Text> m_DialogViewContent, m_DialogViewTitle, m_DialogViewCancelText, m_DialogViewConfirmText;

    void Start() override;
    void OnDestroy() override { m_bindings.Clear(); }
    void ShowFeedbackBtn();
    void ShowRepairBtn();
    void InitPanel() {
        ShowFeedbackBtn();
        ShowRepairBtn();
    }
    void OnClickFeedbackBtn();
    void OnClickRepairBtn();
    void OnClickDialogViewCancelBtn();
    void OnClickDialogViewConfirmBtn();

private:
    ViewBindings m_bindings;
};

}  // namespace Skarnel::UI
