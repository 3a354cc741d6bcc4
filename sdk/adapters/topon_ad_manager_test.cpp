// The rewarded-ad manager over the recording mediation wrapper, as frame tables: each row is one
// input (a game call, an SDK event raised from a thread of its own, or a frame) and everything
// it caused, in order: events ("ev:"), the request's answer ("cb:"), wrapper calls ("sdk:") and
// log lines ("log:", "warn:", "err:").
#include "sdk/adapters/topon_ad_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/app_settings.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/recording_ad_mediation_sdk.h"
#include "sdk/ad/ad_manager_registry.h"
#include "sdk/adapters/topon_ad_adapter.h"
#include "sdk/main_thread_dispatcher.h"
#include "sdk/testing/sdk_test_support.h"

namespace KXCore::SDK::Ad {
namespace {

using Lines = std::vector<std::string>;

// The key has 32 lowercase hex digits, and each id has its own first letter followed by 13 hex
// digits. The bad-settings test changes one of these traits at a time and expects a refusal.
constexpr const char* kAppKey = "00112233445566778899aabbccddeeff";
constexpr const char* kAppId = "a0123456789abc";
constexpr const char* kPlacement = "b0123456789abc";

const std::string kInit = std::string("sdk:InitSdk(") + kAppId + ", " + kAppKey + ")";
const std::string kReady = std::string("sdk:HasAdReady(") + kPlacement + ")";
// Holds the user id and channel that Do passes to Init, u1 and 7; change them in both places
// together.
const std::string kLoad = std::string("sdk:LoadVideoAd(") + kPlacement + ", {UserExtraData={\"channel_id\":7}, UserId=u1})";
const std::string kShow = std::string("sdk:ShowAd(") + kPlacement + ")";
// The calls of the adapter's set-up alone. The preload's readiness check and load are left out
// because a manager with the skip card stops before them; rows that do preload append kReady and
// kLoad.
const Lines kInitCalls = {"sdk:InitCustomMap({user_id=u1})", "sdk:SetLogDebug(False)", kInit, "sdk:GetUserLocation()",
                          "sdk:SubscribeEvents()"};

std::string Tagged(const std::string& text) { return "log:TOPON_" + text; }
// In the frame rows this comes after the manager's own lines, because the adapter runs the
// callback first and logs afterwards. A preload that finishes thus gives kCachedLine, then
// kLoadedLine.
const std::string kLoadedLine = Tagged(std::string("Developer onRewardedVideoAdLoaded------") + kPlacement);
const std::string kCachedLine = "log:ToponAdManager_OnRewardAdCached: was Canceled, wait for next show.";
const std::string kWaitLine =
    "log:ToponAdManager_ShowLoading, but not real load ad, it's just wait last loading ad reault...";
// Carries no placement, unlike the loaded and closed lines, so it reads the same for a foreign
// placement.
const std::string kStartLine = Tagged("Developer onRewardedVideoAdPlayStart------");
// The flag is the one in the SDK's close event, not the answer given to the game. The two can
// differ: a reward event followed by an unrewarded close logs False and still answers true.
std::string CloseLine(bool rewarded) {
    return Tagged(std::string("Developer onRewardedVideoAdPlayClosed------") + kPlacement +
                  ", isReward: " + (rewarded ? "True" : "False"));
}

// The first value, 15, is the network firm id. It shows up as text twice: as the platform in the
// show and click events, and as the network name in the paid event.
kx::AdCallbackInfo Info() { return {15, "resp-1", 0.25, "CNY", "CN", "unit-9", "np-3"}; }

// Joins expected lines or rows. The left side is taken by value, so shared constants such as
// kRequest stay unchanged. The right side needs its type spelled out, as in Lines{...}, since T
// cannot be deduced from bare braces.
template <class T>
std::vector<T> operator+(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Row {
    // One of the input names that Do understands; an unknown name fails the test.
    std::string in;
    Lines out;
};

// An engine with the dispatcher, a fresh recording wrapper, the settings, and one trace of
// everything the manager and adapter do.
class ToponAds : public ::testing::Test {
protected:
    // The observer, the sink and the listeners are attached last, after the dispatcher exists and
    // one frame has run, so that nothing from the set-up lands in the trace of the first row.
    ToponAds() {
        ResetSdkForTests();
        kx::AdMediationSdk::Install(sdk);
        engine.settings().Set("ToponAdAdapter.APP_KEY", kAppKey);
        engine.settings().Set("ToponAdAdapter.APP_ID", kAppId);
        engine.settings().Set("ToponAdAdapter.REWARD_AD_ID", kPlacement);
        MainThreadDispatcher::CreateOrGet();
        engine.Step(0.1);
        sdk->SetCallObserver([this](const std::string& line) { Add("sdk:" + line); });
        kx::Log::AddSink(sink);
        Listen();
    }
    ~ToponAds() override {
        kx::Log::RemoveSink(sink);
        ResetSdkForTests();
    }

    class TraceSink : public kx::LogSink {
    public:
        explicit TraceSink(ToponAds& test) : m_test(test) {}
        void Write(const kx::LogEntry& e) override {
            // Indexed by the number of the log level, so the order must match the enum:
            // information, warning, error.
            static const char* prefix[] = {"log:", "warn:", "err:"};
            m_test.Add(prefix[static_cast<int>(e.level)] + e.text);
        }

    private:
        ToponAds& m_test;
    };

    void Add(std::string line) {
        // The lock is needed because some log lines, such as those for initialisation and location
        // answers, are written on the SDK's thread and not on the game thread.
        std::lock_guard lock(mutex);
        trace.push_back(std::move(line));
    }
    Lines Take() {
        std::lock_guard lock(mutex);
        Lines out;
        // Swapping hands over the lines and empties the trace in one step under the lock, so each
        // row sees only what it caused itself.
        out.swap(trace);
        return out;
    }

    // Points are printed as numbers: Revival appears as 3 in the rows, and 0 appears where no
    // request has been made yet.
    static std::string N(AdPoint p) { return std::to_string(static_cast<int>(p)); }
    void Listen() {
        using B = AdManagerBase;
        B::OnShowRewardAdEvent->AddListener([this] { Add("ev:OnShowRewardAdEvent"); });
        B::OnShowRewardAdNextEvent->AddListener([this](AdPoint p) { Add("ev:OnShowRewardAdNextEvent(" + N(p) + ")"); });
        B::OnSkipRewardAdEvent->AddListener([this] { Add("ev:OnSkipRewardAdEvent"); });
        B::OnRewardAdShowEvent->AddListener([this](AdPoint p, const std::string& platform, const std::string& id) {
            Add("ev:OnRewardAdShowEvent(" + N(p) + ", " + platform + ", " + id + ")");
        });
        B::OnRewardAdClickEvent->AddListener([this](const std::string& platform, const std::string& id) {
            Add("ev:OnRewardAdClickEvent(" + platform + ", " + id + ")");
        });
        B::OnRewardAdCloseEvent->AddListener([this] { Add("ev:OnRewardAdCloseEvent"); });
        B::OnDummyAdShowRewardAdEvent->AddListener([this] { Add("ev:OnDummyAdShowRewardAdEvent"); });
        B::ShowLoadingEvent->AddListener([this](int style, std::function<void()> cancelAction) {
            Add("ev:ShowLoadingEvent(" + std::to_string(style) + ")");
            // Kept for the "cancel" input and replaced by the next ShowLoadingEvent. It is not
            // cleared after use, so a test can press cancel twice. Until the first indicator it is
            // empty, and calling it then would throw.
            cancel = std::move(cancelAction);
        });
        B::HideLoadingEvent->AddListener([this] { Add("ev:HideLoadingEvent"); });
        B::ShowTipsTextEvent->AddListener([this](const std::string& key) { Add("ev:ShowTipsTextEvent(" + key + ")"); });
        B::OnPlayRewardAdEvent->AddListener([this] { Add("ev:OnPlayRewardAdEvent"); });
        B::OnRewardAdErrorEvent->AddListener([this](AdPoint p, const std::string& code, const std::string& msg) {
            Add("ev:OnRewardAdErrorEvent(" + N(p) + ", " + code + ", " + msg + ")");
        });
        B::OnHandleRewardEvent->AddListener([this](AdPoint p, bool granted) {
            Add("ev:OnHandleRewardEvent(" + N(p) + ", " + (granted ? "true" : "false") + ")");
        });
        B::OnSendPaidEvent->AddListener([this](const PaidValue& v) {
            // The manager leaves adFormat unset, which is why the expected line ends with an empty
            // last field, "np-3, )".
            Add(kx::Format("ev:OnSendPaidEvent({0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8})", v.adPoint, v.responseId,
                           v.currency, v.adval, v.country, v.adUnitId, v.networkName, v.networkPlacement, v.adFormat));
        });
    }

    // Runs `raise` on a thread of its own, as the SDK would, and waits for it.
    void FromSdkThread(const std::function<void()>& raise) { std::thread(raise).join(); }

    // Performs one named input. Game calls, cancel and frames run on the calling thread, while
    // names found in the table below run on a thread of their own. An ad event therefore shows its
    // effects only in a later "frame" row.
    void Do(const std::string& in) {
        const kx::AdEventArgs ad{kPlacement, Info()};
        const kx::AdEventArgs bare{kPlacement, std::nullopt};
        if (in == "init") return manager->Init(false, "u1", 7);
        if (in == "init skip") return manager->Init(true, "u1", 7);
        if (in == "show") {
            return manager->ShowRewardAd(AdPoint::Revival, [this](bool granted) {
                // Combined with the earlier result, so a single answer on the wrong thread stays
                // visible until Run checks it at the end.
                answeredOnGameThread = answeredOnGameThread && std::this_thread::get_id() == gameThread;
                Add(granted ? "cb:true" : "cb:false");
            });
        }
        if (in == "cancel") return cancel();
        if (in == "frame") return engine.Step(0.1);
        if (in == "gdpr unknown") return sdk->SetGdprLevel(kx::AdMediationSdk::kGdprLevelUnknown);
        // Built anew for each call, because the lambdas refer to this call's ad and bare. The
        // answers to initialisation and location are wrapped in EXPECT_TRUE, so a row that answers
        // when the wrapper refuses it fails.
        const std::map<std::string, std::function<void()>> sdkEvents = {
            {"sdk load", [&] { sdk->RaiseLoaded(ad); }},
            {"sdk load fail", [&] { sdk->RaiseLoadFailed({kPlacement, "2001", "no fill"}); }},
            {"sdk start", [&] { sdk->RaiseVideoStart(ad); }},
            {"sdk start bare", [&] { sdk->RaiseVideoStart(bare); }},
            {"sdk end", [&] { sdk->RaiseVideoEnd(ad); }},
            {"sdk play fail", [&] { sdk->RaiseVideoFailed({kPlacement, "3001", "decoder"}); }},
            {"sdk click", [&] { sdk->RaiseClick(ad); }},
            {"sdk click bare", [&] { sdk->RaiseClick(bare); }},
            {"sdk reward", [&] { sdk->RaiseReward(ad); }},
            {"sdk reward bare", [&] { sdk->RaiseReward(bare); }},
            {"sdk close", [&] { sdk->RaiseClose({kPlacement, Info(), false}); }},
            {"sdk close rewarded", [&] { sdk->RaiseClose({kPlacement, Info(), true}); }},
            {"sdk init ok", [&] { EXPECT_TRUE(sdk->AnswerInitSuccess()); }},
            {"sdk init fail", [&] { EXPECT_TRUE(sdk->AnswerInitFailure("network down")); }},
            {"sdk location eu", [&] { EXPECT_TRUE(sdk->AnswerLocation(kx::AdMediationSdk::kUserLocationInEU)); }},
            {"sdk location other", [&] { EXPECT_TRUE(sdk->AnswerLocation(0)); }},
        };
        auto it = sdkEvents.find(in);
        // An ASSERT leaves only this function. Run goes on and compares the row's output as well,
        // so a misspelt input may be followed by further mismatches.
        ASSERT_NE(it, sdkEvents.end()) << "unknown input " << in;
        FromSdkThread(it->second);
    }

    void Run(const std::vector<Row>& rows) {
        // Drops whatever was traced before the table starts, so the first row is judged on its own
        // output.
        Take();
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i) + ": " + rows[i].in);
            Do(rows[i].in);
            EXPECT_EQ(Take(), rows[i].out);
        }
        // The thread is checked over the whole journal once the rows are done, so calls are
        // covered even where the row's text alone could not show a wrong thread.
        for (const auto& call : sdk->Journal()) EXPECT_EQ(call.thread, gameThread) << call.line << " off the game thread";
        EXPECT_TRUE(answeredOnGameThread);
    }

