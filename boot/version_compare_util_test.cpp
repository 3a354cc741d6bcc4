/*
 * Checks the comparison with a table of ordered pairs and a list of malformed texts. Each entry is
 * traced by its texts, so a failure names the pair.
 */
#include "boot/version_compare_util.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/log.h"

namespace Skarnel {
namespace {

using enum VersionOrder;

TEST(CompareVersion, OrdersPartByPartAsNumbers) {
    // The pairs with "1.2.10" fail under plain text order, and the ones with long runs of nines
    // don't fit a 64-bit integer. "01.002" covers leading zeros, and the empty texts cover the
    // case of no parts at all.
    struct Case { const char* a; const char* b; VersionOrder want; } cases[] = {
        {"1.2.8", "1.2.9", Below},
        {"1.2.8", "1.2.8", Equal},
        {"1.3.0", "1.2.9", Above},
        {"1.2.10", "1.3.0", Below},
        {"1.2.10", "1.2.9", Above},
        {"1.3", "1.2.0", Above},
        {"1.2.8", "1.2.8.0", Equal},
        {"1.2", "1.2.0.1", Below},
        {"1.0.0.12", "1.0.0.10", Above},
        {"01.002", "1.2", Equal},
        {"10", "9.99.99", Above},
        {"", "1.0", Below},
        {"1.0.0.0", "", Above},
        {"0.0", "", Equal},
        {"", "", Equal},
        {"1.99999999999999999999999", "1.99999999999999999999998", Above},
        {"123456789.1.2.3.4.5.6.7.8.9", "123456789.1.2.3.4.5.6.7.8.10", Below},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(VersionCompareUtil::CompareVersion(c.a, c.b), c.want);
    }
}

TEST(CompareVersion, UnreadableTextIsNotComparableAndLogged) {
    const char* bad[] = {"1..2", "1.2.", ".1", "1.2a", "1.-2", " 1.2", "1.2 ", "v1.2", "+1", "1,2", "."};
    for (const char* b : bad) {
        SCOPED_TRACE(b);
        kx::LogCapture log;
        // The bad text goes in both positions, since either side alone must spoil the pair.
        EXPECT_EQ(VersionCompareUtil::CompareVersion(b, "1.2"), NotComparable);
        EXPECT_EQ(VersionCompareUtil::CompareVersion("1.2", b), NotComparable);
        EXPECT_TRUE(log.Contains(kx::LogLevel::Warning, "[VER] cannot compare versions"));
    }
}

}  // namespace
}  // namespace Skarnel
