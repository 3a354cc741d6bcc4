/*
 * Switches the stored state and its graphic first and tells listeners last, and only when SetIsOn
 * changes the value.
 */
#include "platform/ui/toggle.h"

#include "platform/game_object.h"

namespace kx {

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    if (auto g = graphic.get()) g->gameObject().SetActive(isOn);
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(isOn);
}

}  // namespace kx