    kx::Engine engine;
    std::shared_ptr<kx::RecordingAdMediationSdk> sdk = std::make_shared<kx::RecordingAdMediationSdk>();
    // Has to be owned by a shared_ptr: the cancel action is built from weak_from_this, and without
    // an owner it would do nothing.
    std::shared_ptr<ToponAdManager> manager = std::make_shared<ToponAdManager>();
    // Only stores the reference to the fixture. It is registered in the constructor's body, when
    // the trace and its mutex exist, and removed in the destructor's body, before they go.
    std::shared_ptr<TraceSink> sink = std::make_shared<TraceSink>(*this);
    std::mutex mutex;
    Lines trace;
    std::function<void()> cancel;
    // The fixture is built on the thread that runs the test and steps the engine, so this id
    // stands for the game thread in every check.
    const std::thread::id gameThread = std::this_thread::get_id();
    bool answeredOnGameThread = true;
};

// The events raised for each request, with or without the skip card and even before Init. The 3 is
// Revival, the point used by the "show" input.
const Lines kRequest = {"ev:OnShowRewardAdEvent", "ev:OnShowRewardAdNextEvent(3)"};
// Readiness is asked twice: PlayRewardAd asks before raising its event, and the adapter asks again
// before the show call. A request that finds an ad ready has one more check in front, made by
// LoadRewardAd, so its row holds three.
const Lines kPlay = {kReady, "ev:OnPlayRewardAdEvent", kReady, kShow};
// Ends with an ad loaded and isLoading cleared, the starting point for tests of a request that
// plays at once. It is built from the constants above, which are initialised in the order they are
// defined, so it must stay below them.
const std::vector<Row> kPreloaded = {
    {"init", kInitCalls + Lines{kReady, kLoad}},
    {"sdk load", {}},
    {"frame", {kCachedLine, kLoadedLine}},
};

