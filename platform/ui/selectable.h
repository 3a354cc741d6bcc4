// Base of the interactive controls: an interactable flag combined with the canvas groups above,
// and the visual state the control is in.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/ui/graphic.h"

namespace kx {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;

    void SetInteractable(bool value) { interactable = value; }
    // Interactable itself, active and enabled, and allowed by every canvas group above.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;

    void OnPointerDown() { m_pressed = true; }
    void OnPointerUp() { m_pressed = false; }

private:
    bool m_pressed = false;
};

}  // namespace kx
