// A WeChat login and a payment through the registered WeChat manager against the local server's
// plain endpoints, with the demo app's settings and the demo scenario, in this process.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "apps/devserver/dev_server.h"
#include "platform/app_settings.h"
#include "platform/engine.h"
#include "platform/java/fake_android.h"
#include "platform/java/fake_wx_sdk.h"
#include "platform/web_request.h"
#include "sdk/adapters/we_chat_manager.h"
#include "sdk/main_thread_dispatcher.h"
#include "sdk/testing/sdk_test_support.h"

namespace kx::devserver {
namespace {

TEST(WeChatAgainstDevServer, ALoginAndAPaymentOfTheDemoScenario) {
    // The registry behind Instance() is shared by the whole process, so the SDK is reset here and
    // again at the end to keep tests independent.
    KXCore::SDK::ResetSdkForTests();
    DevServerOptions options;
    options.scenario = Scenario::Load(std::string(KX_SOURCE_DIR) + "/demo/scenarios/default.json");
    DevServer server(std::move(options));
    server.Start();

    Engine engine;
    engine.settings().LoadFile(std::string(KX_SOURCE_DIR) + "/demo/app/settings.json");
    // These hosts are set after LoadFile so that they replace the values of the demo settings and
    // the requests go to the local server.
    for (const char* host : {"wechat_makers_pay_host", "wechat_live_game_host", "wechat_live_pay_host",
                             "wechat_test_game_host", "wechat_test_manager_host"})
        engine.settings().Set(host, server.BaseUrl());
    java::JavaBridge bridge;
    java::RegisterFakeAndroid(bridge);
    auto plugin = java::RegisterFakeWxSdk(bridge);  // answers later, from threads of its own
    KXCore::SDK::MainThreadDispatcher::CreateOrGet();
    KXCore::SDK::Platform::WeChatManagerRegister::Register();
    auto wechat = KXCore::SDK::Platform::WeChatRegistry::Instance();

    // Steps frames until done holds, waiting (bounded) for transfers in flight after each frame.
    auto stepUntil = [&](const std::function<bool()>& done) {
        // One deadline of ten seconds covers both loops below. After a timeout the final done() is
        // still false, which fails the ASSERT_TRUE around the call.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            // Each pass runs one frame and then waits for the transfers, so frames are not spent
            // while an answer is still on its way.
            engine.Step(1.0 / 60);
            while (WebRequest::InFlightCount() > 0 && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
        }
        return done();
    };
    // Both calls report failures here, and every wait below also ends when a warning arrives, so a
    // failed step shows up at once and not after the full ten seconds.
    std::vector<int> warnings;
    std::string openId, purchase;

    wechat->WxLogin(server.BaseUrl() + "/wx/login", [&](const std::string& id) { openId = id; },
                    [&](int code) { warnings.push_back(code); });
    // No frame has been stepped since WxLogin, so the authorisation request must already have
    // reached the fake SDK. Its answer is held until the test releases it, and only then can the
    // login go on.
    ASSERT_EQ(plugin->authAnswers.heldCount(), 1u);
    plugin->authAnswers.ReleaseHeld();
    ASSERT_TRUE(stepUntil([&] { return !openId.empty() || !warnings.empty(); }));
    EXPECT_EQ(openId, "oDemoPlayer0001");

    wechat->PurchaseGoods(
        "gem_60", {1}, [&](const std::string& product, const std::string& order) { purchase = product + "/" + order; },
        [&](int code) { warnings.push_back(code); }, "p-42", 2001);
    // Unlike the login, the payment reaches the fake SDK only after frames have run, so its held
    // answer has to be waited for.
    ASSERT_TRUE(stepUntil([&] { return plugin->payAnswers.heldCount() == 1 || !warnings.empty(); }));
    plugin->payAnswers.ReleaseHeld();
    ASSERT_TRUE(stepUntil([&] { return !purchase.empty() || !warnings.empty(); }));
    EXPECT_EQ(purchase, "gem_60/DEMO-ORDER-1");
    EXPECT_TRUE(warnings.empty());

    // The exchanges are read after the stop, when the server takes no further requests.
    server.Stop();
    const auto exchanges = server.Exchanges();
    ASSERT_EQ(exchanges.size(), 3u);
    const char* paths[] = {"/wx/login", "/plexoFB/winXinPay.do", "/pay.do"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(exchanges[i].path, paths[i]);
        EXPECT_EQ(exchanges[i].signature, "plain");
        EXPECT_EQ(exchanges[i].status, 200);
    }
    // The body ties the steps together: 2001 and p-42 are the last two arguments of PurchaseGoods,
    // and DEMO-ORDER-1 is the order that the purchase callback received.
    EXPECT_EQ(exchanges[2].body, R"({"sid":2001,"code":213,"pay_type":"winxin","uuid":"p-42","out_trade_no":"DEMO-ORDER-1"})");
    KXCore::SDK::ResetSdkForTests();
}

}  // namespace
}  // namespace kx::devserver