// Follows a whole round. The reward event sends the paid values and records the confirmation, and
// the close then answers true. The load after the answer has no readiness check before it, because
// a preload after a close skips it. The empty last frame shows that nothing was left in the queue.
TEST_F(ToponAds, ARequestWithAnAdReadyPlaysAndTheCloseAnswersWithTheConfirmation) {
    Run(kPreloaded + std::vector<Row>{
        {"show", kRequest + Lines{kReady, "ev:ShowLoadingEvent(3)"} + kPlay},
        {"sdk start", {}},
        {"frame", {"ev:OnRewardAdShowEvent(3, 15, " + std::string(kPlacement) + ")", kStartLine}},
        {"sdk reward", {}},
        {"sdk end", {}},
        {"sdk close rewarded", {}},
        {"frame",
         {"ev:OnSendPaidEvent(3, resp-1, CNY, 0.25, CN, unit-9, 15, np-3, )",
          "log:TopOnAdManager_OnRewardAdVerify... rewardVerify: True",
          Tagged(std::string("Developer onReward------") + kPlacement),
          Tagged(std::string("Developer onRewardedVideoAdPlayEnd------") + kPlacement), "ev:OnRewardAdCloseEvent",
          "log:ToponAdManager_HideLoading...", "ev:HideLoadingEvent", "ev:OnHandleRewardEvent(3, true)", "cb:true",
          kLoad, CloseLine(true)}},
        {"frame", {}},
    });
}

