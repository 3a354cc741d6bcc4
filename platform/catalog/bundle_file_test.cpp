/*
 * Checks the bundle format from both sides: what Write produces must come back from Read unchanged
 * and in name order, and damaged input must raise FormatError. The damaged samples are mostly made
 * by altering one valid bundle.
 */
#include "platform/catalog/bundle_file.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace kx {
namespace {

TEST(BundleFile, RoundTripsInNameOrderAndIsDeterministic) {
    // The explicit length 3 matters: built from the bare literal, the string would end at its
    // leading zero byte.
    std::vector<BundleEntry> entries = {{"b", AssetKind::Bytes, std::string("\0\1\2", 3)}, {"a", AssetKind::Text, "hello"}};
    std::string bytes = BundleFile::Write(entries);
    EXPECT_EQ(bytes, BundleFile::Write({entries[1], entries[0]}));
    auto back = BundleFile::Read(bytes);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].name, "a");
    EXPECT_EQ(back[0].data, "hello");
    EXPECT_EQ(back[1].kind, AssetKind::Bytes);
    EXPECT_EQ(back[1].data, std::string("\0\1\2", 3));
    EXPECT_THROW(BundleFile::Write({{"a", AssetKind::Text, "x"}, {"a", AssetKind::Text, "y"}}), InvalidArgumentError);
}

TEST(BundleFile, RefusesMalformedFiles) {
    std::string good = BundleFile::Write({{"a", AssetKind::Text, "hello"}});
    std::string badKind = good;
    // Offset 8 is the first entry's kind byte, after 4 bytes of magic and 4 of count.
    badKind[8] = 9;
    struct Case { const char* name; std::string bytes; } cases[] = {
        {"empty", ""},
        {"wrong magic", "KXB2" + good.substr(4)},
        {"truncated", good.substr(0, good.size() - 1)},
        {"trailing bytes", good + "x"},
        {"unknown kind", badKind},
        {"huge count", std::string("KXB1\xff\xff\xff\xff", 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(BundleFile::Read(c.bytes), FormatError);
    }
}

}  // namespace
}  // namespace kx
