/*
 * Runs login and payment end to end against a fake plug-in and a loopback HTTP server, with an
 * engine that moves only when a test steps it. A test changes what the plug-in or the server will
 * answer, starts a flow through WxRig, lets the rig step frames until nothing is left to do, and
 * then compares the collected callbacks, posts, plug-in calls and log lines. Requests are handled
 * on the server's own threads, so its replies and records are shared under one mutex. The warning
 * and repost tables build a new rig for each row, so that no counter or reply carries over.
 */
#include "sdk/adapters/wx_sdk.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/app_settings.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/java/fake_android.h"
#include "platform/java/fake_wx_sdk.h"
#include "platform/log.h"
#include "platform/web_request.h"
#include "sdk/adapters/we_chat_manager.h"
#include "sdk/main_thread_dispatcher.h"
#include "sdk/testing/sdk_test_support.h"

namespace Skarnel::WxPay {
namespace {

using kx::java::AnswerMode;

struct Posted {
    std::string path;
    std::string body;
    std::string contentType;
    // True when either a "sig" or an "encry" header is present; the login post must carry neither.
    bool signedOrEncrypted = false;
};

// Filled by position in the tests, as in {500, "busy"}, so the order of the fields matters.
struct Reply {
    int status = 200;
    std::string body;
    bool hold = false;  // never answered while the test runs
};

// A loopback server for the plain JSON POSTs: answers each path from its list of replies (the
// last one repeats; a path without replies gets 404) and records every request.
class PlainServer {
public:
    // The port is bound before the thread starts, so Base() is valid as soon as the constructor
    // returns, and the loop keeps it from returning before the server runs.
    PlainServer() {
        m_server.set_keep_alive_max_count(1);  // an idle connection would hold up stop
        // The pattern matches every path, so a post to an unexpected one is recorded too instead
        // of being turned away by the library.
        m_server.Post(".*", [this](const httplib::Request& q, httplib::Response& r) { Handle(q, r); });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::yield();
    }
    // Held replies are released first: a handler still waiting on m_changed would keep the server
    // thread from finishing, and the join would hang.
    ~PlainServer() {
        {
            // Setting the flag under the mutex means a handler cannot miss the wake-up between
            // testing the flag and going to sleep.
            std::lock_guard lock(m_mutex);
            m_closing = true;
        }
        m_changed.notify_all();
        m_server.stop();
        m_thread.join();
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    // Replaces the list of a path but not its count of replies already used, so set the replies
    // before the first post to that path. The list must hold at least one reply.
    void Answer(const std::string& path, std::vector<Reply> replies) {
        std::lock_guard lock(m_mutex);
        m_replies[path] = std::move(replies);
    }
    // Returns a copy taken under the lock, so a test can walk through it while handlers add more.
    std::vector<Posted> Posts() const {
        std::lock_guard lock(m_mutex);
        return m_posts;
    }

private:
    void Handle(const httplib::Request& q, httplib::Response& r) {
        std::unique_lock lock(m_mutex);
        // Recorded before the reply is looked up, so requests that end in 404 or are held count as
        // well.
        m_posts.push_back({q.path, q.body, q.get_header_value("Content-Type"), q.has_header("sig") || q.has_header("encry")});
        auto it = m_replies.find(q.path);
        if (it == m_replies.end()) {
            r.status = 404;
            return;
        }
        size_t& used = m_used[q.path];
        // With two replies, posts one, two and three take indexes 0, 1 and 1. The reply is copied
        // because the wait below gives up the lock, and Answer could replace the list meanwhile.
        const Reply reply = it->second[std::min(used++, it->second.size() - 1)];
        // Waiting releases the mutex, so Posts() and other requests go on while this one is held.
        if (reply.hold) m_changed.wait(lock, [this] { return m_closing; });
        r.status = reply.status;
        r.set_content(reply.body, "application/json");
    }

    httplib::Server m_server;
    int m_port = 0;
    // Started in the constructor body, when the members declared after it already exist for the
    // handlers.
    std::thread m_thread;
    // Guards m_closing, m_replies, m_used and m_posts; mutable so that the const Posts() can lock
    // it.
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_closing = false;
    std::map<std::string, std::vector<Reply>> m_replies;
    std::map<std::string, size_t> m_used;
    std::vector<Posted> m_posts;
};

constexpr const char* kAppId = "wx0123456789abcdef";
constexpr const char* kMchId = "1900000109";
constexpr const char* kLoginPath = "/wx/login";
// "/live-game" is the prefix the rig sets as the live game host; the rest is the path the SDK adds
// to it.
constexpr const char* kLivePrepay = "/live-game/plexoFB/winXinPay.do";
constexpr const char* kLiveConfirm = "/live-pay/pay.do";

// The argument is inserted as it stands, so it must be JSON itself: "{}" gives
// {"result":{},"response":"","desc":""}.
std::string Envelope(const std::string& result) { return R"({"result":)" + result + R"(,"response":"","desc":""})"; }

const std::string kLoginAnswer = Envelope(R"({"access_token":"t","openid":"oQx7Z2LmN4","errcode":0})");
const std::string kPrepayAnswer = Envelope(
    R"({"noncestr":"n-9","timestamp":"1700000000","sign":"s-5","prepay_id":"wx-prepay-1","STATE":"SUCCESS","out_trade_no":"T-1"})");
// Status 0 is what completes a purchase; another status, or none, ends in warning 6.
const std::string kConfirmed = Envelope(R"({"status":0})");

// One engine with the fake plug-in (answering at once), the WeChat settings pointing at a
// loopback server (one path prefix per host) and the main-thread queue.
class WxRig {
public:
    // The settings must be in place before the first GetInstance(), which reads them while
    // creating the component.
    WxRig() {
        KXCore::SDK::ResetSdkForTests();
        kx::java::RegisterFakeAndroid(bridge);
        plugin = kx::java::RegisterFakeWxSdk(bridge);
        plugin->authAnswers.SetMode(AnswerMode::AtOnce);
        plugin->payAnswers.SetMode(AnswerMode::AtOnce);
        auto& settings = engine.settings();
        settings.Set("wechat_app_id", kAppId);
        settings.Set("wechat_mch_id", kMchId);
        settings.Set("wechat_game_id", "1001");
        // All hosts lead to the one server, so the path of a recorded post shows which host was
        // chosen.
        const std::pair<const char*, const char*> hosts[] = {
            {"wechat_makers_pay_host", "/makers/"},   {"wechat_live_game_host", "/live-game"},
            {"wechat_live_pay_host", "/live-pay"},     {"wechat_test_game_host", "/test-game"},
            {"wechat_test_manager_host", "/test-manager"}};
        for (const auto& [key, prefix] : hosts) settings.Set(key, server.Base() + prefix);
        KXCore::SDK::MainThreadDispatcher::CreateOrGet();
        server.Answer(kLoginPath, {{200, kLoginAnswer}});
        server.Answer(kLivePrepay, {{200, kPrepayAnswer}});
        server.Answer(kLiveConfirm, {{200, kConfirmed}});
    }
    // Runs before the members are destroyed, so the SDK is reset while the engine, the bridge and
    // the server still exist.
    ~WxRig() { KXCore::SDK::ResetSdkForTests(); }

