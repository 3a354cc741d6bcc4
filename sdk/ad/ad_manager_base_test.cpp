/*
 * Checks the order of events and answers in a reward request, using DummyAdManager for requests
 * granted at once and OpenManager for requests that stay open. The fixture listens to the static
 * events, and the callbacks write to the same journal, so one comparison proves both what happened
 * and in which order. Numbers in the journal are AdPoint values, such as next(3) for Revival.
 * Events without a fixture listener are observed by listeners the tests add themselves.
 */
#include "sdk/ad/ad_manager_base.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log.h"
#include "sdk/ad/ad_manager_registry.h"
#include "sdk/ad/dummy_ad_manager.h"
#include "sdk/testing/sdk_test_support.h"

namespace KXCore::SDK::Ad {
namespace {

// A manager that records requests and leaves them open; the protected steps are reachable.
class OpenManager : public AdManagerBase {
public:
    using AdManagerBase::CancelRewardAd;
    using AdManagerBase::OnRewardAdClick;
    using AdManagerBase::OnRewardAdClose;
    using AdManagerBase::OnRewardAdShow;
    using AdManagerBase::SkipRewardAd;
    bool canceled() const { return isCanceled; }
    AdPoint point() const { return curPoint; }
};

// Listens to the events a request touches and records everything in one journal.
class AdFlow : public ::testing::Test {
protected:
    AdFlow() {
        ResetSdkForTests();
        // These listeners capture this and sit on process-wide events, so they must not outlive
        // the fixture; the destructor resets for that reason.
        AdManagerBase::OnShowRewardAdEvent->AddListener([this] { Add("show"); });
        AdManagerBase::OnShowRewardAdNextEvent->AddListener(
            [this](AdPoint p) { Add("next(" + std::to_string(static_cast<int>(p)) + ")"); });
        AdManagerBase::OnSkipRewardAdEvent->AddListener([this] { Add("skip"); });
        AdManagerBase::OnDummyAdShowRewardAdEvent->AddListener([this] { Add("dummy"); });
    }
    ~AdFlow() override { ResetSdkForTests(); }