// The "show" row holds no SDK call, since the running preload serves the request; the ad plays in
// the frame that delivers the load. The bare events carry no callback information, so the platform
// falls back to top_on. No reward event arrives, so the close answers false.
TEST_F(ToponAds, ARequestDuringThePreloadWaitsAndPlaysWhenItLoads) {
    Run({
        {"init", kInitCalls + Lines{kReady, kLoad}},
        {"show", kRequest + Lines{"ev:ShowLoadingEvent(3)", kWaitLine}},
        {"sdk load", {}},
        {"frame", kPlay + Lines{kLoadedLine}},
        {"sdk start bare", {}},
        {"sdk click bare", {}},
        {"sdk close", {}},
        {"frame",
         {"ev:OnRewardAdShowEvent(3, top_on, " + std::string(kPlacement) + ")", kStartLine,
          "ev:OnRewardAdClickEvent(top_on, " + std::string(kPlacement) + ")",
          Tagged(std::string("Developer onRewardVideoAdPlayClicked------") + kPlacement), "ev:OnRewardAdCloseEvent",
          "log:ToponAdManager_HideLoading...", "ev:HideLoadingEvent", "ev:OnHandleRewardEvent(3, false)", "cb:false",
          kLoad, CloseLine(false)}},
    });
}

// After the cancel the request is no longer open, so the late load is only cached. The load also
// clears isLoading, and so the next request finds the ad ready and plays it without loading again.
TEST_F(ToponAds, CancellingTheWaitAnswersFalseAndTheLateAdStaysLoaded) {
    Run({
        {"init", kInitCalls + Lines{kReady, kLoad}},
        {"show", kRequest + Lines{"ev:ShowLoadingEvent(3)", kWaitLine}},
        {"cancel", {"cb:false"}},
        {"sdk load", {}},
        {"frame", {kCachedLine, kLoadedLine}},
        {"cancel", {"cb:false"}},  // the indicator's action stays a cancel, as the base's
        {"show", kRequest + Lines{kReady, "ev:ShowLoadingEvent(3)"} + kPlay},
    });
}

// Neither failure raises a tip or an answer, and the empty frame shows that no new load is started
// by itself. The request finds no ad ready, so it raises the indicator before it asks for a load,
// and only the cancel answers it.
TEST_F(ToponAds, AFailedLoadLeavesTheRequestOpenUntilCancelled) {
    Run({
        {"init", kInitCalls + Lines{kReady, kLoad}},
        {"sdk load fail", {}},
        {"frame", {Tagged("Developer onRewardedVideoAdLoadFail------:code2001--message:no fill")}},
        {"show", kRequest + Lines{kReady, "log:ToponAdManager_ShowLoading...", "ev:ShowLoadingEvent(3)", kWaitLine, kLoad}},
        {"sdk load fail", {}},
        {"frame", {Tagged("Developer onRewardedVideoAdLoadFail------:code2001--message:no fill")}},
        {"frame", {}},
        {"cancel", {"cb:false"}},
    });
}

