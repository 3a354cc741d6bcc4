// A clickable control: raises onClick when clicked while interactable.
#pragma once

#include "platform/event.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"

namespace kx {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    // A click from code or a pointer; ignored while not interactable.
    void Click();
    void OnPointerClick(const PointerEventData&) override { Click(); }
};

}  // namespace kx
