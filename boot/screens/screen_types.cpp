/*
 * Makes the UI toolkit's types and the preload screens' components known to the type registry,
 * running each class's own registration a single time per process.
 */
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
#include "platform/ui/ui_types.h"

namespace Skarnel::UI {

void RegisterScreenTypes() {
    static std::once_flag once;
    // Concurrent callers wait here until the first has finished, so none returns with the types
    // half registered. If a registration throws, the flag stays unset and the next call runs the
    // whole list again.
    std::call_once(once, [] {
        kx::RegisterUiTypes();
        SimpleUIManager::RegisterType();
        SimpleDialogView::RegisterType();
        PreloadView::RegisterType();
        HyperlinkText::RegisterType();
        PreloadProtocolView::RegisterType();
        AgeTipsView::RegisterType();
        PreloadFeedbackView::RegisterType();
        AntiIndulgenceView::RegisterType();
        ToolView::RegisterType();
    });
}

}  // namespace Skarnel::UI