// The indicator is hidden before the answer, and the tip comes after it. The failure starts no
// load; that happens at the close, which raises no OnHandleRewardEvent because the request is
// already answered.
TEST_F(ToponAds, AVideoFailureAnswersFalseOnceWithTheTip) {
    Run(kPreloaded + std::vector<Row>{
        {"show", kRequest + Lines{kReady, "ev:ShowLoadingEvent(3)"} + kPlay},
        {"sdk play fail", {}},
        {"frame",
         {"ev:OnRewardAdErrorEvent(3, 3001, decoder)", "ev:HideLoadingEvent", "cb:false", "ev:ShowTipsTextEvent(no_ad)",
          Tagged("Developer onRewardedVideoAdPlayFail------code:3001---message:decoder")}},
        // The close that follows a failure does not answer the request a second time.
        {"sdk close", {}},
        {"frame",
         {"ev:OnRewardAdCloseEvent", "log:ToponAdManager_HideLoading...", "ev:HideLoadingEvent", kLoad,
          CloseLine(false)}},
    });
}

// Only the reward event decides the answer. The close here says unrewarded, as its log line shows,
// and the request is still answered true; the missing information costs only the paid event.
TEST_F(ToponAds, AConfirmationWithoutCallbackInformationRewardsWithoutRevenue) {
    Run(kPreloaded + std::vector<Row>{
        {"show", kRequest + Lines{kReady, "ev:ShowLoadingEvent(3)"} + kPlay},
        {"sdk reward bare", {}},
        {"sdk close", {}},
        {"frame",
         {"log:TopOnAdManager_OnRewardAdVerify... rewardVerify: True",
          Tagged(std::string("Developer onReward------") + kPlacement), "ev:OnRewardAdCloseEvent",
          "log:ToponAdManager_HideLoading...", "ev:HideLoadingEvent", "ev:OnHandleRewardEvent(3, true)", "cb:true",
          kLoad, CloseLine(false)}},
    });
}

// Events for a placement other than the adapter's own pass on the id they carry.
TEST_F(ToponAds, AnEventForAnotherPlacementKeepsItsId) {
    const std::string other = "b9999999999999";
    const kx::AdEventArgs ad{other, Info()};
    const kx::AdEventArgs bare{other, std::nullopt};
    Do("init");
    Take();
    FromSdkThread([&] {
        sdk->RaiseLoaded(ad);
        sdk->RaiseVideoStart(bare);
        sdk->RaiseClick(ad);
        sdk->RaiseVideoEnd(ad);
        sdk->RaiseReward(bare);
        sdk->RaiseClose({other, std::nullopt, true});
    });
    Do("frame");
    EXPECT_EQ(Take(), (Lines{kCachedLine, Tagged("Developer onRewardedVideoAdLoaded------" + other),
                             "ev:OnRewardAdShowEvent(0, top_on, " + other + ")", kStartLine,
                             "ev:OnRewardAdClickEvent(15, " + other + ")",
                             Tagged("Developer onRewardVideoAdPlayClicked------" + other),
                             Tagged("Developer onRewardedVideoAdPlayEnd------" + other),
                             "log:TopOnAdManager_OnRewardAdVerify... rewardVerify: True",
                             Tagged("Developer onReward------" + other), "ev:OnRewardAdCloseEvent",
                             "log:ToponAdManager_HideLoading...", "ev:HideLoadingEvent", kLoad,
                             Tagged("Developer onRewardedVideoAdPlayClosed------" + other + ", isReward: True")}));
}

// A network firm id too wide for the adapter's compact event record takes the whole road and
// arrives unchanged; one that fits arrives the same either way.
TEST_F(ToponAds, EveryNetworkFirmIdArrivesUnchanged) {
    Do("init");
    Take();
    const std::string own = kPlacement;
    // -32768 and 32767 are the two ends of the signed 16-bit range, 70000 and -40000 lie outside
    // it, and 8 is an ordinary value. A narrowing on the way would change 70000 into 4464.
    for (int firm : {70000, -40000, -32768, 32767, 8}) {
        SCOPED_TRACE(firm);
        kx::AdCallbackInfo info = Info();
        info.networkFirmId = firm;
        FromSdkThread([&] {
            sdk->RaiseVideoStart({own, info});
            sdk->RaiseClick({own, info});
        });
        Do("frame");
        const std::string id = std::to_string(firm);
        EXPECT_EQ(Take(), (Lines{"ev:OnRewardAdShowEvent(0, " + id + ", " + own + ")", kStartLine,
                                 "ev:OnRewardAdClickEvent(" + id + ", " + own + ")",
                                 Tagged("Developer onRewardVideoAdPlayClicked------" + own)}));
    }
}