    // The callbacks capture the rig, so it must outlive the flow. Every warning is appended, which
    // lets tests check their order as well as their number.
    void Login() {
        WxSdk::GetInstance()->WxLogin(
            server.Base() + kLoginPath,
            [this](const std::string& openId) {
                logins.push_back(openId);
                callbackThread = std::this_thread::get_id();
            },
            [this](int code) { warnings.push_back(code); });
    }
    void Buy(int sid = WxSdk::kLiveServer) {
        WxSdk::GetInstance()->PurchaseGoods(
            "gem_60", {3, 1},
            [this](const std::string& product, const std::string& order) {
                // Joined into one string, so product and order are compared together, as in
                // "gem_60/T-1".
                purchases.push_back(product + "/" + order);
                callbackThread = std::this_thread::get_id();
            },
            [this](int code) { warnings.push_back(code); }, "p-42", sid);
    }

    // Steps frames until two in a row pass with no routine running (a task posted in one frame
    // runs in the next); waits, bounded, for transfers in flight after each frame.
    void Settle() {
        // A limit in real time. When it runs out Settle just returns, and the caller's own
        // expectations show what is missing.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int quiet = 0; quiet < 2 && std::chrono::steady_clock::now() < limit;) {
            engine.Step(1.0 / 60);
            // The game clock stands still during this wait, so a slow transfer does not use up the
            // fifteen seconds a post may take.
            while (kx::WebRequest::InFlightCount() > 0 && std::chrono::steady_clock::now() < limit)
                std::this_thread::yield();
            // A running routine starts the count again: routine counts of 0, 1, 0, 0 give quiet 1,
            // 0, 1, 2, and the loop ends.
            quiet = engine.routineCount() == 0 ? quiet + 1 : 0;
        }
    }

