// An on/off control; a click flips it, changes raise onValueChanged.
#pragma once

#include "platform/event.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"

namespace kx {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn = false;
    Ref<Graphic> graphic;  // the check mark, shown while on
    Event<bool> onValueChanged;

    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    void OnPointerClick(const PointerEventData&) override {
        if (IsInteractable()) SetIsOn(!isOn);
    }
};

}  // namespace kx