// Failure and revenue texts reach the game thread unchanged, whether they travel packed behind
// their task or, too long for that (over 65,535 characters, or 16 KiB in all), whole.
TEST_F(ToponAds, EventTextsArriveUnchangedPackedOrWhole) {
    using Failure = std::pair<std::string, std::string>;
    // Gathers the fields into a tuple so that they can be compared with ==. The tuple holds
    // copies, so the collected rewards stay valid after the callback's argument is gone.
    auto fields = [](const kx::AdCallbackInfo& i) {
        return std::tuple(i.networkFirmId, i.id, i.publisherRevenue, i.currency, i.country, i.adUnitId,
                          i.networkPlacementId);
    };
    // Chosen around the two limits: 70,000 characters exceed the limit for one text, while 9,000
    // fit alone but make 18,000 when two travel together, over the 16,384 of 16 KiB. A code of
    // four characters with one big text, 9,004 in all, stays under both.
    const std::string wide(70000, 'w'), big(9000, 'b');
    const std::vector<Failure> failures = {{"2001", "no fill"}, {"", ""}, {wide, "m"}, {big, big}, {"4001", big}};
    const std::vector<kx::AdCallbackInfo> infos = {
        Info(), {8, "", 0, "", "", "", ""}, {66, wide, 1.5, "USD", "US", "u", "p"}, {28, big, 2, big, "", "", "x"}};
    // Used without the manager, whose handlers would not show the texts of a load failure or keep
    // the raw reward fields.
    ToponAdAdapter adapter;
    adapter.Init("u1", 7);
    std::vector<Failure> playFailures;
    std::vector<decltype(fields(Info()))> rewards;
    int loadFailures = 0;
    // This callback receives no code or message, so load failures can only be counted.
    adapter.AdLoadFail = [&] { ++loadFailures; };
    adapter.AdPlayFail = [&](const std::string& code, const std::string& message) { playFailures.emplace_back(code, message); };
    adapter.AdOnReward = [&](const kx::AdEventArgs& e) {
        EXPECT_EQ(e.placementId, kPlacement);
        // Leaves only this callback when it fails. The missing entry is then caught by the size
        // check below, which must stop the test before rewards is indexed.
        ASSERT_TRUE(e.callbackInfo);
        rewards.push_back(fields(*e.callbackInfo));
    };
    FromSdkThread([&] {
        for (const auto& [code, message] : failures) {
            sdk->RaiseVideoFailed({kPlacement, code, message});
            sdk->RaiseLoadFailed({kPlacement, code, message});
        }
        for (const auto& info : infos) sdk->RaiseReward({kPlacement, info});
    });
    Do("frame");
    EXPECT_EQ(playFailures, failures);
    EXPECT_EQ(loadFailures, static_cast<int>(failures.size()));
    ASSERT_EQ(rewards.size(), infos.size());
    for (size_t i = 0; i < infos.size(); ++i) EXPECT_EQ(rewards[i], fields(infos[i])) << i;
}

// The adapter is set up in full even with the card, but the preload stops at isSkip, so no
// readiness check or load follows. The request is answered before OnSkipRewardAdEvent is raised.
TEST_F(ToponAds, TheSkipCardAnswersTrueWithoutAnySdkCall) {
    Run({
        {"init skip", kInitCalls},
        {"show", kRequest + Lines{"cb:true", "ev:OnSkipRewardAdEvent"}},
        {"frame", {}},
    });
}

// Init stores the card before it looks for an adapter, so the second call takes effect although it
// returns early. The row shows the warning and no SDK call.
TEST_F(ToponAds, ASecondInitWarnsAndOnlySetsTheSkipCard) {
    Run({
        {"init", kInitCalls + Lines{kReady, kLoad}},
        {"init skip", {"warn:ToponAdManager_Init: already initialised, only the skip card was updated."}},
        {"show", kRequest + Lines{"cb:true", "ev:OnSkipRewardAdEvent"}},
        // The answered request does not make the preloaded ad play; one subscription, one event.
        {"sdk load", {}},
        {"frame", {kCachedLine, kLoadedLine}},
    });
    EXPECT_EQ(sdk->Subscriptions().size(), 1u);
}

// The base's request events are still raised; the missing adapter is noticed only in LoadRewardAd,
// which answers at once, so the caller is not left waiting.
TEST_F(ToponAds, ARequestBeforeInitIsAnsweredFalse) {
    Run({{"show", kRequest + Lines{"warn:ToponAdManager_ShowRewardAd before Init: answered false.", "cb:false"}}});
}

