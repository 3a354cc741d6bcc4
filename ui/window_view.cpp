/*
 * Closes a window in stages: NormalClose tells the onBeginClose listeners, then passes an
 * uncancelled close to the owner manager, and OnExitEnd raises onClose. _closing stays set after
 * that, so repeated calls do nothing until CancelClose or the next OnLoad clears it.
 */
#include "ui/window_view.h"

#include "ui/ui_manager.h"

namespace Orvanta::UI {

void WindowView::OnLoad(const std::any& args) {
    UIView::OnLoad(args);
    if (m_PlayEnterAudio)
        if (auto* m = OwnerManager()) PlayOneShot(m->DefaultAudio().popupWindowClip);
    closeDetail = 0;
    _closeCancelled = false;
    _closing = false;
}

void WindowView::NormalClose() {
    if (_closing) return;
    _closeCancelled = false;  // a cancel holds for the close it was given to
    _closing = true;
    // Keeps the object alive while listeners run, since its members are read afterwards.
    auto keep = shared_from_this();
    onBeginClose.Invoke(closeDetail);
    if (_closeCancelled || IsDestroyed()) return;
    if (auto* m = OwnerManager()) m->CloseDialogNormalEffect(*this);
}

void WindowView::CancelClose() {
    _closeCancelled = true;
    _closing = false;
}

void WindowView::OnExitEnd() { onClose.Invoke(closeDetail); }

void WindowView::OnUnload() {
    UIView::OnUnload();
    onClose.RemoveAllListeners();
    onBeginClose.RemoveAllListeners();
}

}  // namespace Orvanta::UI
