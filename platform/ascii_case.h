// ASCII case helpers for protocol texts (header names, state words).
#pragma once

#include <string>
#include <string_view>

namespace kx {

// Works on the byte range alone, whatever the locale: 'Q' (81) becomes 81 - 65 + 97 = 113, 'q'.
// Bytes outside A to Z come back unchanged.
inline char ToLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string ToLowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = ToLowerAscii(c);
    return out;
}

inline char ToUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string ToUpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = ToUpperAscii(c);
    return out;
}

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Folding never changes a length, so texts of different sizes cannot match.
    if (a.size() != b.size()) return false;
    // Folding both sides keeps '[' and '{' apart, although they differ by 32 just as letter cases
    // do.
    for (size_t i = 0; i < a.size(); ++i)
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i])) return false;
    return true;
}

}  // namespace kx
