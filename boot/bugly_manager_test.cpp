#include "boot/bugly_manager.h"

#include <gtest/gtest.h>

#include "platform/app_settings.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace Skarnel {
namespace {

TEST(BuglyManager, StartsTheReporterInOrderWithTheAppIdSetting) {
    kx::Engine engine;
    engine.settings().Set(BuglyManager::androidAppIdKey, "0123456789");
    auto& bugly = BuglyManager::Instance();
    EXPECT_EQ(&bugly, &BuglyManager::Instance());
    EXPECT_TRUE(engine.FindObject("BuglyManager"));
    auto fake = std::make_shared<kx::FakeCrashReporter>();
    bugly.reporter = fake;
    bugly.InitBuglySDK("Unknown");
    bugly.SetUserId("42");
    EXPECT_EQ(fake->Journal(), (std::vector<std::string>{"SetDebugMode(false)", "Init(0123456789)", "SetUserId(Unknown)",
                                                         "EnableExceptionHandler()", "Log(Info, Init the bugly sdk)",
                                                         "SetUserId(42)"}));
}

TEST(BuglyManager, MissingAppIdIsAnErrorAndStartsNothing) {
    kx::Engine engine;
    auto fake = std::make_shared<kx::FakeCrashReporter>();
    auto& bugly = BuglyManager::Instance();
    bugly.reporter = fake;
    kx::LogCapture log;
    bugly.InitBuglySDK("Unknown");
    EXPECT_TRUE(fake->Journal().empty());
    EXPECT_TRUE(log.Contains(kx::LogLevel::Error, BuglyManager::androidAppIdKey));
}

}  // namespace
}  // namespace Skarnel
