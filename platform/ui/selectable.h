// Base of the interactive controls: an interactable flag combined with the canvas groups above,
// the visual state (Normal, Highlighted, Pressed, Selected, Disabled) from the pointer and the
// selection, and a colour tint per state cross-faded on the target graphic in unscaled time.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"

namespace kx {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // seconds of unscaled time

    Color Of(SelectionState state) const;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler {
public:
    enum class Transition { None, ColorTint };

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    void SetInteractable(bool value);
    // Interactable itself, active and enabled, and allowed by every canvas group above.
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }
    // Disabled, else Pressed while the primary button holds it, else Selected, else
    // Highlighted while the pointer is over it, else Normal.
    SelectionState currentSelectionState() const;
    // Makes this the event system's selected object.
    void Select();

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerEnter(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;
    void OnSelect(const BaseEventData& eventData) override;
    void OnDeselect(const BaseEventData& eventData) override;

    void OnEnable() override { DoStateTransition(currentSelectionState(), true); }
    void OnDisable() override;
    void OnCanvasGroupChanged() override { DoStateTransition(currentSelectionState(), false); }

protected:
    // Shows state on the target graphic: at once, or over the fade duration.
    virtual void DoStateTransition(SelectionState state, bool instant);

private:
    bool m_pointerDown = false;
    bool m_pointerInside = false;
    bool m_hasSelection = false;
};

}  // namespace kx
