/*
 * Checks the UTF-8 helpers against tables that mix plain, multi-byte and broken input, running
 * several functions on each row so that their ideas of a sequence are tested together.
 */
#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

TEST(Utf8, LengthTruncateAndSanitize) {
    // A literal is split, as in "\x80" "b", because a hex escape would otherwise swallow the b as
    // another digit. In the broken rows length counts the bad bytes one by one, and truncated
    // keeps them as they were.
    struct Case { std::string text; size_t length; size_t cut; std::string truncated; bool valid; std::string sanitized; } cases[] = {
        {"", 0, 3, "", true, ""},
        {"abc", 3, 2, "ab", true, "abc"},
        {"\xE5\xA7\x93\xE5\x90\x8D", 2, 1, "\xE5\xA7\x93", true, "\xE5\xA7\x93\xE5\x90\x8D"},
        {"a\xF0\x9F\x98\x80" "b", 3, 2, "a\xF0\x9F\x98\x80", true, "a\xF0\x9F\x98\x80" "b"},
        {"a\xFF" "b", 3, 3, "a\xFF" "b", false, "a\xEF\xBF\xBD" "b"},
        {"\xE5\xA7", 2, 5, "\xE5\xA7", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},   // cut-off sequence
        {"\xC0\xAF", 2, 5, "\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},   // over-long form
        {"\xED\xA0\x80", 3, 5, "\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {"\xEF\xBF\xBD", 1, 1, "\xEF\xBF\xBD", true, "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(utf8::Length(c.text), c.length);
        EXPECT_EQ(utf8::Truncate(c.text, c.cut), c.truncated);
        EXPECT_EQ(utf8::IsValid(c.text), c.valid);
        EXPECT_EQ(utf8::Sanitize(c.text), c.sanitized);
    }
}

TEST(Utf8, Utf16UnitsBothWays) {
    struct Case { std::string utf8; std::u16string units; std::string back; } cases[] = {
        {"", u"", ""},
        {"aé中", u"a\u00e9\u4e2d", "aé中"},
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},  // one pair for U+1F600
        {"a\xFF" "b", u"a\uFFFDb", "a\xEF\xBF\xBD" "b"},  // broken UTF-8
    };
    // back differs from utf8 just in the broken row, where the replacement survives the round
    // trip.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(utf8::ToUtf16(c.utf8), c.units);
        EXPECT_EQ(utf8::FromUtf16(c.units), c.back);
    }
    // A high half at the end, a low half without a high one, and a high half followed by an
    // ordinary unit.
    const std::u16string lone[] = {u"\xD83D", u"x\xDE00", u"\xD83Dx"};
    for (const auto& u : lone) EXPECT_NE(utf8::FromUtf16(u).find("\xEF\xBF\xBD"), std::string::npos);
}

}  // namespace
}  // namespace kx
