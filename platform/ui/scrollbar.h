// A scroll position from 0 to 1 with a handle size; changes raise onValueChanged.
#pragma once

#include "platform/event.h"
#include "platform/ui/selectable.h"

namespace kx {

class Scrollbar : public Selectable {
public:
    float size = 0.2f;
    Event<float> onValueChanged;

    float value() const { return m_Value; }
    void SetValue(float value);

    float m_Value = 0;
};

}  // namespace kx
