/*
 * Limits a value to the slider's range, optionally rounds it, and raises onValueChanged only when
 * the stored result changes.
 */
#include "platform/ui/slider.h"

#include <cmath>

namespace kx {

float Slider::Clamp(float v) const {
    if (std::isnan(v)) v = minValue;
    // The bounds are sorted first, so a range given as 10 to 0 still limits to 0..10.
    float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
    v = std::fmin(std::fmax(v, lo), hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float c = Clamp(v);
    if (c == m_Value) return;
    m_Value = c;
    onValueChanged.Invoke(m_Value);
}

float Slider::normalizedValue() const {
    // An empty range reads as 0 instead of dividing by zero.
    return maxValue == minValue ? 0 : (m_Value - minValue) / (maxValue - minValue);
}

}  // namespace kx
