// The composite formatter behind every "{0}" format text: numbered placeholders with optional
// alignment and format ("{0,5}", "{1:F2}", "{0:P1}", "{0:yyyyMMdd}"), "{{" and "}}" for braces,
// invariant-culture numbers. A placeholder without an argument is a FormatError.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/date_time.h"

namespace kx {

class FormatArg {
public:
    FormatArg(std::nullptr_t) : m_value(std::monostate{}) {}
    FormatArg(bool v) : m_value(v) {}
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    FormatArg(T v) {
        if constexpr (std::is_signed_v<T>)
            m_value = static_cast<int64_t>(v);
        else
            m_value = static_cast<uint64_t>(v);
    }
    FormatArg(float v) : m_value(static_cast<double>(v)), m_single(true) {}
    FormatArg(double v) : m_value(v) {}
    FormatArg(const char* v) : m_value(std::string(v ? v : "")) {}
    FormatArg(std::string_view v) : m_value(std::string(v)) {}
    FormatArg(const std::string& v) : m_value(v) {}
    FormatArg(DateTime v) : m_value(v) {}

    std::string ToString(std::string_view format) const;

private:
    std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string, DateTime> m_value;
    bool m_single = false;
};

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

template <class... A>
std::string Format(std::string_view format, A&&... args) {
    const FormatArg list[] = {FormatArg(std::forward<A>(args))..., FormatArg(nullptr)};
    return FormatArgs(format, std::span<const FormatArg>(list, sizeof...(A)));
}

// Invariant-culture number texts.
std::string FormatNumber(double value, std::string_view format, bool single = false);
std::string FormatInteger(int64_t value, std::string_view format);

}  // namespace kx
