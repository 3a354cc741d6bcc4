// UTF-8 helpers for text that comes from players: decoding with replacement of broken
// sequences, validity, length in code points and truncation that never splits a sequence;
// conversion to and from UTF-16 units for code that works on text units.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kx::utf8 {

// Code points of text; every malformed or truncated sequence becomes U+FFFD.
std::vector<char32_t> Decode(std::string_view text);
// Decode into out (cleared first), reusing its storage.
void DecodeInto(std::string_view text, std::vector<char32_t>& out);
std::string Encode(char32_t codePoint);
std::string Encode(const std::vector<char32_t>& codePoints);
bool IsValid(std::string_view text);
// The text with malformed sequences replaced by U+FFFD (valid text is returned unchanged).
std::string Sanitize(std::string_view text);
// Number of code points (malformed sequences count one each).
size_t Length(std::string_view text);
// The first maxCodePoints code points of valid text; never cuts inside a sequence.
std::string Truncate(std::string_view text, size_t maxCodePoints);
bool IsWhiteSpace(char32_t c);

// UTF-16 units of text; malformed sequences become U+FFFD.
std::u16string ToUtf16(std::string_view text);
// UTF-8 of UTF-16 units; an unpaired surrogate becomes U+FFFD.
std::string FromUtf16(std::u16string_view units);

}  // namespace kx::utf8
