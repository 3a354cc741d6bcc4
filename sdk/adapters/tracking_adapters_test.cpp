// The attribution and tracking adapters: the Java calls of every operation, the account-recovery
// flows answered from Java threads, click ids, event objects and the attribution wrapper.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/app_settings.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/java/fake_android.h"
#include "platform/java/fake_tracking_sdks.h"
#include "platform/log.h"
#include "platform/tracking_sdk.h"
#include "sdk/adapters/douyin_app_log_manager.h"
#include "sdk/adapters/douyin_recover_manager.h"
#include "sdk/adapters/gdt_action_sdk.h"
#include "sdk/adapters/gdt_action_sdk_manager.h"
#include "sdk/adapters/reyun_sdk_manager.h"
#include "sdk/main_thread_dispatcher.h"
#include "sdk/testing/sdk_test_support.h"

namespace KXCore::SDK {
namespace {

using kx::java::AnswerMode;
using kx::java::JavaCallKind;
using Lines = std::vector<std::string>;

class TrackingAdapters : public ::testing::Test {
protected:
    TrackingAdapters() {
        ResetSdkForTests();
        kx::java::RegisterFakeAndroid(bridge);
        sdks = kx::java::RegisterFakeTrackingSdks(bridge);
        engine.settings().Set("m_ActionSetID", "1100000001");
        engine.settings().Set("m_AppSecreKey", "0123456789abcdef0123456789abcdef");
        engine.settings().Set("TrackingIOAPPID", "fedcba9876543210fedcba9876543210");
        MainThreadDispatcher::CreateOrGet();
        engine.Step(0.1);
    }
    ~TrackingAdapters() override { ResetSdkForTests(); }

    // "Class.method(args)" of every call and object creation, without the cached look-ups.
    Lines Calls() const {
        Lines out;
        for (const auto& c : bridge.Journal()) {
            if (c.kind != JavaCallKind::Call && c.kind != JavaCallKind::CallStatic && c.kind != JavaCallKind::New) continue;
            if (c.member == "getInstance") continue;
            std::string line = c.className + "." + c.member + "(";
            for (size_t i = 0; i < c.args.size(); ++i) line += (i ? "," : "") + c.args[i];
            out.push_back(line + (c.error.empty() ? ")" : ") threw " + c.error));
        }
        return out;
    }

