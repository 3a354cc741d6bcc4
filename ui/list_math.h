// Rounding of single-precision values to int as the list view's layout arithmetic needs it:
// an infinite, NaN or out-of-range value gives -2147483648.
#pragma once

#include <climits>
#include <cmath>

namespace Orvanta::UI {

inline int ToIntOrMin(double v) {
    if (!(v >= static_cast<double>(INT_MIN) && v <= static_cast<double>(INT_MAX))) return INT_MIN;
    return static_cast<int>(v);
}
inline int CeilToInt(float v) { return ToIntOrMin(std::ceil(static_cast<double>(v))); }
inline int FloorToInt(float v) { return ToIntOrMin(std::floor(static_cast<double>(v))); }

}  // namespace Orvanta::UI
