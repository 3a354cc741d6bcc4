/*
 * Checks both version decisions on pairs that rank above, equal or below and on texts that cannot
 * be compared.
 */
#include "boot/version_check_rules.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"

namespace KXCommon {
namespace {

TEST(VersionCheckRules, ClientUpdateDecision) {
    struct Case { const char* latest; const char* installed; bool update; };
    // The last two rows each have one malformed side: "2.0" against "1..0" gives no update
    // although 2 is the larger first number.
    const Case cases[] = {
        {"1.1.0", "1.0.0", true},  {"1.0.0", "1.0.0", false}, {"0.9", "1.0.0", false},
        {"", "1.0.0", false},      {"1.x", "1.0.0", false},   {"2.0", "1..0", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ClientNeedsUpdate(c.latest, c.installed), c.update) << c.latest << " " << c.installed;
}

TEST(VersionCheckRules, UncomparableVersionsAreLoggedNotThrown) {
    // The capture has to exist before the calls whose log lines it checks.
    kx::LogCapture log;
    EXPECT_FALSE(ClientNeedsUpdate("abc", "1.0.0"));
    EXPECT_TRUE(log.Contains("[VER] client version not comparable"));
    EXPECT_FALSE(ContentVersionReachesMinimum("1.0.0.0", "1.0.x"));
    EXPECT_TRUE(log.Contains("[VER] content version not comparable"));
}

TEST(VersionCheckRules, ContentMinimum) {
    EXPECT_TRUE(ContentVersionReachesMinimum("1.0.1.0", "1.0.0.0"));
    EXPECT_TRUE(ContentVersionReachesMinimum("1.0.0.0", "1.0.0.0"));
    EXPECT_FALSE(ContentVersionReachesMinimum("1.0.0.0", "1.0.1.0"));
    // An empty minimum sets no lower bound, while the malformed "1.0.x" above fails the check.
    EXPECT_TRUE(ContentVersionReachesMinimum("1.0.0.0", ""));
}

}  // namespace
}  // namespace KXCommon