// The SDK's initialisation and location answers arrive on its own threads: they log there, and
// every SDK call they lead to runs on the game thread, on the next frame.
TEST_F(ToponAds, InitialisationAnswersCallTheSdkFromTheGameThread) {
    // A retry repeats the initialisation and the location request, but neither the custom map nor
    // the subscription, so events do not arrive twice. It also switches the debug log on, where
    // the first attempt switches it off.
    const Lines retry = {kInit, "sdk:SetLogDebug(True)", "sdk:GetUserLocation()"};
    const std::string failLine = Tagged("OnSDKInitFail: Error Message :network down, try to init again...");
    // The first attempt and the two retries each ask for the location, which gives the three
    // location answers in the table something to answer. Outside the EU nothing follows; inside it
    // the level is read, and the consent page is shown only when that level is unknown.
    Run({
        {"init", kInitCalls + Lines{kReady, kLoad}},
        {"sdk init fail", {failLine}},
        {"frame", retry},
        {"sdk init fail", {failLine}},
        {"frame", retry},
        {"sdk init ok", {Tagged("OnSDKInitSuccess")}},
        {"frame", {}},
        {"sdk location other", {Tagged("Developer callback didGetUserLocation(): 0")}},
        {"frame", {}},
        {"sdk location eu", {Tagged("Developer callback didGetUserLocation(): 1")}},
        {"frame", {"sdk:GetGdprLevel()"}},
        {"gdpr unknown", {}},
        {"sdk location eu", {Tagged("Developer callback didGetUserLocation(): 1")}},
        {"frame", {"sdk:GetGdprLevel()", "sdk:ShowGdprAuth()"}},
    });
    EXPECT_EQ(sdk->waitingInitListeners(), 0u);
}

TEST_F(ToponAds, AnswersAfterTheAdapterIsGoneAreDropped) {
    Do("init");
    // Drops the fixture's only reference to the manager, and with it the adapter. The load then
    // has no effect, and the failed initialisation still logs on its own thread, but the next
    // frame makes no retry.
    manager.reset();
    Take();
    Do("sdk load");
    Do("sdk init fail");
    Do("frame");
    EXPECT_EQ(Take(), (Lines{Tagged("OnSDKInitFail: Error Message :network down, try to init again...")}));
}