    void Add(const std::string& e) { journal.push_back(e); }
    // The name tells the requests apart in the journal: Callback("a") answered with false adds
    // "a(false)".
    std::function<void(bool)> Callback(const std::string& name) {
        return [this, name](bool granted) { Add(name + "(" + (granted ? "true" : "false") + ")"); };
    }
    using Journal = std::vector<std::string>;
    Journal journal;
    kx::LogCapture log;
};

// In both halves the callback comes before the closing event, because the dummy and the skip path
// each answer first and raise afterwards. Only the last entry, "dummy" or "skip", shows which path
// served the request.
TEST_F(AdFlow, FallbackGrantsAtOnceThroughTheDummyOrTheSkipPath) {
    auto manager = AdManagerRegistry::Instance();
    ASSERT_TRUE(std::dynamic_pointer_cast<DummyAdManager>(manager));
    // Handing out the fallback does not count as a registration.
    EXPECT_FALSE(AdManagerRegistry::IsRegistered());
    manager->Init(false, "u1", 7);
    manager->ShowRewardAd(AdPoint::FreeEnergy, Callback("cb"));
    EXPECT_EQ(journal, (Journal{"show", "next(1)", "cb(true)", "dummy"}));

    journal.clear();
    manager->SetSkipAdCard(true);
    manager->ShowRewardAd(AdPoint::GuardShopRefresh, Callback("cb"));
    EXPECT_EQ(journal, (Journal{"show", "next(30)", "cb(true)", "skip"}));
}

TEST_F(AdFlow, TheSkipCardIsReadOnceBeforeTheRecording) {
    DummyAdManager manager;
    // Handed out while the request is recorded: too late for this request, in time for the next.
    int key = AdManagerBase::OnShowRewardAdNextEvent->AddListener([&](AdPoint) { manager.SetSkipAdCard(true); });
    // The card is read as false before the listener sets it, so this request still ends in "dummy"
    // although the manager holds the card by then.
    manager.ShowRewardAd(AdPoint::Revival, Callback("a"));
    EXPECT_EQ(journal, (Journal{"show", "next(3)", "a(true)", "dummy"}));
    AdManagerBase::OnShowRewardAdNextEvent->RemoveListener(key);

    // Handed out when the request is announced, before the read: the skip path answers.
    journal.clear();
    // The first half left the card set; without clearing it the skip path would be taken even if
    // the new listener came too late.
    manager.SetSkipAdCard(false);
    AdManagerBase::OnShowRewardAdEvent->AddListener([&] { manager.SetSkipAdCard(true); });
    manager.ShowRewardAd(AdPoint::Revival, Callback("b"));
    EXPECT_EQ(journal, (Journal{"show", "next(3)", "b(true)", "skip"}));
}

TEST_F(AdFlow, CancelBeforeAndAfterARequest) {
    OpenManager manager;
    // With no callback stored both calls return early, so there is no answer, no "skip" event and
    // no cancelled flag.
    manager.CancelRewardAd();
    manager.SkipRewardAd();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(manager.canceled());

    manager.ShowRewardAd(AdPoint::DoubleReward, Callback("cb"));
    manager.CancelRewardAd();
    EXPECT_TRUE(manager.canceled());
    // The callback is kept after its answer, so a second cancel calls it again, which gives the
    // two "cb(false)" entries. The next request adds no third one, because the flag of this
    // request already says answered.
    manager.CancelRewardAd();
    EXPECT_EQ(journal, (Journal{"show", "next(28)", "cb(false)", "cb(false)"}));

    journal.clear();
    manager.ShowRewardAd(AdPoint::IdleReward, Callback("next"));
    EXPECT_FALSE(manager.canceled()) << "a new request is not cancelled";
    EXPECT_EQ(manager.point(), AdPoint::IdleReward);
    EXPECT_EQ(journal, (Journal{"show", "next(27)"})) << "the answered request is not answered again";
}

TEST_F(AdFlow, ANewRequestAnswersTheOpenOneFalseOnceBeforeRecording) {
    OpenManager manager;
    manager.ShowRewardAd(AdPoint::FreeEnergy, Callback("a"));
    manager.ShowRewardAd(AdPoint::Revival, Callback("b"));
    // This request stays open without a callback. When d replaces it, IsRequestOpen is true but
    // AnswerRequest finds nothing to call, so only "show" and "next(17)" are added.
    manager.ShowRewardAd(AdPoint::Revival, nullptr);
    manager.ShowRewardAd(AdPoint::FreeGemBox, Callback("d"));
    manager.SkipRewardAd();
    manager.ShowRewardAd(AdPoint::FreeMixBox, Callback("e"));
    EXPECT_EQ(journal, (Journal{"show", "next(1)",                     // a open
                                "show", "a(false)", "next(3)",         // b replaces a
                                "show", "b(false)", "next(3)",         // no callback replaces b
                                "show", "next(17)",                    // nothing to answer
                                "d(true)", "skip",                     // d answered
                                "show", "next(19)"}));                 // d is not answered again
}

TEST_F(AdFlow, HooksRaiseWithTheCurrentPlacement) {
    OpenManager manager;
    Journal seen;
    AdManagerBase::OnRewardAdShowEvent->AddListener([&](AdPoint p, std::string platform, std::string id) {
        seen.push_back("show " + std::to_string(static_cast<int>(p)) + " " + platform + " " + id);
    });
    AdManagerBase::OnRewardAdClickEvent->AddListener([&](std::string platform, std::string id) {
        seen.push_back("click " + platform + " " + id);
    });
    AdManagerBase::OnRewardAdCloseEvent->AddListener([&] { seen.push_back("close"); });
    // The 25 expected below comes from this request, since the hooks are given just the platform
    // and id. The click event carries no placement at all.
    manager.ShowRewardAd(AdPoint::AviatorBox, Callback("cb"));
    manager.OnRewardAdShow("pangle", "p1");
    manager.OnRewardAdClick("pangle", "p1");
    manager.OnRewardAdClose();
    EXPECT_EQ(seen, (Journal{"show 25 pangle p1", "click pangle p1", "close"}));
}

TEST_F(AdFlow, FailingListenersAreLoggedAndAbsentOrReplacedEventsAreHonoured) {
    // Sits between the fixture's "show" listener and the "after" listener, so both entries in the
    // journal prove that the throw stopped neither the other listeners nor the request.
    AdManagerBase::OnShowRewardAdEvent->AddListener([] { throw std::runtime_error("boom"); });
    AdManagerBase::OnShowRewardAdEvent->AddListener([this] { Add("after"); });
    // Raise returns at once on a null event, so the journal has no "next(1)" while the request is
    // still recorded and answered.
    AdManagerBase::OnShowRewardAdNextEvent = nullptr;
    // The fixture's "dummy" listener stays on the old event object, so "replaced" alone is
    // expected.
    AdManagerBase::OnDummyAdShowRewardAdEvent = std::make_shared<kx::Event<>>();
    AdManagerBase::OnDummyAdShowRewardAdEvent->AddListener([this] { Add("replaced"); });

    DummyAdManager manager;
    manager.ShowRewardAd(AdPoint::FreeEnergy, Callback("cb"));
    EXPECT_EQ(journal, (Journal{"show", "after", "cb(true)", "replaced"}));
    EXPECT_EQ(log.Lines(kx::LogLevel::Error),
              std::vector<std::string>{"Exception in a listener of OnShowRewardAdEvent: boom"});
}

}  // namespace
}  // namespace KXCore::SDK::Ad
