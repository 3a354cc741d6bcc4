#include "platform/format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/errors.h"

namespace kx {

namespace {

std::string Grouped(const std::string& digits) {
    // digits: optional '-', the integer part, an optional fraction
    size_t start = digits[0] == '-' ? 1 : 0;
    size_t dot = digits.find('.');
    size_t end = dot == std::string::npos ? digits.size() : dot;
    std::string out = digits.substr(0, start);
    for (size_t i = start; i < end; ++i) {
        if (i > start && (end - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    out += digits.substr(end);
    return out;
}

std::string Fixed(double v, int decimals) {
    char buf[512];
    // away-from-zero rounding at the requested precision, like the invariant formatter
    double scale = std::pow(10.0, decimals);
    double r = std::round(v * scale) / scale;
    if (!std::isfinite(r)) r = v;
    std::snprintf(buf, sizeof buf, "%.*f", decimals, r);
    std::string s = buf;
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

int Precision(std::string_view format, int fallback) {
    if (format.size() <= 1) return fallback;
    int p = 0;
    for (char c : format.substr(1)) {
        if (c < '0' || c > '9') throw FormatError("invalid number format \"" + std::string(format) + "\"");
        p = p * 10 + (c - '0');
    }
    return p;
}

std::string Shortest(double v, bool single) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    for (int p = single ? 6 : 15; p <= 17; ++p) {
        std::snprintf(buf, sizeof buf, "%.*g", p, v);
        if (single ? static_cast<float>(std::strtod(buf, nullptr)) == static_cast<float>(v) : std::strtod(buf, nullptr) == v) break;
    }
    std::string s = buf;
    if (auto e = s.find('e'); e != std::string::npos) {
        // 1e+20 -> 1E+20
        s[e] = 'E';
    }
    return s;
}

// Custom patterns of zeros, '#', ',' and '.', e.g. "0.00", "00", "#,##0".
bool CustomPattern(std::string_view f) {
    return !f.empty() && f.find_first_not_of("0#.,") == std::string_view::npos;
}

std::string ApplyCustom(double v, std::string_view f) {
    size_t dot = f.find('.');
    std::string_view intPart = f.substr(0, dot);
    std::string_view frac = dot == std::string_view::npos ? std::string_view{} : f.substr(dot + 1);
    int minFrac = 0, maxFrac = static_cast<int>(frac.size());
    for (char c : frac) minFrac += c == '0';
    int minInt = 0;
    for (char c : intPart) minInt += c == '0';
    bool group = intPart.find(',') != std::string_view::npos;
    std::string s = Fixed(v, maxFrac);
    if (maxFrac > minFrac) {
        while (s.back() == '0' && static_cast<int>(s.size() - s.find('.') - 1) > minFrac) s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    bool neg = s[0] == '-';
    if (neg) s.erase(0, 1);
    size_t end = s.find('.');
    if (end == std::string::npos) end = s.size();
    if (end == 1 && s[0] == '0' && minInt == 0) {
        s.erase(0, 1);
        end = 0;
    }
    if (static_cast<int>(end) < minInt) s = std::string(static_cast<size_t>(minInt) - end, '0') + s;
    if (group) s = Grouped(s);
    return neg ? "-" + s : s;
}

}  // namespace

std::string FormatNumber(double v, std::string_view f, bool single) {
    if (f.empty() || f == "G" || f == "g" || f == "R" || f == "r") return Shortest(v, single);
    if (CustomPattern(f)) return ApplyCustom(v, f);
    switch (f[0]) {
        case 'F': case 'f': return Fixed(v, Precision(f, 2));
        case 'N': case 'n': return Grouped(Fixed(v, Precision(f, 2)));
        case 'P': case 'p': return Fixed(v * 100, Precision(f, 2)) + "%";
        case 'D': case 'd':
            if (v == std::floor(v)) return FormatInteger(static_cast<int64_t>(v), f);
            break;
        case 'E': case 'e': {
            char buf[64];
            std::snprintf(buf, sizeof buf, f[0] == 'E' ? "%.*E" : "%.*e", Precision(f, 6), v);
            return buf;
        }
    }
    throw FormatError("invalid number format \"" + std::string(f) + "\"");
}

std::string FormatInteger(int64_t v, std::string_view f) {
    if (f.empty() || f == "G" || f == "g") return std::to_string(v);
    switch (f[0]) {
        case 'D': case 'd': {
            int width = Precision(f, 0);
            std::string digits = std::to_string(v < 0 ? -(v + 1) + 1ull : static_cast<unsigned long long>(v));
            if (static_cast<int>(digits.size()) < width) digits = std::string(static_cast<size_t>(width) - digits.size(), '0') + digits;
            return v < 0 ? "-" + digits : digits;
        }
        case 'X': case 'x': {
            char buf[32];
            std::snprintf(buf, sizeof buf, f[0] == 'X' ? "%0*llX" : "%0*llx", Precision(f, 0), static_cast<unsigned long long>(v));
            return buf;
        }
    }
    return FormatNumber(static_cast<double>(v), f);
}

std::string FormatArg::ToString(std::string_view format) const {
    return std::visit(
        [&](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) return "";
            else if constexpr (std::is_same_v<V, bool>) return v ? "True" : "False";
            else if constexpr (std::is_same_v<V, int64_t>) return FormatInteger(v, format);
            else if constexpr (std::is_same_v<V, uint64_t>) {
                if (format.empty()) return std::to_string(v);
                return FormatInteger(static_cast<int64_t>(v), format);
            } else if constexpr (std::is_same_v<V, double>) return FormatNumber(v, format, m_single);
            else if constexpr (std::is_same_v<V, std::string>) return v;
            else return v.ToString(format.empty() ? "MM/dd/yyyy HH:mm:ss" : format);
        },
        m_value);
}

std::string FormatArgs(std::string_view f, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(f.size() + 16 * args.size());
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (c == '}') {
            if (i + 1 < f.size() && f[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            throw FormatError("input string was not in a correct format: stray '}'");
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        size_t close = f.find('}', i);
        if (close == std::string_view::npos) throw FormatError("input string was not in a correct format: unclosed '{'");
        std::string_view field = f.substr(i + 1, close - i - 1);
        std::string_view fmt;
        if (auto colon = field.find(':'); colon != std::string_view::npos) {
            fmt = field.substr(colon + 1);
            field = field.substr(0, colon);
        }
        int align = 0;
        if (auto comma = field.find(','); comma != std::string_view::npos) {
            std::string a(field.substr(comma + 1));
            char* end = nullptr;
            align = static_cast<int>(std::strtol(a.c_str(), &end, 10));
            if (a.empty() || *end) throw FormatError("input string was not in a correct format: bad alignment");
            field = field.substr(0, comma);
        }
        if (field.empty() || field.find_first_not_of("0123456789 ") != std::string_view::npos)
            throw FormatError("input string was not in a correct format: bad placeholder");
        size_t index = std::strtoul(std::string(field).c_str(), nullptr, 10);
        if (index >= args.size())
            throw FormatError("index (zero based) must be less than the size of the argument list: {" + std::to_string(index) + "}");
        std::string text = args[index].ToString(fmt);
        size_t width = static_cast<size_t>(align < 0 ? -align : align);
        if (text.size() < width) {
            if (align > 0) text = std::string(width - text.size(), ' ') + text;
            else text.append(width - text.size(), ' ');
        }
        out += text;
        i = close;
    }
    return out;
}

}  // namespace kx
