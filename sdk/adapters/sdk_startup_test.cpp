#include "sdk/adapters/sdk_startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "sdk/testing/sdk_test_support.h"

namespace KXCore::SDK::Adapters {
namespace {

TEST(SdkStartup, RegistersEachAdapterOnceInOrderAfterTheFirstSceneLoad) {
    ResetSdkForTests();
    AddStartupRegistrations();
    AddStartupRegistrations();
    kx::LogCapture log;
    {
        kx::Engine engine;
        EXPECT_TRUE(log.Lines(kx::LogLevel::Info).empty());
        engine.LoadScene("Boot");
        engine.LoadScene("Main");
    }
    EXPECT_EQ(log.Lines(kx::LogLevel::Info),
              (std::vector<std::string>{"[AdManagerRegistry] 注册广告实现：ToponAdManager，优先级：100",
                                        "[DouYinRecoverRegistry] 注册成功", "[DouYinAppLogRegistry] 注册成功",
                                        "[GDTActionRegistry] 注册成功", "[ReyunRegistry] 注册成功",
                                        "[OAIDRegistry] 注册成功", "[WeChatRegistry] 注册成功"}));
    ResetSdkForTests();
}

}  // namespace
}  // namespace KXCore::SDK::Adapters
