// Screen changes and the transition waits they share with windows and widgets.
#include "platform/clock.h"
#include "platform/log.h"
#include "ui/ui_manager.h"
#include "ui/ui_view_transition_anim.h"

namespace Orvanta::UI {

// State shared by a transition's player and the coroutine that waits for it. The frame number is
// what lets the flow continue exactly one frame after the callback.
struct UIManager::TransitionWait {
    bool done = false;
    int64_t frame = -1;  // when the callback came
    bool hasPlayer = false;
    kx::Ref<kx::Component> player;

    // A null player alone is ambiguous: hasPlayer separates one that was destroyed from one that
    // never was a component.
    bool Over() const { return done || (hasPlayer && !player); }
    // The first call fixes the frame. Later calls, such as those the waiting coroutines make, must
    // not move it, or the flow would lose a frame.
    void MarkDone() {
        if (done) return;
        done = true;
        frame = kx::Time::frameCount();
    }
};

// A view that plays its own transitions takes precedence over a component attached to it.
IUIViewTransitionAnim* UIManager::GetTransitionAnim(UIViewBase* view) {
    if (!view || view->IsDestroyed()) return nullptr;
    if (auto* self = dynamic_cast<IUIViewTransitionAnim*>(view)) return self;
    auto anim = view->GetComponent<UIViewTransitionAnim>();
    return anim ? anim.get() : nullptr;
}

// Without a player or tag the wait is over at once but stamped with this frame, so the flow still
// continues a frame later.
std::shared_ptr<UIManager::TransitionWait> UIManager::PlayTransition(UIViewBase* view, const std::string& tag) {
    auto wait = std::make_shared<TransitionWait>();
    IUIViewTransitionAnim* anim = GetTransitionAnim(view);
    if (!anim || tag.empty()) {
        wait->MarkDone();
        return wait;
    }
    if (auto* c = dynamic_cast<kx::Component*>(anim)) {
        wait->hasPlayer = true;
        wait->player = kx::RefTo(*c);
    }
    // A player may hold the callback longer than the flow lives; with a weak pointer, a late call
    // does nothing.
    std::weak_ptr<TransitionWait> weak = wait;
    CallHook(view, "PlayTransitionAnim", [&] {
        anim->PlayTransitionAnim(tag, [weak] {
            if (auto w = weak.lock()) w->MarkDone();
        });
    });
    // Without a component to watch, a view destroyed during the call would leave the wait open for
    // good.
    if (!wait->hasPlayer && view->IsDestroyed()) wait->MarkDone();
    return wait;
}

kx::Routine UIManager::AwaitTransition(std::shared_ptr<TransitionWait> wait) {
    // The coroutine keeps wait alive; the predicate only points at it.
    TransitionWait* w = wait.get();
    co_await kx::Until{[w] { return w->Over(); }};
    wait->MarkDone();  // a destroyed player counts as having called back now
    // What follows a transition runs one frame after its callback.
    if (wait->frame == kx::Time::frameCount()) co_await kx::NextFrame{};
}

std::string UIManager::GoToScreen(const std::string& templateName, const std::string& enterTag, const std::string& exitTag,
                                  const std::any& args) {
    if (_nextScreen) return {};
    SetInteractable(false);
    _enterEffectTag = enterTag;
    _exitEffectTag = exitTag;
    auto* v = static_cast<ScreenView*>(AddViewForFlow(*_screenLayer, templateName, Kind<ScreenView>()));
    // Leaves _nextScreen unset, so later requests are not refused.
    if (!v) return {};
    _nextScreen = kx::RefTo(*v);
    std::string name = v->ViewName();
    CallHook(v, "OnLoad", [&] { v->OnLoad(args); });
    StartCoroutine(FinishToScreen());
    return name;
}

// Without transitions, counted from the request: begin hooks on frame 1, OnExitEnd on 2, the old
// screen closed on 3, OnEnterEnd on 4. A first screen skips the exit and ends on 2.
kx::Routine UIManager::FinishToScreen() {
    co_await kx::NextFrame{};
    kx::Ref<ScreenView> curr = _currentScreen, next = _nextScreen;
    // Checked after waits, because game code may destroy the new screen meanwhile; the change then
    // ends and the lock is released.
    auto abandoned = [&] {
        if (next) return false;
        _nextScreen = {};
        TrySetEnable();
        return true;
    };
    if (abandoned()) co_return;
    if (auto* c = curr.get()) CallHook(c, "OnExitBegin", [c] { c->OnExitBegin(); });
    if (auto* n = next.get()) {
        n->SetVisible(true);
        CallHook(n, "OnEnterBegin", [n] { n->OnEnterBegin(); });
    }
    auto nextDone = PlayTransition(next.get(), _enterEffectTag);
    auto currDone = PlayTransition(curr.get(), _exitEffectTag);
    // The later of the two ends it; what follows runs one frame after that one.
    co_await kx::Until{[&] { return nextDone->Over() && currDone->Over(); }};
    nextDone->MarkDone();
    currDone->MarkDone();
    if (std::max(nextDone->frame, currDone->frame) == kx::Time::frameCount()) co_await kx::NextFrame{};
    if (abandoned()) co_return;
    if (auto* c = curr.get()) {
        CallHook(c, "OnExitEnd", [c] { c->OnExitEnd(); });
        co_await kx::NextFrame{};
        // Fetched again, since the old screen may have been destroyed during the frame just
        // waited.
        if (auto* c2 = curr.get()) InternalCloseView(*c2);
        co_await kx::NextFrame{};
    }
    if (abandoned()) co_return;
    CallHook(next.get(), "OnEnterEnd", [&] { next->OnEnterEnd(); });
    // A screen that was not cached is destroyed by now, so its name is stored as empty; a cached
    // one leaves its template name.
    _prevScreenTemplateName = curr ? curr->TemplateName() : std::string();
    _currentScreen = next;
    _nextScreen = {};
    TrySetEnable();
}

// Looks at the incoming screen first, so it can be found before it becomes the current one.
ScreenView* UIManager::GetScreen(const std::string& viewName) const {
    if (viewName.empty()) return nullptr;
    if (auto* n = _nextScreen.get(); n && n->ViewName() == viewName) return n;
    if (auto* c = _currentScreen.get(); c && c->ViewName() == viewName) return c;
    return nullptr;
}

}  // namespace Orvanta::UI
