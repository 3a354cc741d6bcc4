/*
 * Limits a scroll value to 0..1, NaN counting as 0, and raises onValueChanged only on a change.
 */
#include "platform/ui/scrollbar.h"

#include <cmath>

namespace kx {

void Scrollbar::SetValue(float v) {
    if (std::isnan(v)) v = 0;
    v = std::fmin(std::fmax(v, 0.f), 1.f);
    if (v == m_Value) return;
    // Stored before the event, so a listener that reads value() gets the new one.
    m_Value = v;
    onValueChanged.Invoke(m_Value);
}

}  // namespace kx
