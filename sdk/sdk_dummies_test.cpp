// Every member of the do-nothing implementations: the line it writes, what it answers and which
// callbacks it calls (and whether before its line).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/log.h"
#include "sdk/analytics/apps_flyer.h"
#include "sdk/analytics/dou_yin_app_log.h"
#include "sdk/analytics/facebook.h"
#include "sdk/analytics/firebase.h"
#include "sdk/analytics/gdt_action.h"
#include "sdk/analytics/rangers.h"
#include "sdk/analytics/reyun.h"
#include "sdk/other/oaid.h"
#include "sdk/platform/dou_yin_recover.h"
#include "sdk/platform/tap_tap.h"
#include "sdk/platform/we_chat.h"

namespace KXCore::SDK {
namespace {

using namespace Analytics;
using namespace Platform;
using namespace Other;

// Records each callback call with the number of log lines written before it.
struct Calls {
    // Not owned. It points at the capture of the current loop pass, which has to outlive this
    // object and the callbacks made from it.
    const kx::LogCapture* log;
    std::vector<std::string> list;
    // The suffix shows the order of callback and log line. A dummy that calls back first gives
    // cb(0)@0; if it logged its line first, the same call would be recorded as cb(0)@1 and the row
    // would fail.
    void Add(const std::string& what) { list.push_back(what + "@" + std::to_string(log->Entries().size())); }
    // Makes a callback for a one-string signature. The closure holds a copy of the name but only a
    // pointer to this object, so it must not be called once the Calls object is gone. The dummies
    // do not store callbacks, which is why a local object in the loop is enough.
    auto Text1(std::string name) {
        return [this, name](const std::string& a) { Add(name + "(" + a + ")"); };
    }
    // The same for a one-number signature: Int1("cb") called with 0 records cb(0) plus the line
    // count. Other signatures are written out as lambdas in their rows.
    auto Int1(std::string name) {
        return [this, name](int a) { Add(name + "(" + std::to_string(a) + ")"); };
    }
};

// Lower case, for answers only. The flags inside expected log lines read True and False because
// the dummies write them that way, so the two spellings must not be unified.
std::string B(bool v) { return v ? "true" : "false"; }
// Answer of rows whose member returns nothing. Rows for string getters put quotes around the
// result, so a getter that returns an empty string is expected as '' and stays distinct from this.
constexpr const char* kVoid = "";

// Drives the dummies from one table: a row names a member, calls it and states its answer, its log
// line and its callbacks. The loop at the end runs each row against a fresh log capture and a
// fresh call list, so rows do not see each other's output. A member added to one of the interfaces
// needs a row here, since nothing in the test finds it by itself.
TEST(SdkDummies, EveryMember) {
    struct Row {
        const char* member;
        // Takes Calls as a parameter because the table is built before any Calls object exists;
        // the loop passes in the one for the current row. std::function lets lambdas with
        // different captures share one column.
        std::function<std::string(Calls&)> call;  // returns the answer as text ("" for none)
        // One pointer is enough because no member is expected to write more than one line.
        const char* wantLine;                     // null: no line
        // A std::string, so that the check compares the text and not pointers.
        std::string wantAnswer;
        // Expected callbacks in call order. An empty list is a check too: the WeChat.WxLogin row
        // passes both an ok and a warn callback, and either one being called would fail it.
        std::vector<std::string> wantCalls;
    };
    // The objects are shared by the rows and captured by reference, so they have to be declared
    // before the table and live until the loop has ended.
    DummyDouYinRecover recover;
    DummyTapTap tap;
    DummyWeChat wechat;
    DummyOAID oaid;
    DummyAppsFlyerProxy flyer;
    DummyFacebookProxy facebook;
    DummyFirebaseProxy firebase;
    DummyGDTAction gdt;
    DummyRangers rangers;
    DummyReyun reyun;
    DummyDouYinAppLog appLog;
    // Passed to the rows that take a map. Their expected lines do not contain the key k, which
    // pins that the dummies leave the parameters out: OnEvent with boss and this map logs only
    // event_name:boss.
    const SdkMap params{{"k", 1}};
    // Adapts a lambda that returns nothing to the column type, which wants a string. Without it
    // such rows would each need their own return statement.
    auto v = [](auto f) {
        // Copies f into the closure: the parameter ends when v returns, while the closure is
        // called later from the loop, so a reference would dangle.
        return [f](Calls& c) {
            f(c);
            // Builds a std::string here so that the closure returns an object of the column's type
            // and not a bare pointer.
            return std::string(kVoid);
        };
    };

    // Lines are compared whole, so spacing and punctuation count: Reyun.Register expects no blank
    // after its comma, and AFIAPEvent has no class name in front. Some inputs are picked for their
    // formatting. The timestamp 1700000000123 exceeds the 32-bit maximum 2147483647, so a narrowed
    // value would show; the float 0.1 must print as 0.1 and 6.0 as 6; the id u{0} must keep its
    // braces. Inner callbacks capture c by reference, which is valid because the dummies call back
    // before returning.
    Row rows[] = {
        // IDouYinRecover
        {"DouYinRecover.IsInitialized", [&](Calls&) { return B(recover.IsInitialized()); }, nullptr, "false", {}},
        {"DouYinRecover.Init", v([&](Calls& c) { recover.Init([&c] { c.Add("success"); }, [&c](int, const std::string&) { c.Add("fail"); }); }),
         "DummyDouYinRecover Init", kVoid, {"success@0"}},
        {"DouYinRecover.Login",
         v([&](Calls& c) { recover.Login([&c](int code, const std::string& t) { c.Add("login(" + std::to_string(code) + ",'" + t + "')"); }); }),
         "DummyDouYinRecover Login", kVoid, {"login(0,'')@0"}},
        {"DouYinRecover.ReportGameActive", [&](Calls&) { return B(recover.ReportGameActive()); },
         "DummyDouYinRecover ReportGameActive", "false", {}},
        {"DouYinRecover.ReportUserRegister", [&](Calls&) { return B(recover.ReportUserRegister("u{0}")); },
         "DummyDouYinRecover ReportUserRegister, user_id: u{0}", "false", {}},
        {"DouYinRecover.ReportUserLogin", [&](Calls&) { return B(recover.ReportUserLogin("u", 1700000000123)); },
         "DummyDouYinRecover ReportUserLogin, timestamp: 1700000000123", "false", {}},
        {"DouYinRecover.ReportPay", [&](Calls&) { return B(recover.ReportPay("u", "r", "o", 600, "p", "n", "d")); },
         "DummyDouYinRecover ReportPay, user_id:u, role_id:r, order_id:o, amount:600, product_id:p, product_name:n, product_desc:d",
         "false", {}},
        // ITapTap
        {"TapTap.IsInitialized", [&](Calls&) { return B(tap.IsInitialized()); }, nullptr, "false", {}},
        {"TapTap.IsFetchedProfile", [&](Calls&) { return B(tap.IsFetchedProfile()); }, nullptr, "false", {}},
        {"TapTap.Init", v([&](Calls&) { tap.Init(); }), "DummyTapTap Init", kVoid, {}},
        {"TapTap.Logout", v([&](Calls&) { tap.Logout(); }), "DummyTapTap Logout", kVoid, {}},
        {"TapTap.LoginToPlatformSilent",
         v([&](Calls& c) { tap.LoginToPlatformSilent(c.Int1("cb"), [&c](const std::string&, const std::string&) { c.Add("ok"); }, c.Int1("fail")); }),
         "DummyTapTap LoginToPlatformSilent", kVoid, {"cb(0)@0"}},
        {"TapTap.LoginToPlatform",
         v([&](Calls& c) { tap.LoginToPlatform(c.Int1("cb"), [&c](const std::string&, const std::string&) { c.Add("ok"); }, c.Int1("fail")); }),
         "DummyTapTap LoginToPlatform", kVoid, {"cb(0)@0"}},
        {"TapTap.GetUserName", [&](Calls&) { return "'" + tap.GetUserName() + "'"; }, nullptr, "''", {}},
        {"TapTap.GetOpenId", [&](Calls&) { return "'" + tap.GetOpenId() + "'"; }, nullptr, "''", {}},
        {"TapTap.GetAPPID", [&](Calls&) { return "'" + tap.GetAPPID() + "'"; }, nullptr, "''", {}},
        {"TapTap.CheckIsTapInstalled", [&](Calls&) { return B(tap.CheckIsTapInstalled()); }, nullptr, "false", {}},
        {"TapTap.OpenStore", v([&](Calls&) { tap.OpenStore(); }), "DummyTapTap OpenStore", kVoid, {}},
        {"TapTap.OpenWriteReviewPage", v([&](Calls&) { tap.OpenWriteReviewPage(); }), "DummyTapTap OpenWriteReviewPage", kVoid, {}},
        // IWeChat
        {"WeChat.WxLogin", v([&](Calls& c) { wechat.WxLogin("https://login", c.Text1("ok"), c.Int1("warn")); }),
         "DummyWeChat WxLogin", kVoid, {}},
        {"WeChat.PurchaseGoods",
         v([&](Calls& c) { wechat.PurchaseGoods("gem_6", {1, 2}, [&c](const std::string&, const std::string&) { c.Add("ok"); }, c.Int1("warn"), "p", 3); }),
         "DummyWeChat PurchaseGoods, productId:gem_6", kVoid, {}},
        // IOAID
        {"OAID.GetDeviceIds",
         v([&](Calls& c) { oaid.GetDeviceIds("cert.pem", [&c](const std::string& a, const std::string& b, const std::string& d) { c.Add("ids('" + a + "','" + b + "','" + d + "')"); }); }),
         nullptr, kVoid, {"ids('','','')@0"}},
        {"OAID.GetDeviceIdsByCertStr",
         v([&](Calls& c) { oaid.GetDeviceIdsByCertStr("----", [&c](const std::string& a, const std::string& b, const std::string& d) { c.Add("ids('" + a + "','" + b + "','" + d + "')"); }); }),
         nullptr, kVoid, {"ids('','','')@0"}},
        // IAppsFlyer
        {"AppsFlyer.Init", v([&](Calls&) { flyer.Init("key", "app", true, false, "u"); }), "DummyAppsFlyerProxy Init", kVoid, {}},
        {"AppsFlyer.IsInitialized", [&](Calls&) { return B(flyer.IsInitialized()); }, nullptr, "false", {}},
        {"AppsFlyer.getAppsFlyerId", [&](Calls&) { return "'" + flyer.getAppsFlyerId() + "'"; }, nullptr, "''", {}},
        {"AppsFlyer.AnalyticsCustomEvent", v([&](Calls&) { flyer.AnalyticsCustomEvent("boss"); }),
         "DummyAppsFlyerProxy AnalyticsCustomEvent: eventName: boss", kVoid, {}},
        {"AppsFlyer.AFRegisterEvent", v([&](Calls&) { flyer.AFRegisterEvent(); }), "DummyAppsFlyerProxy AFRegisterEvent", kVoid, {}},
        {"AppsFlyer.AFLoginEvent", v([&](Calls&) { flyer.AFLoginEvent(); }), "DummyAppsFlyerProxy AFLoginEvent", kVoid, {}},
        {"AppsFlyer.AFAdRequestEvent", v([&](Calls&) { flyer.AFAdRequestEvent(); }), "DummyAppsFlyerProxy AFAdRequestEvent", kVoid, {}},
        {"AppsFlyer.AFPlayerLvUpEvent", v([&](Calls&) { flyer.AFPlayerLvUpEvent("12"); }), "DummyAppsFlyerProxy AFPlayerLvUpEvent, Lv:12", kVoid, {}},
        {"AppsFlyer.AFIAPEvent", v([&](Calls&) { flyer.AFIAPEvent("CNY", "6", "gem", "1"); }), "AFIAPEvent CNY 6 gem 1", kVoid, {}},
        // IFacebook
        {"Facebook.Init", v([&](Calls&) { facebook.Init(); }), "DummyFacebookProxy Init", kVoid, {}},
        {"Facebook.IsInitialized", [&](Calls&) { return B(facebook.IsInitialized()); }, nullptr, "false", {}},
        {"Facebook.AnalyticsLogin", v([&](Calls&) { facebook.AnalyticsLogin(); }), "DummyFacebookProxy AnalyticsLogin", kVoid, {}},
        {"Facebook.FacebookIAPEvent", v([&](Calls&) { facebook.FacebookIAPEvent(1.5f, "USD", "gem_6", "gem"); }),
         "DummyFacebookProxy FacebookIAPEvent, logPurchase: 1.5, currency: USD, productId: gem_6, type: gem", kVoid, {}},
        {"Facebook.LogCompletedRegistrationEvent", v([&](Calls&) { facebook.LogCompletedRegistrationEvent("tap"); }),
         "DummyFacebookProxy LogCompletedRegistrationEvent, registrationMethod: tap", kVoid, {}},
        {"Facebook.AnalyticsCustomEvent", v([&](Calls&) { facebook.AnalyticsCustomEvent("boss"); }),
         "DummyFacebookProxy AnalyticsCustomEvent: boss", kVoid, {}},
        // IFirebase
        {"Firebase.Init", v([&](Calls&) { firebase.Init(); }), "DummyFirebaseProxy.Init", kVoid, {}},
        {"Firebase.IsInitialized", [&](Calls&) { return B(firebase.IsInitialized()); }, nullptr, "false", {}},
        {"Firebase.AnalyticsLogin", v([&](Calls&) { firebase.AnalyticsLogin(); }), "DummyFirebaseProxy.AnalyticsLogin", kVoid, {}},
        {"Firebase.AnalyticsInAppPurchase", v([&](Calls&) { firebase.AnalyticsInAppPurchase("gem_6", 0.1f, 6.0f, "CNY", 2.0f); }),
         "DummyFirebaseProxy.AnalyticsInAppPurchase, product_id: gem_6, price: 0.1, value: 6, currency: CNY, quantity: 2", kVoid, {}},
        {"Firebase.AnalyticsCustomEvent", v([&](Calls&) { firebase.AnalyticsCustomEvent("boss"); }),
         "DummyFirebaseProxy.AnalyticsCustomEvent, eventName: boss", kVoid, {}},
        {"Firebase.AnalyticsAROAndTaichi",
         v([&](Calls& c) { firebase.AnalyticsAROAndTaichi("max", "net", "rv", "unit", 0.0125, "USD", 0.5f, [&c](float) { c.Add("troas"); }); }),
         "DummyFirebaseProxy.AnalyticsAROAndTaichi, platform: max, networkName: net, format: rv, unitName: unit, revenue: 0.0125, currency: USD",
         kVoid, {}},
        {"Firebase.GetFirebaseId", v([&](Calls& c) { firebase.GetFirebaseId(c.Text1("id")); }), nullptr, kVoid, {"id()@0"}},
        // IGDTAction
        {"GDTAction.Init", v([&](Calls&) { gdt.Init(); }), "DummyGDTAction Init", kVoid, {}},
        {"GDTAction.SetUserUniqueId", v([&](Calls&) { gdt.SetUserUniqueId("u"); }), "DummyGDTAction SetUserUniqueId, uniqueId: u", kVoid, {}},
        {"GDTAction.setAnidEnable", v([&](Calls&) { gdt.setAnidEnable(true); }), "DummyGDTAction setAnidEnable, enable: True", kVoid, {}},
        {"GDTAction.Start", v([&](Calls&) { gdt.Start(); }), "DummyGDTAction Start", kVoid, {}},
        {"GDTAction.LogAction", v([&](Calls&) { gdt.LogAction("START_APP"); }), "DummyGDTAction LogAction, actionType: START_APP", kVoid, {}},
        {"GDTAction.OnRegister", v([&](Calls&) { gdt.OnRegister("wx", false); }), "DummyGDTAction OnRegister, method: wx, success: False", kVoid, {}},
        {"GDTAction.OnLogin", v([&](Calls&) { gdt.OnLogin("wx", true); }), "DummyGDTAction OnLogin, method: wx, success: True", kVoid, {}},
        {"GDTAction.OnPurchase", v([&](Calls&) { gdt.OnPurchase("gem", "six", "g6", 1, "wx", "CNY", 600, true); }),
         "DummyGDTAction OnPurchase, type:gem, name:six, id:g6, number:1, channel:wx, currency:CNY, value:600, success:True", kVoid, {}},
        {"GDTAction.GetClickID", [&](Calls&) { return "'" + gdt.GetClickID() + "'"; }, nullptr, "''", {}},
        // IRangers
        {"Rangers.IsInitialized", [&](Calls&) { return B(rangers.IsInitialized()); }, nullptr, "false", {}},
        {"Rangers.InitAppLog", v([&](Calls&) { rangers.InitAppLog("1", "tap", true, false, true, false, true); }),
         "DummyRangers InitAppLog, app_id:1, channel:tap, imeiEnable:True, autoTrackEnabled:False, logEnable:True, enablePlay:False, encryptAndCompress:True",
         kVoid, {}},
        {"Rangers.SetUserUniqueID", v([&](Calls&) { rangers.SetUserUniqueID("u"); }), "DummyRangers SetUserUniqueID, user_id:u", kVoid, {}},
        {"Rangers.EventRegister", v([&](Calls&) { rangers.EventRegister("wx", true, "u"); }),
         "DummyRangers EventRegister, method:wx, isSuccess:True, unique_id:u", kVoid, {}},
        {"Rangers.EventPurchase", v([&](Calls&) { rangers.EventPurchase("gem", "six", "g6", 1, "wx", false, 600); }),
         "DummyRangers EventPurchase, content_type:gem, content_name:six, content_id:g6, content_num:1, payment_channel:wx, isSuccess:False, currencyAmount:600",
         kVoid, {}},
        {"Rangers.OnEvent", v([&](Calls&) { rangers.OnEvent("boss", params); }), "DummyRangers OnEvent, event_name:boss", kVoid, {}},
        // IReyun
        {"Reyun.setPrintLog", v([&](Calls&) { reyun.setPrintLog(false); }), "DummyReyun setPrintLog: False", kVoid, {}},
        {"Reyun.PreInit", v([&](Calls&) { reyun.PreInit(); }), "DummyReyun PreInit", kVoid, {}},
        {"Reyun.Init", v([&](Calls&) { reyun.Init("tap", ""); }), "DummyReyun Init, channelId: tap, oaid: ", kVoid, {}},
        {"Reyun.Register", v([&](Calls&) { reyun.Register("u"); }), "DummyReyun Register,user_id: u", kVoid, {}},
        {"Reyun.Login", v([&](Calls&) { reyun.Login("u"); }), "DummyReyun Login,user_id: u", kVoid, {}},
        {"Reyun.IsInitialized", [&](Calls&) { return B(reyun.IsInitialized()); }, nullptr, "false", {}},
        {"Reyun.Setryzf", v([&](Calls&) { reyun.Setryzf("t", "z", "h", 2.25f, params); }),
         "DummyReyun Setryzf, ryTID:t, ryzfType:z, hbType:h, hbAmount:2.25", kVoid, {}},
        {"Reyun.SetTrackAdShow", v([&](Calls&) { reyun.SetTrackAdShow("topon", "ad1", true, params); }),
         "DummyReyun SetTrackAdShow, adPlatform:topon, adId:ad1, playSuccess:True", kVoid, {}},
        {"Reyun.SetTrackAdClick", v([&](Calls&) { reyun.SetTrackAdClick("topon", "ad1", params); }),
         "DummyReyun SetTrackAdClick, adPlatform:topon, adId:ad1", kVoid, {}},
        // IDouYinAppLog
        {"DouYinAppLog.InitAppLog", v([&](Calls&) { appLog.InitAppLog("1", "tap", true, true, true, true, true); }),
         "DummyDouYinAppLog InitAppLog: 1", kVoid, {}},
        {"DouYinAppLog.SetUserUniqueID", v([&](Calls&) { appLog.SetUserUniqueID("u"); }), "DummyDouYinAppLog SetUserUniqueID: u", kVoid, {}},
        {"DouYinAppLog.EventRegister", v([&](Calls&) { appLog.EventRegister("wx", true, "u"); }), "DummyDouYinAppLog EventRegister: wx", kVoid, {}},
        {"DouYinAppLog.EventPurchase", v([&](Calls&) { appLog.EventPurchase("gem", "six", "g6", 1, "wx", true, 600); }),
         "DummyDouYinAppLog EventPurchase, content_type:gem, content_name:six, content_id:g6, content_num:1, payment_channel:wx, is_success:True, currency_amount:600",
         kVoid, {}},
        {"DouYinAppLog.onEvent", v([&](Calls&) { appLog.onEvent("boss", {}); }), "DummyDouYinAppLog onEvent: boss", kVoid, {}},
    };
    // Rows run in table order on the same dummy objects, and a failed expectation does not stop
    // the rows after it.
    for (const auto& row : rows) {
        // Adds the member's name to any failure in this pass; without it, every row would report
        // the same source lines and the failing one could not be told apart.
        SCOPED_TRACE(row.member);
        // Created anew for each row, so that the counts start at 0 and the @0 suffixes hold. It is
        // declared before calls, which keeps a pointer to it and is therefore destroyed first.
        kx::LogCapture log;
        Calls calls{&log, {}};
        // This makes the call under test, so it has to come before the checks on the log and on
        // the recorded callbacks; ahead of it both are still empty.
        EXPECT_EQ(row.call(calls), row.wantAnswer);
        std::vector<std::string> want;
        // A null line leaves the list empty, which turns the two log checks below into a check for
        // silence. The OAID rows rely on this: they expect a callback but no line.
        if (row.wantLine) want.push_back(row.wantLine);
        // Checks text and level together: the right words written as a warning would be missing
        // from this list.
        EXPECT_EQ(log.Lines(kx::LogLevel::Info), want);
        // Counts entries of whatever level, so an extra warning next to the expected Info line is
        // caught here although the check above would pass.
        EXPECT_EQ(log.Entries().size(), want.size());
        // Compares names, arguments, order and number of calls at once; a callback run twice
        // leaves two elements and fails the row.
        EXPECT_EQ(calls.list, row.wantCalls);
    }
}

// Calling an empty std::function throws std::bad_function_call, so a dummy that lost its check
// would end this test with an exception. Only members that call back are of interest here; the
// ones that drop their callbacks cannot fail this way.
TEST(SdkDummies, AbsentCallbacksAreSkipped) {
    kx::LogCapture log;
    // A null pointer converts to an empty std::function, which tests as false in the dummy. The
    // temporary object lasts to the end of the statement, long enough because nothing is called
    // later.
    DummyDouYinRecover().Init(nullptr, nullptr);
    DummyDouYinRecover().Login(nullptr);
    DummyTapTap().LoginToPlatform(nullptr, nullptr, nullptr);
    // The certificate text can be anything, since the dummy does not read it.
    DummyOAID().GetDeviceIds("c", nullptr);
    DummyFirebaseProxy().GetFirebaseId(nullptr);
    // Shows that a missing callback does not suppress the line: Init, Login and LoginToPlatform
    // write one each, GetDeviceIds and GetFirebaseId none, so 1 + 1 + 1 + 0 + 0 = 3.
    EXPECT_EQ(log.Entries().size(), 3u);
}

}  // namespace
}  // namespace KXCore::SDK
