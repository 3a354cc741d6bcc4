/*
 * Keeps the pointer and selection flags of a control and shows the resulting state as a colour on
 * its target graphic. Each handler updates its flag first and then passes currentSelectionState()
 * to DoStateTransition, so the order of checks there decides which state wins when several flags
 * are set.
 */
#include "platform/ui/selectable.h"

#include "platform/game_object.h"
#include "platform/ui/canvas_group.h"

namespace kx {

Color ColorBlock::Of(SelectionState state) const {
    Color c = normalColor;
    switch (state) {
        case SelectionState::Normal: c = normalColor; break;
        case SelectionState::Highlighted: c = highlightedColor; break;
        case SelectionState::Pressed: c = pressedColor; break;
        case SelectionState::Selected: c = selectedColor; break;
        case SelectionState::Disabled: c = disabledColor; break;
    }
    // The multiplier applies to alpha too: the default disabled alpha of 0.5 with a multiplier of
    // 2 becomes 1.
    return {c.r * colorMultiplier, c.g * colorMultiplier, c.b * colorMultiplier, c.a * colorMultiplier};
}

void Selectable::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    // The flag is already written, so the state is computed from the new value; assigning the
    // public field directly starts no fade.
    DoStateTransition(currentSelectionState(), false);
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_pointerDown) return SelectionState::Pressed;
    if (m_hasSelection) return SelectionState::Selected;
    if (m_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() { EventSystem::SetSelectedGameObject(&gameObject()); }

void Selectable::OnPointerDown(const PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    if (IsInteractable()) Select();
    // Recorded even while not interactable: the state stays Disabled, but turns to Pressed if
    // interaction is allowed before the button is released.
    m_pointerDown = true;
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::OnPointerUp(const PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    m_pointerDown = false;
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    // Entering while the button is held or the object is selected changes only the flag, as those
    // states rank above Highlighted.
    m_pointerInside = true;
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::OnPointerExit(const PointerEventData&) {
    m_pointerInside = false;
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::OnSelect(const BaseEventData&) {
    m_hasSelection = true;
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::OnDeselect(const BaseEventData&) {
    m_hasSelection = false;
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::OnDisable() {
    // The pointer flags are dropped so that enabling again does not show an old press or hover.
    // The selection flag is kept and can show as Selected again.
    m_pointerDown = m_pointerInside = false;
    // Normal is passed outright, because a control that is not active and enabled would compute as
    // Disabled.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    // A destroyed control must not start a fade; without a target graphic the state simply is not
    // shown.
    if (transition != Transition::ColorTint || IsDestroyed()) return;
    if (auto* g = targetGraphic.get()) g->CrossFadeColor(colors.Of(state), instant ? 0.f : colors.fadeDuration, true);
}

}  // namespace kx