    std::vector<std::string> PluginCalls() const {
        std::vector<std::string> out;
        for (const auto& c : bridge.Journal()) {
            // Keeps calls on the plug-in's class and callbacks of any class, in journal order, and
            // drops the other Java calls.
            if (c.className != kx::java::kWxSdkClass && c.kind != kx::java::JavaCallKind::Callback) continue;
            std::string line = c.member + "(";
            for (size_t i = 0; i < c.args.size(); ++i) line += (i ? "," : "") + c.args[i];
            out.push_back(line + ")");
        }
        return out;
    }

    // Members are destroyed in reverse order, so the engine goes last, after the server, the
    // plug-in state and the bridge.
    kx::Engine engine;
    kx::java::JavaBridge bridge;
    std::shared_ptr<kx::java::FakeWxSdkState> plugin;
    PlainServer server;
    std::vector<int> warnings;
    std::vector<std::string> logins, purchases;
    std::thread::id callbackThread;
};

TEST(WxSdk, LoginTradesTheAuthorisationCodeForTheOpenIdOnTheGameThread) {
    WxRig rig;
    // Holding the answer lets the test see that nothing is posted before the authorisation
    // arrives.
    rig.plugin->authAnswers.SetMode(AnswerMode::Later);
    rig.plugin->authCode = "auth-7";
    kx::LogCapture log;
    rig.Login();
    rig.Settle();
    EXPECT_TRUE(rig.server.Posts().empty());
    ASSERT_EQ(rig.plugin->authAnswers.heldCount(), 1u);
    rig.plugin->authAnswers.ReleaseHeld();  // answers from a thread of its own
    // The answer came on another thread, so more frames are needed to bring it to the game thread
    // and run the post.
    rig.Settle();

    EXPECT_EQ(rig.logins, std::vector<std::string>{"oQx7Z2LmN4"});
    EXPECT_EQ(rig.callbackThread, std::this_thread::get_id());
    EXPECT_TRUE(rig.warnings.empty());
    const auto posts = rig.server.Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].path, kLoginPath);
    EXPECT_EQ(posts[0].contentType, "application/json");
    EXPECT_FALSE(posts[0].signedOrEncrypted);
    // Compared as text, so field order counts too. playerID, timestamp and token keep their
    // defaults; the code is the plug-in's.
    EXPECT_EQ(posts[0].body,
              R"({"playerID":"","gameID":"1001","opType":"WEIXIN_LOGIN","timestamp":0,"token":"","code":"auth-7","packagename":"com.kx.game"})");
    // The whole list is compared, so an extra plug-in call, or one out of order, fails the test.
    EXPECT_EQ(rig.PluginCalls(),
              (std::vector<std::string>{"getInstance()",
                                        R"(Init(android.app.Activity,"wx0123456789abcdef",com.quenwick.game.wxsdk.IWXLoginListener))",
                                        "IsWXAppInstalled()", R"(LoginToWX("wx0123456789abcdef","my_state"))",
                                        R"(onAuthResp(0,1,"auth-7"))"}));
    EXPECT_TRUE(log.Contains(kx::LogLevel::Info, "WxLogin  HAS_WX"));
    // The log shows the first four characters of the open id and then stars; the loop below checks
    // that neither the full id, the code nor the app id appears.
    EXPECT_TRUE(log.Contains(kx::LogLevel::Info, "OnLoginResponse openid:oQx7***"));
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.text.find("oQx7Z2LmN4"), std::string::npos) << entry.text;
        EXPECT_EQ(entry.text.find("auth-7"), std::string::npos) << entry.text;
        EXPECT_EQ(entry.text.find(kAppId), std::string::npos) << entry.text;
    }
}

