/*
 * Funnels pointer clicks and submits into Press, which invokes the listeners if the button is
 * active and interactable. Only the pointer path is throttled; the submit path adds a flash timed
 * by a coroutine on unscaled time.
 */
#include "ui/ui_button.h"

#include "platform/clock.h"
#include "platform/game_object.h"

namespace Orvanta::UI {

void UIButton::Press() {
    if (!IsActive() || !IsInteractable()) return;
    auto keep = shared_from_this();  // a listener may destroy the button's object
    m_OnClick.Invoke(*this);
}

void UIButton::OnPointerClick(const kx::PointerEventData& e) {
    if (e.button != kx::InputButton::Left) return;
    const double now = kx::Time::unscaledTime();
    // With an interval of 0.3, three 0.1 s frames may sum to slightly less; the epsilon still
    // accepts that click. The initial -1 lets the first click through.
    if (m_ClickMinInterval > 0 && lastClickTime > 0 && now - lastClickTime + kx::kTimeEpsilon < m_ClickMinInterval) return;
    Press();
    // Stamped even when Press refused the click, so that click restarts the interval too.
    lastClickTime = now;
}

void UIButton::OnSubmit(const kx::BaseEventData&) {
    Press();
    // Checked again because a listener may have just disabled the button.
    if (!IsActive() || !IsInteractable()) return;
    DoStateTransition(kx::SelectionState::Pressed, false);
    StartCoroutine(OnFinishSubmit());
}

kx::Routine UIButton::OnFinishSubmit() {
    const double fade = colors.fadeDuration;
    double elapsed = 0;
    while (elapsed + kx::kTimeEpsilon < fade) {
        elapsed += kx::Time::unscaledDeltaTime();
        co_await kx::NextFrame{};
    }
    // Returns to the state that holds now, which may have changed during the flash.
    DoStateTransition(currentSelectionState(), false);
}

void UIButton::OnApplicationPause(bool paused) {
    if (paused || currentSelectionState() == kx::SelectionState::Normal || !kx::EventSystem::current()) return;
    kx::PointerEventData data;
    kx::EventSystem::Execute<kx::IPointerUpHandler>(gameObject(), data, &kx::IPointerUpHandler::OnPointerUp);
}

}  // namespace Orvanta::UI
