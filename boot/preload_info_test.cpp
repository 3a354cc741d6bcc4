#include "boot/preload_info.h"

#include <gtest/gtest.h>

#include "boot/testing/boot_test_support.h"
#include "platform/errors.h"
#include "platform/resources.h"

namespace Skarnel {
namespace {

TEST(PreloadInfo, IsTestDeviceMatchesExactly) {
    PreloadInfo info{{"abc-123", "DEF"}};
    struct Case { const char* did; bool want; } cases[] = {
        {"abc-123", true}, {"DEF", true}, {"ABC-123", false}, {"def", false}, {"abc", false}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(info.IsTestDevice(c.did), c.want) << c.did;
    EXPECT_FALSE(PreloadInfo{}.IsTestDevice(""));
}

TEST(PreloadInfo, LoadsTheShippedResource) {
    testing::AppRun run;
    auto info = PreloadInfo::Load();
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->IsTestDevice("kx-test-device-0001"));
}

TEST(PreloadInfo, MissingIsNothingAndMalformedThrows) {
    kx::Engine engine;
    EXPECT_EQ(PreloadInfo::Load(), std::nullopt);
    kx::Resources::RegisterText("PreloadInfo", R"({"testDevices": "one"})");
    EXPECT_THROW(PreloadInfo::Load(), kx::JsonError);
}

}  // namespace
}  // namespace Skarnel