TEST(WxSdk, PaymentPostsPrepayAndConfirmationBodiesToTheServerIdsHosts) {
    WxRig rig;
    kx::LogCapture log;
    rig.Buy();
    rig.Settle();
    EXPECT_EQ(rig.purchases, std::vector<std::string>{"gem_60/T-1"});
    EXPECT_EQ(rig.callbackThread, std::this_thread::get_id());
    EXPECT_TRUE(rig.warnings.empty());
    const auto posts = rig.server.Posts();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].path, kLivePrepay);
    // The code 213 is ANDROID_CODE, and selfSelect keeps the order given to Buy.
    EXPECT_EQ(posts[0].body,
              R"({"gameID":"1001","product_id":"gem_60","sid":2001,"code":213,"playerId":"p-42","packagename":"com.kx.game","selfSelect":[3,1]})");
    EXPECT_EQ(posts[1].path, kLiveConfirm);
    // uuid is the player id passed to Buy, and out_trade_no comes from the prepay answer.
    EXPECT_EQ(posts[1].body, R"({"sid":2001,"code":213,"pay_type":"winxin","uuid":"p-42","out_trade_no":"T-1"})");
    for (const auto& p : posts) EXPECT_EQ(p.contentType, "application/json");
    const auto calls = rig.PluginCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        R"(PayByWX("wx0123456789abcdef","1900000109","wx-prepay-1","n-9","1700000000","s-5"))"),
              calls.end());
    // The URL is logged without its host; the loop below looks for the server's base address in
    // every entry.
    EXPECT_TRUE(log.Contains(kx::LogLevel::Info, "BeforeUrl:/live-game/plexoFB/winXinPay.do"));
    EXPECT_TRUE(log.Contains(kx::LogLevel::Info, "OnPayAfterResponse status ：0"));
    for (const auto& entry : log.Entries())
        for (const std::string& secret : {std::string(kAppId), std::string(kMchId), rig.server.Base()})
            EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.text;

    // The other server ids reach their own hosts.
    struct Case { int sid; const char* prepay; const char* confirm; } cases[] = {
        {WxSdk::kMakersServer, "/makers/plexoAppZarnoth/winXinPay.do", "/makers/gameManagerSkarn/pay.do"},
        {WxSdk::kTestServer, "/test-game/plexoFB/winXinPay.do", "/test-manager/pay.do"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sid);
        rig.server.Answer(c.prepay, {{200, kPrepayAnswer}});
        rig.server.Answer(c.confirm, {{200, kConfirmed}});
        // The rig is reused, so earlier posts are still recorded; each case looks only at the two
        // added after this point.
        const size_t before = rig.server.Posts().size();
        rig.Buy(c.sid);
        rig.Settle();
        const auto more = rig.server.Posts();
        ASSERT_EQ(more.size(), before + 2);
        EXPECT_EQ(more[before].path, c.prepay);
        EXPECT_EQ(more[before + 1].path, c.confirm);
    }
    EXPECT_EQ(rig.purchases.size(), 3u);
}

