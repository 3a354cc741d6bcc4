/*
 * Runs a table of texts through the three trimming functions and compares each result with its own
 * expected column. The cases cover empty and all-space texts, callers' own sets of spaces, zero
 * bytes and bytes above ASCII.
 */
#include "platform/ascii_trim.h"

#include <gtest/gtest.h>

#include <string>

namespace kx {
namespace {

TEST(AsciiTrim, TrimsOnlyTheNamedSpacesAtTheNamedEnds) {
    struct Case {
        // Owns its bytes with a length, so the case with embedded zero bytes keeps all three of
        // them.
        std::string text;
        std::string_view spaces;
        std::string both, start, end;
    };
    const std::string_view all = " \t\n\v\f\r";
    const Case cases[] = {
        {"", all, "", "", ""},
        {" \t\r\n\v\f", all, "", "", ""},
        {"\v a b \f", all, "a b", "a b \f", "\v a b"},
        {"\r\nabc\r\n", " \t", "\r\nabc\r\n", "\r\nabc\r\n", "\r\nabc\r\n"},
        {"\tabc \r\n", "\r\n ", "\tabc", "\tabc \r\n", "\tabc"},
        {std::string("\0a\0", 3), all, std::string("\0a\0", 3), std::string("\0a\0", 3), std::string("\0a\0", 3)},
        {"\xa0x\xa0", all, "\xa0x\xa0", "\xa0x\xa0", "\xa0x\xa0"},  // no byte above ASCII is space
    };
    for (const auto& c : cases) {
        // Shows the text of the failing case.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TrimAscii(c.text, c.spaces), c.both);
        EXPECT_EQ(TrimAsciiStart(c.text, c.spaces), c.start);
        EXPECT_EQ(TrimAsciiEnd(c.text, c.spaces), c.end);
    }
    EXPECT_EQ(TrimAscii(" \f x \v"), "x");  // the default is every ASCII space
}

}  // namespace
}  // namespace kx
