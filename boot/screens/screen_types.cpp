#include "boot/screens/screen_types.h"

#include <mutex>

#include "boot/screens/age_tips_view.h"
#include "boot/screens/anti_indulgence_view.h"
#include "boot/screens/hyperlink_text.h"
#include "boot/screens/preload_feedback_view.h"
#include "boot/screens/preload_protocol_view.h"
#include "boot/screens/preload_view.h"
#include "boot/screens/simple_dialog_view.h"
#include "boot/screens/simple_ui_manager.h"
#include "boot/screens/tool_view.h"
#include "platform/property_codec.h"
#include "platform/type_registry.h"
#include "platform/ui/ui_types.h"

namespace Skarnel::UI {

void RegisterScreenTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        kx::RegisterUiTypes();
        auto& r = kx::TypeRegistry::Instance();
        r.Register<SimpleUIManager>("Skarnel.UI.SimpleUIManager").Property("viewRoot", &SimpleUIManager::viewRoot);
        SimpleDialogView::RegisterType();
        PreloadView::RegisterType();
        r.Register<HyperlinkText>("Skarnel.UI.HyperlinkText").Base<kx::Text>();
        r.Register<PreloadProtocolView>("Skarnel.UI.PreloadProtocolView")
            .Property("m_HyperlinkText", &PreloadProtocolView::m_HyperlinkText)
            .Property("m_ProtocolConfirmBtn", &PreloadProtocolView::m_ProtocolConfirmBtn);
        r.Register<AgeTipsView>("Skarnel.UI.AgeTipsView")
            .Property("m_CloseBtn", &AgeTipsView::m_CloseBtn)
            .Property("m_TipsText", &AgeTipsView::m_TipsText);
        r.Register<PreloadFeedbackView>("Skarnel.UI.PreloadFeedbackView")
            .Property("m_CloseBtn", &PreloadFeedbackView::m_CloseBtn)
            .Property("m_SubmitBtn", &PreloadFeedbackView::m_SubmitBtn)
            .Property("m_FeedbackInputField", &PreloadFeedbackView::m_FeedbackInputField)
            .Property("m_EmailInputField", &PreloadFeedbackView::m_EmailInputField)
            .Property("m_SubmitBtnText", &PreloadFeedbackView::m_SubmitBtnText)
            .Property("m_UiGrayMat", &PreloadFeedbackView::m_UiGrayMat)
            .Property("m_CountTimeText", &PreloadFeedbackView::m_CountTimeText)
            .Property("m_TitleText", &PreloadFeedbackView::m_TitleText)
            .Property("m_FeedbackPlaceholder", &PreloadFeedbackView::m_FeedbackPlaceholder)
            .Property("m_EmailText", &PreloadFeedbackView::m_EmailText)
            .Property("m_DarkBg", &PreloadFeedbackView::m_DarkBg);
        AntiIndulgenceView::RegisterType();
        r.Register<ToolView>("Skarnel.UI.ToolView")
            .Property("m_FeedbackBtn", &ToolView::m_FeedbackBtn)
            .Property("m_FeedbackBtnText", &ToolView::m_FeedbackBtnText)
            .Property("m_FeedbackView", &ToolView::m_FeedbackView)
            .Property("m_RepairBtn", &ToolView::m_RepairBtn)
            .Property("m_RepairBtnText", &ToolView::m_RepairBtnText)
            .Property("m_DialogView", &ToolView::m_DialogView)
            .Property("m_DialogViewCancelBtn", &ToolView::m_DialogViewCancelBtn)
            .Property("m_DialogViewConfirmBtn", &ToolView::m_DialogViewConfirmBtn)
            .Property("m_DialogViewContent", &ToolView::m_DialogViewContent)
            .Property("m_DialogViewTitle", &ToolView::m_DialogViewTitle)
            .Property("m_DialogViewCancelText", &ToolView::m_DialogViewCancelText)
            .Property("m_DialogViewConfirmText", &ToolView::m_DialogViewConfirmText);
    });
}

}  // namespace Skarnel::UI