// Rows with an empty warning list expect the answer to be ignored: neither a warning nor a
// success.
TEST(WxSdk, WarningsEndEachFlowWithoutSuccess) {
    struct Case {
        const char* name;
        std::function<void(WxRig&)> setUp;
        bool payment;
        std::vector<int> warnings;
        // Shows how far the flow got: 0 ends before any request, 1 after the login or prepay post,
        // 2 after the confirmation.
        size_t posts;
    } cases[] = {
        {"WeChat missing, login", [](WxRig& r) { r.plugin->installed = false; }, false, {1}, 0},
        {"WeChat missing, payment", [](WxRig& r) { r.plugin->installed = false; }, true, {1}, 0},
        {"authorisation cancelled", [](WxRig& r) { r.plugin->authResult = -2; }, false, {2}, 0},
        {"authorisation without a code", [](WxRig& r) { r.plugin->authCode = ""; }, false, {3}, 0},
        {"authorisation of another command", [](WxRig& r) { r.plugin->authType = 2; }, false, {}, 0},
        {"an object for the code, failed",
         [](WxRig& r) {
             // A failed result gives warning 2 even when the code is an object; with a successful
             // result, as in the next row, nothing is reported.
             r.plugin->authCodeIsObject = true;
             r.plugin->authResult = -1;
         },
         false, {2}, 0},
        {"an object for the code", [](WxRig& r) { r.plugin->authCodeIsObject = true; }, false, {}, 0},
        {"login answer without open id",
         [](WxRig& r) { r.server.Answer(kLoginPath, {{200, Envelope(R"({"openid":"","errcode":0})")}}); }, false, {2}, 1},
        {"login answer with an error code",
         [](WxRig& r) { r.server.Answer(kLoginPath, {{200, Envelope(R"({"openid":"o-1","errcode":40029})")}}); }, false,
         {2}, 1},
        {"login answer HTTP 500", [](WxRig& r) { r.server.Answer(kLoginPath, {{500, kLoginAnswer}}); }, false, {2}, 1},
        {"login answer not JSON", [](WxRig& r) { r.server.Answer(kLoginPath, {{200, "<html>"}}); }, false, {2}, 1},
        {"prepay refused",
         [](WxRig& r) { r.server.Answer(kLivePrepay, {{200, Envelope(R"({"STATE":"FAIL","msg":"sold out"})")}}); }, true,
         {4}, 1},
        {"prepay HTTP 503", [](WxRig& r) { r.server.Answer(kLivePrepay, {{503, "busy"}}); }, true, {4}, 1},
        {"prepay answer not JSON", [](WxRig& r) { r.server.Answer(kLivePrepay, {{200, "{\"result\":"}}); }, true, {4}, 1},
        {"payment cancelled", [](WxRig& r) { r.plugin->payResult = -2; }, true, {5}, 1},
        {"payment answer of another command", [](WxRig& r) { r.plugin->payType = 1; }, true, {}, 1},
        {"confirmation status 3", [](WxRig& r) { r.server.Answer(kLiveConfirm, {{200, Envelope(R"({"status":3})")}}); },
         true, {6}, 2},
        {"confirmation without status", [](WxRig& r) { r.server.Answer(kLiveConfirm, {{200, Envelope("{}")}}); }, true,
         {6}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WxRig rig;
        // Must come before the flow starts, because the plug-in answers at once.
        c.setUp(rig);
        c.payment ? rig.Buy() : rig.Login();
        rig.Settle();
        EXPECT_EQ(rig.warnings, c.warnings);
        EXPECT_EQ(rig.server.Posts().size(), c.posts);
        EXPECT_TRUE(rig.logins.empty());
        EXPECT_TRUE(rig.purchases.empty());
    }
}

TEST(WxSdk, PrepayRefusalNamesItsReasonAndStartsNoWeChatPayment) {
    WxRig rig;
    rig.server.Answer(kLivePrepay, {{200, Envelope(R"({"STATE":"FAIL","msg":"sold out"})")}});
    kx::LogCapture log;
    rig.Buy();
    rig.Settle();
    EXPECT_TRUE(log.Contains(kx::LogLevel::Error, "RESERVE_ORDER_FAIL: sold out"));
    EXPECT_EQ(rig.bridge.CountCalls(kx::java::kWxSdkClass, "PayByWX"), 0u);
}

// One confirmation and two reposts make three posts at most. The first two failures each warn with
// 7 and the third with 8; a single listed reply repeats for all three.
TEST(WxSdk, AFailedConfirmationIsRepostedTwice) {
    // An answer with status 200 that does not parse counts as a failure just like HTTP 500.
    const Reply failed{500, "busy"}, unreadable{200, "<html>"};
    struct Case {
        const char* name;
        std::vector<Reply> replies;
        std::vector<int> warnings;
        size_t confirmations;
        std::vector<std::string> purchases;
    } cases[] = {
        {"three failures", {failed}, {7, 7, 8}, 3, {}},
        {"three unreadable answers", {unreadable}, {7, 7, 8}, 3, {}},
        {"a failure, then confirmed", {failed, {200, kConfirmed}}, {7}, 2, {"gem_60/T-1"}},
        {"two failures, then confirmed", {failed, failed, {200, kConfirmed}}, {7, 7}, 3, {"gem_60/T-1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WxRig rig;
        rig.server.Answer(kLiveConfirm, c.replies);
        rig.Buy();
        rig.Settle();
        EXPECT_EQ(rig.warnings, c.warnings);
        size_t confirmations = 0;
        for (const auto& p : rig.server.Posts()) {
            // Skips the prepay post, which goes through the same server.
            if (p.path != kLiveConfirm) continue;
            ++confirmations;
            EXPECT_EQ(p.body, R"({"sid":2001,"code":213,"pay_type":"winxin","uuid":"p-42","out_trade_no":"T-1"})");
        }
        EXPECT_EQ(confirmations, c.confirmations);
        EXPECT_EQ(rig.purchases, c.purchases);
        // The counter stays at 2 after the last failure and is back at 0 once a confirmation
        // succeeds.
        EXPECT_EQ(WxSdk::GetInstance()->repostTimes, c.purchases.empty() ? 2 : 0);
    }
}

TEST(WxSdk, APostWithoutAnswerFailsAfterFifteenSecondsOnTheGameClock) {
    WxRig rig;
    // The third value holds the reply, so only the time-out can end this post.
    rig.server.Answer(kLivePrepay, {{200, kPrepayAnswer, true}});
    kx::LogCapture log;
    rig.Buy();
    // Stepped by hand because Settle would wait in real time for the held transfer. The 29 steps
    // of 0.5 s make 14.5 s, and the one after the loop reaches 15.
    for (int frame = 1; frame < 30; ++frame) rig.engine.Step(0.5);
    EXPECT_TRUE(rig.warnings.empty()) << "14.5 s";
    EXPECT_EQ(kx::WebRequest::InFlightCount(), 1);
    rig.engine.Step(0.5);
    EXPECT_EQ(rig.warnings, std::vector<int>{4});
    // The time-out also ends the transfer, so no request stays in flight.
    EXPECT_EQ(kx::WebRequest::InFlightCount(), 0);
    EXPECT_TRUE(log.Contains(kx::LogLevel::Error, "Post发起网络请求失败：no answer within 15 seconds"));
}

TEST(WxSdk, SettingsAndServerIdsAreCheckedBeforeAnyRequest) {
    {
        // The block ends the rig, with its settings and engine, before the engine without settings
        // is created.
        WxRig rig;
        EXPECT_THROW(rig.Buy(999), kx::KeyNotFoundError);
        rig.Settle();
        EXPECT_TRUE(rig.server.Posts().empty());
        EXPECT_TRUE(rig.warnings.empty());
    }
    kx::Engine bare;  // no WeChat settings
    // Caught by hand rather than with EXPECT_THROW, because the message must name the missing
    // setting.
    try {
        WxSdk::GetInstance();
        ADD_FAILURE() << "no error";
    } catch (const kx::KeyNotFoundError& e) {
        EXPECT_NE(std::string(e.what()).find("wechat_app_id"), std::string::npos) << e.what();
    }
    // A creation that fails on a missing setting must leave no object behind.
    EXPECT_EQ(bare.FindObject("WxSdk"), nullptr);
}

TEST(WxSdk, TheManagerIsRegisteredAndForwardsToTheOneComponent) {
    WxRig rig;
    KXCore::SDK::Platform::WeChatManagerRegister::Register();
    auto manager = KXCore::SDK::Platform::WeChatRegistry::Instance();
    std::vector<int> warnings;
    std::string openId;
    manager->WxLogin(rig.server.Base() + kLoginPath, [&](const std::string& id) { openId = id; },
                     [&](int code) { warnings.push_back(code); });
    rig.Settle();
    // The null callbacks are not reached here: the unknown server id throws before any request.
    EXPECT_THROW(manager->PurchaseGoods("gem_60", {}, nullptr, nullptr, "p-42", 999), kx::KeyNotFoundError);
    EXPECT_EQ(openId, "oQx7Z2LmN4");
    EXPECT_TRUE(warnings.empty());
    EXPECT_NE(rig.engine.FindObject("WxSdk"), nullptr);
    // The one post is the login; the refused purchase added none.
    EXPECT_EQ(rig.server.Posts().size(), 1u);
}

}  // namespace
}  // namespace Skarnel::WxPay
