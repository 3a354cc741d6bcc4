// A value between a minimum and a maximum (whole numbers optional); changes raise
// onValueChanged. A value that is not a number becomes the minimum.
#pragma once

#include "platform/event.h"
#include "platform/ui/selectable.h"

namespace kx {

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return m_Value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value) { m_Value = Clamp(value); }
    float normalizedValue() const;

    float m_Value = 0;

private:
    float Clamp(float value) const;
};

}  // namespace kx
