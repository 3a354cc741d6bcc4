#include "platform/clock.h"
#include "sdk/adapters/oaid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine.h"
#include "platform/java/fake_android.h"
#include "platform/java/fake_oaid_helper.h"
#include "platform/log.h"
#include "sdk/adapters/oaid_manager.h"
#include "sdk/main_thread_dispatcher.h"
#include "sdk/testing/sdk_test_support.h"

namespace KXCore::SDK::Other {
namespace {

using kx::java::AnswerMode;

// An engine with the dispatcher, the fake device and the fake plug-in; callbacks record
// "frame:oaid/vaid/aaid" and whether they ran on the game thread.
class OaidTest : public ::testing::Test {
protected:
    OaidTest() {
        ResetSdkForTests();
        kx::java::RegisterFakeAndroid(bridge);
        plugin = kx::java::RegisterFakeOaidHelper(bridge);
        MainThreadDispatcher::CreateOrGet();
        engine.Step(0.1);
    }
    ~OaidTest() override { ResetSdkForTests(); }

    OAID::Callback Record(std::string name) {
        return [this, name](const std::string& o, const std::string& v, const std::string& a) {
            onGameThread = onGameThread && std::this_thread::get_id() == gameThread;
            got.push_back(name + "@" + std::to_string(kx::Time::frameCount()) + ":" + o + "/" + v + "/" + a);
        };
    }
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        for (auto& c : bridge.Journal()) {
            if (c.className != kx::java::kOaidHelperClass) continue;
            std::string line = c.member + "(";
            for (size_t i = 0; i < c.args.size(); ++i) line += (i ? "," : "") + c.args[i];
            out.push_back(line + ")");
        }
        return out;
    }
    static int64_t Scaled(int64_t figure) { return static_cast<int64_t>(static_cast<float>(figure) * 0.000001f); }

    kx::Engine engine;
    kx::java::JavaBridge bridge;
    std::shared_ptr<kx::java::FakeOaidHelperState> plugin;
    kx::LogCapture log;
    std::vector<std::string> got;
    const std::thread::id gameThread = std::this_thread::get_id();
    bool onGameThread = true;
};

TEST_F(OaidTest, AsksThePluginOnceThenAnswersFromTheCache) {
    OAIDManager manager;
    manager.GetDeviceIds("cert.pem", Record("a"));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"getInstance()", "setCertFileName(android.app.Activity,\"cert.pem\")",
                                                 "getDeviceIds(android.app.Activity," +
                                                     std::string(kx::java::kOaidListenerInterface) + ")"}));
    engine.Step(0.1);
    EXPECT_TRUE(got.empty());
    plugin->answers.ReleaseHeld();
    EXPECT_EQ(OAID::timeConsume(), Scaled(1500000));
    auto calls = Calls();
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
              (std::vector<std::string>{"getTimeConsume()", "<release>()"}));
    engine.Step(0.1);  // frame 3
    EXPECT_EQ(got, std::vector<std::string>{"a@3:oaid-1/vaid-1/aaid-1"});
    EXPECT_TRUE(onGameThread);

    bridge.ClearJournal();
    manager.GetDeviceIdsByCertStr("-----BEGIN-----", Record("b"));
    EXPECT_EQ(got.back(), "b@3:oaid-1/vaid-1/aaid-1") << "from the cache, at once";
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(bridge.liveHandles(), 0);
}

TEST_F(OaidTest, EveryWaitingRequestGetsTheFirstAnswerOnce) {
    OAID::GetDeviceIds("cert.pem", Record("a"));
    OAID::GetDeviceIdsByCertStr("-----BEGIN-----", Record("b"));
    EXPECT_EQ(Calls()[4], "setCertString(\"-----BEGIN-----\")");
    plugin->answers.ReleaseHeld();  // two answers, from two threads at once
    engine.Step(0.1);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].substr(got[0].find(':')), got[1].substr(got[1].find(':'))) << "one answer for both";
    EXPECT_EQ(got[0].substr(0, 4), "a@2:");
    EXPECT_EQ(got[1].substr(0, 4), "b@2:");
    // The later answer only refreshed the cache, together with its figure.
    OAID::GetDeviceIds("cert.pem", Record("c"));
    const std::string cached = got.back().substr(got.back().find(':') + 1);
    const int n = std::stoi(cached.substr(5));
    EXPECT_EQ(cached, "oaid-" + std::to_string(n) + "/vaid-" + std::to_string(n) + "/aaid-" + std::to_string(n));
    EXPECT_EQ(OAID::timeConsume(), Scaled(1500000 * n));
    EXPECT_EQ(bridge.liveHandles(), 0);
}

TEST_F(OaidTest, PluginFailuresAnswerEmptyAtOnce) {
    plugin->answers.SetMode(AnswerMode::Throw);
    OAID::GetDeviceIds("cert.pem", Record("thrown"));
    kx::java::JavaBridge bare;  // no plug-in class at all
    kx::java::RegisterFakeAndroid(bare);
    OAID::GetDeviceIdsByCertStr("x", Record("missing"));
    OAID::GetDeviceIds("cert.pem", nullptr);
    EXPECT_EQ(got, (std::vector<std::string>{"thrown@1://", "missing@1://"}));
    EXPECT_EQ(log.Lines(kx::LogLevel::Error),
              std::vector<std::string>(3, "Failed to get OAID, please check android plugins."));
    engine.Step(0.1);
    EXPECT_EQ(got.size(), 2u);
}

TEST_F(OaidTest, AnEmptyOaidIsCachedButTheNextRequestAsksAgain) {
    plugin->fixedOaid = "";
    plugin->answers.SetMode(AnswerMode::AtOnce);
    OAID::GetDeviceIds("cert.pem", Record("a"));
    engine.Step(0.1);
    OAID::GetDeviceIds("cert.pem", Record("b"));
    engine.Step(0.1);
    EXPECT_EQ(got, (std::vector<std::string>{"a@2://", "b@3://"}));
    EXPECT_EQ(bridge.CountCalls(kx::java::kOaidHelperClass, "getDeviceIds"), 2u);
}

// Many requests wait, then the plug-in answers each from its own thread at once while the game
// thread steps frames: every callback runs once, on the game thread, with the ids of one answer.
TEST_F(OaidTest, ConcurrentAnswers) {
    constexpr int kRequests = 16;
    for (int i = 0; i < kRequests; ++i) OAID::GetDeviceIds("cert.pem", Record("r" + std::to_string(i)));
    std::thread answers([&] { plugin->answers.ReleaseHeld(); });
    for (int frame = 0; frame < 1000000 && got.size() < kRequests; ++frame) engine.Step(0.01);
    answers.join();
    engine.Step(0.01);
    ASSERT_EQ(got.size(), static_cast<size_t>(kRequests));
    for (auto& g : got) {
        const std::string ids = g.substr(g.find(':') + 1);
        const std::string n = ids.substr(5, ids.find('/') - 5);
        EXPECT_EQ(ids, "oaid-" + n + "/vaid-" + n + "/aaid-" + n);
    }
    EXPECT_TRUE(onGameThread);
}

}  // namespace
}  // namespace KXCore::SDK::Other
