/*
 * Keeps a view's wanted state in flags and writes it to the canvas group, the component switch and
 * the canvas. The interactable, enabled and visible setters store their flag and commit it
 * combined with _viewActiveSelf, so a setting made while the view is unloaded shows at the next
 * load. Group changes run the other way: a walk up the parents works out whether interaction is
 * allowed.
 */
#include "ui/ui_view_base.h"

#include "platform/game_object.h"
#include "ui/ui_manager.h"

namespace Orvanta::UI {

kx::RectTransform* UIViewBase::rectTransform() {
    // Looked up on first use, then cached; the result is null when the object's transform is not a
    // RectTransform.
    if (!_rectTransform)
        if (auto* rt = dynamic_cast<kx::RectTransform*>(&transform())) _rectTransform = kx::RefTo(*rt);
    return _rectTransform.get();
}

UIManager* UIViewBase::OwnerManager() const { return _ownerManager.get(); }

void UIViewBase::SetUIManager(UIManager& manager) { _ownerManager = kx::RefTo(manager); }

float UIViewBase::Alpha() const { return _canvasGroup ? _canvasGroup->alpha : 1.f; }

void UIViewBase::SetAlpha(float value) {
    if (auto* g = _canvasGroup.get()) g->SetAlpha(value);
}

void UIViewBase::SetInteractable(bool value) {
    _interactable = value;
    CommitCanvasGroup();
}

void UIViewBase::SetIgnoreParentInteractable(bool value) {
    ignoreParentInteractable = value;
    if (auto* g = _canvasGroup.get()) g->SetIgnoreParentGroups(value);
}

void UIViewBase::SetViewEnabled(bool value) {
    _enabled = value;
    SetEnabled(_enabled && _viewActiveSelf);
}

void UIViewBase::SetVisible(bool value) {
    _visible = value;
    CommitVisible();
}

void UIViewBase::SetViewActive(bool value) {
    _viewActiveSelf = value;
    CommitViewActive();
}

void UIViewBase::Awake() {
    // A group or canvas that is not found stays null, and the commits then skip it.
    if (!_canvasGroup) _canvasGroup = GetComponent<kx::CanvasGroup>();
    if (!_canvas) _canvas = GetComponent<kx::Canvas>();
    if (auto* g = _canvasGroup.get()) g->ignoreParentGroups = ignoreParentInteractable;
    CommitCanvasGroup();
}

void UIViewBase::CommitCanvasGroup() {
    auto* g = _canvasGroup.get();
    if (!g) return;
    bool on = _viewActiveSelf && _interactable;
    if (g->interactable == on && g->blocksRaycasts == on) return;  // no change, no notice
    // Written before the setter runs, so that both values already agree when it gives notice.
    g->interactable = on;
    g->SetBlocksRaycasts(on);  // one notice for both
}

void UIViewBase::CommitVisible() {
    if (auto* c = _canvas.get()) c->SetEnabled(_visible && _viewActiveSelf);
}

void UIViewBase::CommitViewActive() {
    CommitCanvasGroup();
    SetEnabled(_enabled && _viewActiveSelf);
    CommitVisible();
}

void UIViewBase::LoadBase() {
    _viewActiveSelf = true;
    // Loads are counted even without an unload between them. After the first the count is 1 and
    // IsFirstLoad still holds; the second ends it.
    ++_loadCount;
    CommitViewActive();
}

void UIViewBase::OnLoad(const std::any&) { LoadBase(); }

void UIViewBase::OnUnload() {
    // Waits still pending are dropped along with their actions. The enabled, visible and
    // interactable flags are kept for the next load.
    StopAllCoroutines();
    _viewActiveSelf = false;
    CommitViewActive();
}

void UIViewBase::OnCanvasGroupChanged() {
    bool allow = true;
    for (const kx::GameObject* o = &gameObject(); o; o = o->parent()) {
        bool stop = false;
        for (auto& g : o->GetComponents<kx::CanvasGroup>()) {  // switched off or not
            if (!g->present()) continue;
            allow = allow && g->interactable;
            // A closed group settles the answer and an ignoring one shuts out its parents, but
            // other groups on the same object are still counted before the walk stops.
            if (!g->interactable || g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    m_GroupsAllowInteraction = allow;
}

namespace {

// Arguments are taken by value because the coroutine outlives the call that starts it. With frames
// at 0 no wait is reached and the action runs straight away.
kx::Routine FramesThen(int frames, std::function<void()> action) {
    while (frames-- > 0) co_await kx::NextFrame{};
    if (action) action();
}

kx::Routine SecondsThen(float seconds, std::function<void()> action) {
    co_await kx::Seconds{seconds};
    if (action) action();
}

}  // namespace

void UIViewBase::WaitForFramesDo(int frames, std::function<void()> action) {
    StartCoroutine(FramesThen(frames, std::move(action)));
}

void UIViewBase::WaitForSecondsDo(float seconds, std::function<void()> action) {
    StartCoroutine(SecondsThen(seconds, std::move(action)));
}

}  // namespace Orvanta::UI
