// Range-checked reading of a JSON number into a C++ arithmetic type. Outside data may hold any
// number (1e300, -0.5 for an unsigned field); a value the type cannot hold gives nullopt instead
// of an undefined conversion.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>

namespace kx {

// An integer type takes integers in its range and integral finite doubles in its range; a
// floating type takes every number whose magnitude it can hold. Non-numbers give nullopt.
template <class T, class J>
std::optional<T> JsonNumberAs(const J& j) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    using L = std::numeric_limits<T>;
    if (j.is_number_unsigned()) {
        auto u = j.template get<std::uint64_t>();
        if constexpr (std::is_integral_v<T>) {
            if (u > static_cast<std::uint64_t>(L::max())) return std::nullopt;
        }
        return static_cast<T>(u);
    }
    if (j.is_number_integer()) {
        auto s = j.template get<std::int64_t>();
        if constexpr (std::is_integral_v<T>) {
            if ((L::is_signed && s < static_cast<std::int64_t>(L::min())) || (!L::is_signed && s < 0) ||
                (s > 0 && static_cast<std::uint64_t>(s) > static_cast<std::uint64_t>(L::max())))
                return std::nullopt;
        }
        return static_cast<T>(s);
    }
    if (!j.is_number_float()) return std::nullopt;
    double d = j.template get<double>();
    if constexpr (std::is_integral_v<T>) {
        if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(L::min()) ||
            d >= std::ldexp(1.0, L::digits))
            return std::nullopt;
    } else {
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(L::max())) return std::nullopt;
    }
    return static_cast<T>(d);
}

}  // namespace kx
