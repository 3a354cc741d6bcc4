/*
 * Checks that compression round-trips, that joined members decode as one text, and that damaged or
 * oversized streams are refused.
 */
#include "platform/gzip.h"

#include <gtest/gtest.h>

#include "platform/base64.h"

namespace kx {
namespace {

// Gives exactly n bytes of text that repeats its keys but not its values; the last entry is cut
// off wherever n falls.
std::string Sample(size_t n) {
    std::string s;
    for (size_t i = 0; s.size() < n; ++i) s += "{\"k" + std::to_string(i % 97) + "\":" + std::to_string(i * 31) + "}";
    s.resize(n);
    return s;
}

TEST(Gzip, RoundTripsInGzipFormat) {
    for (size_t n : {size_t{0}, size_t{1}, size_t{1000}, size_t{300000}}) {
        std::string plain = Sample(n);
        std::string gz = Gzip::Compress(plain);
        // A gzip member has at least ten header and eight trailer bytes, even for empty input.
        ASSERT_GE(gz.size(), 18u);
        EXPECT_EQ(gz.substr(0, 2), "\x1f\x8b");
        EXPECT_EQ(Base64::Encode(gz).substr(0, 5), "H4sIA");
        EXPECT_EQ(Gzip::Decompress(gz), plain);
    }
}

TEST(Gzip, ReadsConcatenatedMembers) {
    EXPECT_EQ(Gzip::Decompress(Gzip::Compress("ab") + Gzip::Compress("cd")), "abcd");
}

TEST(Gzip, RejectsBrokenStreams) {
    std::string gz = Gzip::Compress(Sample(5000));
    std::string corrupt = gz;
    corrupt[gz.size() / 2] ^= 0x55;
    std::string badCrc = gz;
    // The last eight bytes are the CRC and then the length, four each, so size - 6 lands inside
    // the CRC.
    badCrc[gz.size() - 6] ^= 0x01;
    struct Case { const char* name; std::string data; } cases[] = {
        {"empty", ""},
        {"not gzip", "plain text"},
        {"truncated", gz.substr(0, gz.size() - 10)},
        {"header only", gz.substr(0, 10)},
        {"corrupt", corrupt},
        {"bad checksum", badCrc},
        {"trailing garbage", gz + "xyz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(Gzip::Decompress(c.data), IoError);
    }
}

TEST(Gzip, RefusesOutputAboveTheLimit) {
    std::string bomb = Gzip::Compress(std::string(4 << 20, '\0'));
    EXPECT_LT(bomb.size(), 10000u);
    // The stream unpacks to 4 MiB: a 1 MiB limit refuses it, while a limit of exactly its size
    // lets it through.
    EXPECT_THROW(Gzip::Decompress(bomb, 1 << 20), IoError);
    EXPECT_EQ(Gzip::Decompress(bomb, 4 << 20).size(), size_t{4} << 20);
}

}  // namespace
}  // namespace kx
