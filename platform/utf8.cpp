/*
 * Converts between UTF-8, code points and UTF-16, and measures and cuts UTF-8 text. Everything
 * that reads UTF-8 steps through it with Next, so decoding, length, truncation and validity agree
 * on where a sequence ends and how broken bytes count. Output in UTF-8 goes through the
 * single-code-point Encode.
 */
#include "platform/utf8.h"

namespace kx::utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[i]; advances i past it (one byte for a malformed lead).
char32_t Next(std::string_view text, size_t& i) {
    // Needs i < text.size(). For E5 A7 93 the lead gives 5, then 5 << 6 | 0x27 = 0x167, then 0x167
    // << 6 | 0x13 = U+59D3, and i moves by 3.
    auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
        ++i;
        return b;
    }
    int extra;
    char32_t cp;
    // The smallest code point that needs this many bytes; a lower result is an over-long form,
    // such as C0 AF, which yields 0x2F.
    char32_t min;
    if ((b & 0xE0) == 0xC0) { extra = 1; cp = b & 0x1F; min = 0x80; }
    else if ((b & 0xF0) == 0xE0) { extra = 2; cp = b & 0x0F; min = 0x800; }
    else if ((b & 0xF8) == 0xF0) { extra = 3; cp = b & 0x07; min = 0x10000; }
    else { ++i; return kReplacement; }
    // The last byte of the sequence would lie past the end. Skipping just one byte makes the
    // cut-off E5 A7 count as two replacements, since A7 alone is no lead either.
    if (i + extra >= text.size()) { ++i; return kReplacement; }
    for (int k = 1; k <= extra; ++k) {
        auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80) { ++i; return kReplacement; }
        cp = (cp << 6) | (c & 0x3F);
    }
    // ED A0 80 decodes to 0xD800, a surrogate, which UTF-8 may not carry.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return kReplacement; }
    i += extra + 1;
    return cp;
}

}  // namespace

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    DecodeInto(text, out);
    return out;
}

void DecodeInto(std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    // Each code point takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) out.push_back(Next(text, i));
}

std::string Encode(char32_t c) {
    std::string s;
    if (c < 0x80) s += static_cast<char>(c);
    else if (c < 0x800) { s += static_cast<char>(0xC0 | (c >> 6)); s += static_cast<char>(0x80 | (c & 0x3F)); }
    else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

std::string Encode(const std::vector<char32_t>& cps) {
    std::string s;
    for (char32_t c : cps) s += Encode(c);
    return s;
}

bool IsValid(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        size_t at = i;
        char32_t c = Next(text, i);
        // Next returns U+FFFD both for broken input and for a real U+FFFD; only the latter is
        // spelled EF BF BD at this position.
        if (c == kReplacement && !(text.substr(at, 3) == "\xEF\xBF\xBD")) return false;
    }
    return true;
}

std::string Sanitize(std::string_view text) {
    if (IsValid(text)) return std::string(text);
    return Encode(Decode(text));
}

size_t Length(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++n) Next(text, i);
    return n;
}

// Broken bytes count one each and are copied unchanged.
std::string Truncate(std::string_view text, size_t maxCodePoints) {
    size_t i = 0;
    for (size_t n = 0; n < maxCodePoints && i < text.size(); ++n) Next(text, i);
    return std::string(text.substr(0, i));
}

bool IsWhiteSpace(char32_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c = Next(text, i);
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            // For U+1F600 the remainder is 0xF600: the top ten bits give D83D, the low ten DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
    }
    return out;
}

std::string FromUtf16(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // Consumes the low half too, hence the ++i.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        out += Encode(c);
    }
    return out;
}

}  // namespace kx::utf8