TEST_F(ToponAds, BadSettingsFailBeforeAnySdkCallAndInitMayBeRetried) {
    // Besides the missing key, the rows break one trait each: upper-case digits, the wrong first
    // letter, one character too few, and a g where a hex digit belongs.
    struct Case {
        const char* key;
        const char* value;  // nullptr: missing
    } cases[] = {
        {"ToponAdAdapter.APP_KEY", nullptr},
        {"ToponAdAdapter.APP_KEY", "00112233445566778899AABBCCDDEEFF"},
        {"ToponAdAdapter.APP_ID", "b0123456789abc"},
        {"ToponAdAdapter.APP_ID", "a0123456789ab"},
        {"ToponAdAdapter.REWARD_AD_ID", "b0123456789abg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + (c.value ? c.value : "missing"));
        // A full copy, put back at the end of each round, so one bad value cannot hide the next.
        kx::AppSettings settings = engine.settings();
        if (c.value) {
            engine.settings().Set(c.key, c.value);
        } else {
            // The missing key is made by starting from empty settings and copying back the other
            // two. The list names those two outright, so a missing case for another key needs a
            // different list.
            engine.settings() = kx::AppSettings();
            for (const char* k : {"ToponAdAdapter.APP_ID", "ToponAdAdapter.REWARD_AD_ID"}) engine.settings().Set(k, *settings.Get(k));
        }
        try {
            manager->Init(false, "u1", 7);
            ADD_FAILURE() << "no error";
        } catch (const kx::KeyNotFoundError& e) {
            // The kind of error must fit the case: a missing setting gives KeyNotFoundError, a
            // malformed one InvalidArgumentError.
            EXPECT_EQ(c.value, nullptr);
            EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
        } catch (const kx::InvalidArgumentError& e) {
            EXPECT_NE(c.value, nullptr);
            EXPECT_EQ(std::string(e.what()), std::string("The setting \"") + c.key + "\" is not of the SDK's form");
        }
        EXPECT_TRUE(sdk->Journal().empty());
        engine.settings() = settings;
    }
    Take();
    // The same manager that failed in every round above now initialises as if for the first time.
    Do("init");
    EXPECT_EQ(Take(), (kInitCalls + Lines{kReady, kLoad}));
}

TEST_F(ToponAds, RegistersAtPriority100) {
    AdManagerRegister_Topon::Register();
    EXPECT_TRUE(AdManagerRegistry::IsRegistered());
    EXPECT_TRUE(std::dynamic_pointer_cast<ToponAdManager>(AdManagerRegistry::Instance()));
    EXPECT_EQ(Take(), (Lines{"log:[AdManagerRegistry] 注册广告实现：ToponAdManager，优先级：100"}));
    // An equal priority does not replace the first registration: the second manager at 100 is
    // ignored and logged.
    AdManagerRegistry::Register(std::make_shared<ToponAdManager>(), 100);
    EXPECT_EQ(Take(), (Lines{"log:[AdManagerRegistry] 已注册优先级更高的广告实现，忽略：ToponAdManager"}));
}

// Events of every kind and the initialisation answers come from many SDK threads at once while
// the game thread steps frames: each callback runs once, on the game thread, and every SDK call
// is made there.
TEST_F(ToponAds, ConcurrentSdkThreads) {
    constexpr int kEach = 200;
    constexpr int kKinds = 8;
    auto adapter = std::make_shared<ToponAdAdapter>();
    adapter->Init("u1", 7);
    // Plain integers suffice because the callbacks are expected on the game thread alone, which is
    // also the thread that reads them; count records any call from elsewhere.
    std::vector<int> ran(kKinds, 0);
    bool onGameThread = true;
    auto count = [&](int kind) {
        onGameThread = onGameThread && std::this_thread::get_id() == gameThread;
        ++ran[kind];
    };
    adapter->AdLoaded = [&] { count(0); };
    adapter->AdLoadFail = [&] { count(1); };
    adapter->AdShow = [&](const std::string&, const std::string&) { count(2); };
    adapter->AdComplete = [&] { count(3); };
    adapter->AdPlayFail = [&](const std::string&, const std::string&) { count(4); };
    adapter->AdClicked = [&](const std::string&, const std::string&) { count(5); };
    adapter->AdOnReward = [&](const kx::AdEventArgs&) { count(6); };
    adapter->AdClose = [&] { count(7); };

    const kx::AdEventArgs ad{kPlacement, Info()};
    const kx::AdErrorEventArgs error{kPlacement, "1", "e"};
    const std::vector<std::function<void()>> raise = {
        [&] { sdk->RaiseLoaded(ad); },      [&] { sdk->RaiseLoadFailed(error); },
        [&] { sdk->RaiseVideoStart(ad); },  [&] { sdk->RaiseVideoEnd(ad); },
        [&] { sdk->RaiseVideoFailed(error); }, [&] { sdk->RaiseClick(ad); },
        [&] { sdk->RaiseReward(ad); },      [&] { sdk->RaiseClose({kPlacement, std::nullopt, true}); },
    };
    std::vector<std::thread> threads;
    // The thread takes its own copy of kind, since the loop may have moved on by the time it
    // starts. Together the eight threads raise 1,600 events.
    for (int kind = 0; kind < kKinds; ++kind)
        threads.emplace_back([&, kind] {
            for (int i = 0; i < kEach; ++i) raise[kind]();
        });
    threads.emplace_back([&] { sdk->AnswerInitFailure("busy"); });
    threads.emplace_back([&] { sdk->AnswerLocation(kx::AdMediationSdk::kUserLocationInEU); });
    auto done = [&] {
        for (int n : ran)
            if (n < kEach) return false;
        return sdk->waitingInitListeners() == 1;  // the retry has been made
    };
    // The limit on frames turns a lost callback into a failed comparison below instead of a test
    // that never ends.
    for (int frame = 0; frame < 1000000 && !done(); ++frame) engine.Step(0.01);
    for (auto& t : threads) t.join();
    // Runs whatever was queued after the loop had ended, including a retry whose failure came
    // late.
    engine.Step(0.01);
    // Exact counts, so a callback that runs twice fails the test just as a lost one does.
    EXPECT_EQ(ran, (std::vector<int>(kKinds, kEach)));
    EXPECT_TRUE(onGameThread);
    EXPECT_EQ(sdk->waitingInitListeners(), 1u) << "the failed attempt was made again";
    // The location was asked for by the first attempt and by the retry, and one answer was given,
    // so one listener is left.
    EXPECT_EQ(sdk->waitingLocationListeners(), 1u);

    // The manager under the same kind of load: a request, then the ad's events all at once.
    manager->Init(false, "u1", 7);
    int answers = 0;
    manager->ShowRewardAd(AdPoint::FreeEnergy, [&](bool) {
        onGameThread = onGameThread && std::this_thread::get_id() == gameThread;
        ++answers;
    });
    std::vector<std::thread> events;
    // One load, start and reward, two closes and a play failure, each on its own thread. Their
    // order is open, so whichever close or failure is handled first gives the answer. Its value
    // can differ from run to run, and only the number of answers is checked.
    for (auto kind : {0, 2, 6, 7, 7, 4}) events.emplace_back(raise[kind]);
    for (int frame = 0; frame < 1000000 && answers == 0; ++frame) engine.Step(0.01);
    for (auto& t : events) t.join();
    // Further frames after the joins give the remaining close or failure events the chance to
    // answer again, which the count of 1 would reveal.
    engine.Step(0.01);
    engine.Step(0.01);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(onGameThread);
    for (const auto& call : sdk->Journal()) EXPECT_EQ(call.thread, gameThread) << call.line;
}

}  // namespace
}  // namespace KXCore::SDK::Ad
