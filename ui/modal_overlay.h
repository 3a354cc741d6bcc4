// The layer under the top modal window that dims what lies behind and catches input. The
// manager calls Enter when a modal window opens and Exit when the last one closes; the overlay
// removes its own object when its exit ends. The exit end runs once: every callback given to
// Exit runs then, exactly once, and later Exit or ExitNow calls do nothing. This base has no
// animation: Enter and Exit end at once; the fading kinds derive from it.
#pragma once

#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

namespace Orvanta::UI {

class UIManager;

class ModalOverlay : public kx::Component {
public:
    using Callback = std::function<void(ModalOverlay&)>;

    kx::Ref<UIManager> uiManager;

    void SetViewManager(UIManager& manager);
    virtual void Enter(Callback callback = {});
    virtual void Exit(Callback callback = {});
    // The end of an exit at once.
    virtual void ExitNow() { ExitEnd(); }
    bool exitEnded() const { return m_exitEnded; }

protected:
    // Keeps callback for the exit end; false (and the callback dropped) once it has run.
    bool AddExitCallback(Callback callback);
    // Runs the stored exit callbacks once, then destroys the overlay's object.
    virtual void ExitEnd();

private:
    std::vector<Callback> m_exitCallbacks;
    bool m_exitEnded = false;
};

}  // namespace Orvanta::UI
