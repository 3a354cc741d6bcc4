#include "boot/preload_user_attribute.h"

#include <gtest/gtest.h>

#include "boot/testing/boot_test_support.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace Skarnel {
namespace {

class PreloadUserAttributeTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.engine.application().deviceUniqueIdentifier = "device-1";
        PreloadUserAttribute::Reload();
    }
    void TearDown() override { PreloadUserAttribute::Reload(); }
    testing::AppRun run;
};

TEST_F(PreloadUserAttributeTest, PlayerIdFallback) {
    struct Case { const char* name; std::optional<std::string> stored; std::string unique; std::string want; } cases[] = {
        {"fresh install", std::nullopt, "", "device-1"},
        {"overrided id wins", R"({"overridedPlayerId":"o","uniquePlayerId":"u"})", "", "o"},
        {"empty overrided id", R"({"overridedPlayerId":"","uniquePlayerId":"u"})", "", "u"},
        {"empty record", R"({})", "", "device-1"},
        {"running game's id wins", R"({"overridedPlayerId":"o"})", "game", "game"},
        {"malformed record", "{\"overridedPlayerId\":", "", "device-1"},
        {"not an object", "[1,2]", "", "device-1"},
        {"wrongly typed field", R"({"overridedPlayerId":5,"uniquePlayerId":"u"})", "", "u"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kx::Preferences::DeleteAll();
        if (c.stored) kx::Preferences::SetString("platform_user_info", *c.stored);
        PreloadUserAttribute::Reload();
        PreloadUserAttribute::UniquePlayerId = c.unique;
        EXPECT_EQ(PreloadUserAttribute::GetPlayerId(), c.want);
    }
}

TEST_F(PreloadUserAttributeTest, UnreadableRecordIsLoggedAndKeptInTheStore) {
    const std::string stored = R"({"uniquePlayerId":"u","channelUserId":7,"gameCenterUserId":"gc"})";
    kx::Preferences::SetString("platform_user_info", stored);
    kx::LogCapture log;
    EXPECT_EQ(PreloadUserAttribute::GetCachedPlayerIdOrDeviceId(), "u");
    EXPECT_EQ(PreloadUserAttribute::GameCenterUserId(), "gc");
    EXPECT_EQ(PreloadUserAttribute::ChannelUserId(), "");
    EXPECT_TRUE(log.Contains(kx::LogLevel::Warning, "field 'channelUserId'"));

    kx::Preferences::SetString("platform_user_info", "garbage");
    PreloadUserAttribute::Reload();
    EXPECT_EQ(PreloadUserAttribute::GetPlayerId(), "device-1");
    EXPECT_TRUE(log.Contains(kx::LogLevel::Warning, "\"platform_user_info\" is unreadable"));
    EXPECT_EQ(kx::Preferences::GetString("platform_user_info"), "garbage");
}

TEST(PreloadUserAttribute, ConsentFlagsPersistAcrossRuns) {
    testing::TempFolder dir;
    {
        testing::AppRun run(dir.path());
        PreloadUserAttribute::Reload();
        EXPECT_FALSE(PreloadUserAttribute::IsConfirmUserProtocol());
        EXPECT_FALSE(PreloadUserAttribute::IsAntiIndulgencePassed());
        PreloadUserAttribute::IsAntiIndulgencePassed(true);
        EXPECT_TRUE(PreloadUserAttribute::IsAntiIndulgencePassed());
        EXPECT_EQ(kx::Preferences::GetInt("IsAntiIndulgencePassed"), 1);
    }
    {
        testing::AppRun run(dir.path());
        PreloadUserAttribute::Reload();
        EXPECT_TRUE(PreloadUserAttribute::IsAntiIndulgencePassed());
        EXPECT_FALSE(PreloadUserAttribute::IsConfirmUserProtocol());
        PreloadUserAttribute::IsConfirmUserProtocol(true);
        PreloadUserAttribute::IsAntiIndulgencePassed(false);
        EXPECT_EQ(kx::Preferences::GetInt("IsAntiIndulgencePassed", -1), 0);
    }
    testing::AppRun run(dir.path());
    kx::Preferences::SetInt("IsConfirmUserProtocol", 2);  // anything but 1 reads as false
    PreloadUserAttribute::Reload();
    EXPECT_FALSE(PreloadUserAttribute::IsConfirmUserProtocol());
    EXPECT_FALSE(PreloadUserAttribute::IsAntiIndulgencePassed());
    PreloadUserAttribute::Reload();
}

}  // namespace
}  // namespace Skarnel
