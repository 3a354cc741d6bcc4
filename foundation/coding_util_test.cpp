#include "foundation/coding_util.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace KXCommon {
namespace {

TEST(CodingUtil, DigestsAndBase64) {
    EXPECT_EQ(CodingUtil::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(CodingUtil::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(CodingUtil::Md5Sum("é"), "66ddcd97cfdeabb2f6fb8a999b4bc76f");  // UTF-8 bytes
    EXPECT_EQ(CodingUtil::MD5Encrypt("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(CodingUtil::MD5Encrypt(u"é"), "D1457B72C3FB323A2671125AEF3EAB5D");  // "?"
    EXPECT_EQ(CodingUtil::MD5Encrypt("a😀"), "DD59FECEDD4C2BF8682C6CC05F051F53");  // "a??": one '?' per unit
    EXPECT_EQ(CodingUtil::ConvertToBase64("中a"), "5LitYQ==");
}

const std::u16string kKey = u"0123456789abcdefIGNORED";

TEST(CodingUtil, TextXorRoundTripsAnyUnits) {
    const std::u16string texts[] = {u"", u"hello", u"中文和ÿ", u"\xD83D lone \xDE00", std::u16string(40, u'x'),
                                    std::u16string(1, u'\0')};
    for (const auto& t : texts) {
        auto masked = CodingUtil::CharXorEncrypt(t, kKey);
        EXPECT_EQ(masked.size(), 8 + t.size());
        EXPECT_TRUE(masked.starts_with(u"ENCODE16"));
        EXPECT_EQ(CodingUtil::CharXorDecrypt(masked, kKey), t);
        auto other = CodingUtil::CharXorDecrypt(masked, u"fedcba9876543210");
        ASSERT_TRUE(other.has_value());
        EXPECT_EQ(other->size(), t.size());
        if (!t.empty()) {
            EXPECT_NE(*other, t);
        }
    }
    EXPECT_EQ(CodingUtil::CharXorEncrypt(u"", kKey), u"ENCODE16");
    // Only the first 16 key units count.
    EXPECT_EQ(CodingUtil::CharXorEncrypt(u"abc", kKey), CodingUtil::CharXorEncrypt(u"abc", u"0123456789abcdef"));
}

TEST(CodingUtil, TextXorWithoutHeaderOrWithShortKey) {
    EXPECT_EQ(CodingUtil::CharXorDecrypt(u"ENCODE1", kKey), std::nullopt);
    EXPECT_EQ(CodingUtil::CharXorDecrypt(u"ENCODE17abc", kKey), std::nullopt);
    EXPECT_EQ(CodingUtil::CharXorDecrypt(u"ENCODE16", kKey), u"");
    EXPECT_THROW(CodingUtil::CharXorEncrypt(u"a", u"short"), kx::InvalidArgumentError);
    EXPECT_THROW(CodingUtil::CharXorDecrypt(u"ENCODE16a", u"0123456789abcde"), kx::InvalidArgumentError);
}

TEST(CodingUtil, ByteXor) {
    const std::string key = "0123456789abcdef++";
    std::string bytes("\x00\xff\x80 binary and longer than sixteen", 35);
    auto masked = CodingUtil::CharXorEncrypt(bytes, key);
    EXPECT_EQ(masked.size(), bytes.size());
    EXPECT_EQ(masked[0], '0');
    EXPECT_EQ(masked[16], static_cast<char>(bytes[16] ^ '0'));
    EXPECT_EQ(CodingUtil::CharXorDecrypt(masked, key), bytes);
    // A short key serves inputs no longer than itself.
    EXPECT_EQ(CodingUtil::CharXorEncrypt(std::string("\x01\x02", 2), "ab"), "``");
    EXPECT_THROW(CodingUtil::CharXorEncrypt("abc", "ab"), kx::IndexError);
}

TEST(CodingUtil, TextTestsAndIds) {
    EXPECT_EQ(CodingUtil::ReplaceNoneHex("12-ab-CD-xy"), "12abCD");
    EXPECT_EQ(CodingUtil::ReplaceNoneHex(""), "");
    struct Case { const char* text; bool want; } zero[] = {{"", true}, {"000", true}, {"0", true}, {"0010", false}, {" 0", false}};
    for (const auto& c : zero) EXPECT_EQ(CodingUtil::IsStringNullEmptyOrAllZero(c.text), c.want) << c.text;

    auto a = CodingUtil::GenerateRandomId(), b = CodingUtil::GenerateRandomId();
    ASSERT_EQ(a.size(), 33u);
    EXPECT_EQ(a[0], 'X');
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef", 1), std::string::npos);
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace KXCommon