    kx::Engine engine;
    kx::java::JavaBridge bridge;
    std::shared_ptr<kx::java::FakeTrackingSdkState> sdks;
    kx::LogCapture log;
};

TEST_F(TrackingAdapters, JavaCallsOfEveryOperation) {
    auto recover = std::make_shared<Platform::DouyinRecoverManager>();
    Analytics::DouyinAppLogManager appLog;
    Analytics::GDTActionSDKManager gdt;
    const std::string R = "com.douyin.recover.DouYinRecover.", A = "com.douyin.recover.DouYinAppLog.",
                      G = "com.qq.gdt.action.GDTAction.", U = "com.qq.gdt.action.ActionUtils.";
    struct Row {
        const char* operation;
        std::function<void()> call;
        Lines want;
    } rows[] = {
        {"ReportGameActive", [&] { EXPECT_TRUE(recover->ReportGameActive()); }, {R + "OnReportGameActive()"}},
        {"ReportUserRegister", [&] { recover->ReportUserRegister("u1"); }, {R + "OnReportUserRegister(\"u1\")"}},
        {"ReportUserLogin", [&] { recover->ReportUserLogin("u1", 1700000000123); },
         {R + "OnReportUserLogin(\"u1\",1700000000123L)"}},
        {"ReportPay", [&] { recover->ReportPay("u1", "r1", "o1", 600, "p1", "gems", "60 gems"); },
         {R + "OnReportPay(\"u1\",\"r1\",\"o1\",600,\"p1\",\"gems\",\"60 gems\")"}},
        {"InitAppLog", [&] { appLog.InitAppLog("42", "tap", true, false, true, false, true); },
         {A + "InitAppLog(android.app.Activity,\"42\",\"tap\",android.app.Activity,true,false,true,false,true)"}},
        {"SetUserUniqueID", [&] { appLog.SetUserUniqueID("u1"); }, {A + "setUserUniqueID(\"u1\")"}},
        {"EventRegister", [&] { appLog.EventRegister("wx", true, "ignored"); }, {A + "EventRegister(\"wx\",true)"}},
        {"EventPurchase", [&] { appLog.EventPurchase("gem", "six", "g6", 2, "wx", false, 600); },
         {A + "EventPurchase(\"gem\",\"six\",\"g6\",2,\"wx\",false,600)"}},
        {"onEvent", [&] { appLog.onEvent("boss", {{"level", 3}, {"name", std::string("ogre")}, {"win", true}}); },
         {"org.json.JSONObject.<init>()", "org.json.JSONObject.put(\"level\",3)", "org.json.JSONObject.put(\"name\",\"ogre\")",
          "org.json.JSONObject.put(\"win\",true)", A + "onEvent(\"boss\",org.json.JSONObject)"}},
        {"GDT Init", [&] { gdt.Init(); },
         {G + "init(android.app.Activity,\"1100000001\",\"0123456789abcdef0123456789abcdef\")"}},
        {"GDT Start", [&] { gdt.Start(); }, {G + "start()"}},
        {"GDT LogAction", [&] { gdt.LogAction(ThirdPart::GDTAction::ActionType::START_APP); },
         {G + "logAction(\"START_APP\")"}},
        {"GDT OnRegister", [&] { gdt.OnRegister("wx", true); }, {U + "onRegister(\"wx\",true)"}},
        {"GDT OnLogin", [&] { gdt.OnLogin("wx", false); }, {U + "onLogin(\"wx\",false)"}},
        {"GDT OnPurchase", [&] { gdt.OnPurchase("gem", "six", "g6", 1, "wx", "CNY", 600, true); },
         {U + "onPurchase(\"gem\",\"six\",\"g6\",1,\"wx\",\"CNY\",600,true)"}},
        {"GDT GetClickID", [&] { gdt.GetClickID(); }, {G + "getClickID(android.app.Activity)"}},
        {"GDT SetUserUniqueId", [&] { EXPECT_THROW(gdt.SetUserUniqueId("u1"), kx::NotImplementedError); }, {}},
        {"GDT setAnidEnable", [&] { EXPECT_THROW(gdt.setAnidEnable(true), kx::NotImplementedError); }, {}},
        {"GDTActionSDK SetUserUniqueId", [] { ThirdPart::GDTAction::GDTActionSDK::SetUserUniqueId("u1"); },
         {G + "setUserUniqueId(\"u1\")"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.operation);
        bridge.ClearJournal();
        row.call();
        EXPECT_EQ(Calls(), row.want);
    }
    EXPECT_EQ(sdks->lastEventJson, R"({"level":3,"name":"ogre","win":true})");
    appLog.onEvent("empty", {});
    EXPECT_EQ(sdks->lastEventJson, "{}");
}

TEST_F(TrackingAdapters, ClickIdOtherWhenEmptyNoneOnFailure) {
    Analytics::GDTActionSDKManager gdt;
    struct Case {
        std::optional<std::string> id;
        bool fails;
        const char* want;
    } cases[] = {{std::nullopt, false, "other"}, {"", false, "other"}, {"click-7", false, "click-7"}, {"x", true, "none"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        sdks->clickId = c.id;
        sdks->clickIdFails = c.fails;
        EXPECT_EQ(gdt.GetClickID(), c.want);
    }
}

TEST_F(TrackingAdapters, RecoverInitAndLoginAnswerOnTheGameThread) {
    auto recover = std::make_shared<Platform::DouyinRecoverManager>();
    Lines got;
    auto fail = [&](int code, const std::string& msg) { got.push_back("fail " + std::to_string(code) + " " + msg); };
    auto login = [&](int code, const std::string& auth) { got.push_back("login " + std::to_string(code) + " " + auth); };

    recover->Login(login);  // before init: nothing at all
    EXPECT_TRUE(Calls().empty());

    sdks->initSucceeds = false;
    recover->Init([&] { got.push_back("first ok"); }, fail);
    recover->Init([&] { got.push_back("second ok"); }, fail);  // unanswered: callbacks replaced, no Java call
    EXPECT_EQ(bridge.CountCalls("com.douyin.recover.DouYinRecover", "Init"), 1u);
    sdks->initAnswers.ReleaseHeld();
    EXPECT_TRUE(got.empty()) << "answers wait for the game thread";
    engine.Step(0.1);
    EXPECT_EQ(got, Lines{"fail 40001 init refused"});
    EXPECT_FALSE(recover->IsInitialized());
    EXPECT_TRUE(log.Contains(kx::LogLevel::Info, "InitCallbackListener: onFailed, errorCode:40001, errorMsg:init refused"));

    sdks->initSucceeds = true;
    recover->Init([&] { got.push_back("retry ok"); }, fail);
    sdks->initAnswers.ReleaseHeld();
    engine.Step(0.1);
    EXPECT_TRUE(recover->IsInitialized());
    EXPECT_TRUE(log.Contains(kx::LogLevel::Info, "InitCallbackListener: onSuccess"));
    recover->Init([&] { got.push_back("ignored"); }, fail);
    EXPECT_EQ(bridge.CountCalls("com.douyin.recover.DouYinRecover", "Init"), 2u);

    recover->Login(login);
    sdks->loginAnswers.ReleaseHeld();
    engine.Step(0.1);
    EXPECT_EQ(got, (Lines{"fail 40001 init refused", "retry ok", "login 0 auth-code"}));
}

TEST_F(TrackingAdapters, RecoverAnswersFromManyThreadsRunOnceEachOnTheGameThread) {
    sdks->initAnswers.SetMode(AnswerMode::AtOnce);
    auto recover = std::make_shared<Platform::DouyinRecoverManager>();
    recover->Init(nullptr, nullptr);
    engine.Step(0.1);
    ASSERT_TRUE(recover->IsInitialized());
    const auto gameThread = std::this_thread::get_id();
    int answers = 0;
    bool onGameThread = true;
    constexpr int kLogins = 12;
    for (int i = 0; i < kLogins; ++i)
        recover->Login([&](int, const std::string&) {
            ++answers;
            onGameThread = onGameThread && std::this_thread::get_id() == gameThread;
        });
    std::thread release([&] { sdks->loginAnswers.ReleaseHeld(); });
    for (int frame = 0; frame < 1000000 && answers < kLogins; ++frame) engine.Step(0.01);
    release.join();
    engine.Step(0.01);
    EXPECT_EQ(answers, kLogins);
    EXPECT_TRUE(onGameThread);
}

TEST_F(TrackingAdapters, AttributionWrapperCalls) {
    auto wrapper = std::make_shared<kx::RecordingTrackingSdk>();
    kx::TrackingSdk::Install(wrapper);
    Analytics::ReyunSDKManager reyun;
    const kx::SdkMap params{{"stage", 4}};
    reyun.Register("u0");  // before any initialisation: nothing, not even a line
    reyun.SetTrackAdClick("topon", "ad0", params);
    EXPECT_TRUE(wrapper->Journal().empty());
    EXPECT_TRUE(log.Entries().empty());

    reyun.setPrintLog(true);
    reyun.Init("tap", "");
    EXPECT_TRUE(reyun.IsInitialized());
    reyun.Init("tap", "oaid-1");
    reyun.Register("u1");
    reyun.Login("u1");
    reyun.Setryzf("t1", "wx", "CNY", 6.5f, params);
    reyun.SetTrackAdShow("topon", "ad1", true, params);
    reyun.SetTrackAdClick("topon", "ad1", {});
    const std::string key = "fedcba9876543210fedcba9876543210";
    EXPECT_EQ(wrapper->Journal(), (Lines{"SetPrintLog(False)",
                                         "Init(" + key + ", tap, null, null, null, null, null)",
                                         "Init(" + key + ", tap, oaid-1, null, null, null, null)",
                                         "SetRegisterWithAccountID(u1, null)",
                                         "SetLoginSuccessBusiness(u1, null, null)",
                                         "SetPayment(t1, wx, CNY, 6.5, {stage=4})",
                                         "SetTrackAdShow(topon, ad1, True, {stage=4})",
                                         "SetTrackAdClick(topon, ad1, {})"}));
    EXPECT_EQ(log.Lines(kx::LogLevel::Info),
              (Lines{"ReyunSDKManager Register", "ReyunSDKManager Login", "ReyunSDKManager Setryzf",
                     "ReyunSDKManager SetTrackAdShow", "ReyunSDKManager SetTrackAdClick"}));

    Analytics::ReyunSDKManager pre;
    pre.PreInit();
    EXPECT_TRUE(pre.IsInitialized());
    EXPECT_EQ(wrapper->Journal().back(), "PreInit(" + key + ")");
    kx::TrackingSdk::Install(nullptr);
}

TEST_F(TrackingAdapters, RegistrationsUseTheRegistries) {
    Platform::DouyinRecoverManagerRegister::Register();
    Platform::DouyinAppLogManagerRegister::Register();
    Analytics::GDTActionSDKManagerRegister::Register();
    Analytics::ReyunSDKManagerRegister::Register();
    EXPECT_TRUE(std::dynamic_pointer_cast<Platform::DouyinRecoverManager>(Platform::DouYinRecoverRegistry::Instance()));
    EXPECT_TRUE(std::dynamic_pointer_cast<Analytics::DouyinAppLogManager>(Analytics::DouYinAppLogRegistry::Instance()));
    EXPECT_TRUE(std::dynamic_pointer_cast<Analytics::GDTActionSDKManager>(Analytics::GDTActionRegistry::Instance()));
    EXPECT_TRUE(std::dynamic_pointer_cast<Analytics::ReyunSDKManager>(Analytics::ReyunRegistry::Instance()));
}

}  // namespace
}  // namespace KXCore::SDK
