#include "ui/screen_view.h"

#include "ui/ui_manager.h"

namespace Orvanta::UI {

void ScreenView::OnLoad(const std::any& args) {
    UIView::OnLoad(args);
    if (m_PlayEnterAudio)
        if (auto* m = OwnerManager()) PlayOneShot(m->DefaultAudio().enterScreenClip);
}

}  // namespace Orvanta::UI
