/*
 * Checks Base64 in both directions against known pairs, then by round trip, then with text that
 * must be refused.
 */
#include "platform/base64.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

TEST(Base64, EncodesAndDecodesRfcVectors) {
    struct Case { const char* plain; const char* encoded; } cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(Base64::Encode(c.plain), c.encoded);
        EXPECT_EQ(Base64::Decode(c.encoded), c.plain);
    }
}

TEST(Base64, RoundTripsEveryByte) {
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    // Suffix lengths 256, 219, 182 and so on leave remainders 1, 0 and 2 by three, so each padding
    // case occurs.
    for (size_t n = 0; n < all.size(); n += 37) EXPECT_EQ(Base64::Decode(Base64::Encode(all.substr(n))), all.substr(n));
}

TEST(Base64, RejectsInvalidText) {
    // Covers bad lengths, padding too early or inside the text, and characters outside the
    // alphabet.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "Zg==Zg==", "=Zg=", "Zm 9", "Zm9v\n", "AB=C", "-_-_"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Base64::Decode(bad), FormatError);
    }
}

}  // namespace
}  // namespace kx
