// The layer under the top modal window that dims what lies behind and catches input. The
// manager calls Enter when a modal window opens and Exit when the last one closes; the overlay
// removes its own object when its exit ends. The exit end runs once: every callback given to
// Exit runs then, exactly once (also when the object is destroyed before), and later Exit or
// ExitNow calls do nothing. This base has no animation: Enter and Exit end at once; the
// solid-colour and blur kinds derive from it.
#pragma once

#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/transform.h"

namespace Orvanta::UI {

class UIManager;

class ModalOverlay : public kx::Component {
public:
    using Callback = std::function<void(ModalOverlay&)>;

    kx::Ref<UIManager> uiManager;

    void SetViewManager(UIManager& manager);
    // Shows the overlay; callback (when set) runs once with the overlay when the entry has ended.
    virtual void Enter(Callback callback = {});
    // Hides the overlay: the first call starts the exit, later ones only add their callback.
    virtual void Exit(Callback callback = {});
    // The end of an exit at once.
    virtual void ExitNow();
    bool exiting() const { return m_exiting; }
    bool exitEnded() const { return m_exitEnded; }

    void Start() override { SetUpOnce(); }
    void OnDestroy() override;

protected:
    // The kind's start-up, run once before the first frame (or the first Enter or Exit before it).
    virtual void SetUp() {}
    // Starts the exit animation, which calls ExitEnd when it ends.
    virtual void PlayExit() { ExitEnd(); }
    // What the exit end undoes before the callbacks run.
    virtual void OnExitEnd() {}
    // Runs OnExitEnd and the stored exit callbacks once, then destroys the overlay's object.
    void ExitEnd();
    void SetUpOnce();
    // Local position zero, unit scale, stretched over the parent.
    static void StretchOverParent(kx::Transform& transform);
    // For a tween's end (completed or killed): runs callback with the overlay while it is alive.
    std::function<void()> Completion(Callback callback);
    // For a tween's end: ends the exit while the overlay is alive.
    std::function<void()> ExitCompletion();

private:
    void EndExit(bool destroyObject);

    std::vector<Callback> m_exitCallbacks;
    bool m_setUp = false;
    bool m_exiting = false;
    bool m_exitEnded = false;
};

}  // namespace Orvanta::UI
