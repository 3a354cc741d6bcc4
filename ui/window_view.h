// A modal window on the manager's window stack. A normal close raises onBeginClose (whose
// listeners may cancel it) and asks the owner manager to close the window; onClose comes when
// its exit has ended. The back key and a button named for "Close" close it.
#pragma once

#include "platform/event.h"
#include "ui/ui_view.h"

namespace Orvanta::UI {

class WindowCloseEvent : public kx::Event<int> {};

class WindowView : public UIView {
public:
    WindowCloseEvent onClose;
    WindowCloseEvent onBeginClose;
    int closeDetail = 0;  // outcome code set by the game code before closing

    bool Closing() const { return _closing; }
    // Nothing while a close is under way; a cancel from an onBeginClose listener keeps it open.
    virtual void NormalClose();
    // Keeps the window open; meant for onBeginClose listeners.
    void CancelClose();

    void OnLoad(const std::any& args = {}) override;
    void OnUnload() override;
    void OnExitEnd() override;
    void OnAndroidBack() override { NormalClose(); }

protected:
    virtual void OnBtnCloseClick() { NormalClose(); }
    bool _closing = false;

private:
    friend void RegisterUITypes();
    bool _closeCancelled = false;
};

}  // namespace Orvanta::UI
