#include "boot/preload_const.h"

#include <gtest/gtest.h>

#include <climits>

namespace Skarnel {
namespace {

TEST(PreloadConst, TimestampsStayExactPast2038) {
    struct Case { std::int64_t ms; std::int64_t seconds; } cases[] = {
        {0, 0},
        {1999, 1},
        {2147483647000, 2147483647},
        {2147483648000, 2147483648},       // 2038-01-19 03:14:08 UTC
        {4102444800123, 4102444800},       // 2100-01-01
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(PreloadConst::SecondsSinceBegin(c.ms), c.seconds);
    }
}

}  // namespace
}  // namespace Skarnel
