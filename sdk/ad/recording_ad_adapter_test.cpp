/*
 * Checks that each load yields at most one answer, granted or refused, and that it comes from
 * another thread than the caller's.
 */
#include "sdk/ad/recording_ad_adapter.h"

#include <gtest/gtest.h>

#include <atomic>

namespace KXCore::SDK::Ad {
namespace {

TEST(RecordingAdAdapter, AnswersEachLoadedShowOnceFromItsWorkerThread) {
    std::atomic<int> granted{0}, refused{0};
    std::atomic<bool> onCaller{false};
    const auto caller = std::this_thread::get_id();
    {
        // The inner scope makes the adapter's destructor join the worker, so the counters checked
        // after it are final.
        RecordingAdAdapter adapter([&](bool rewarded) {
            (rewarded ? granted : refused)++;
            if (std::this_thread::get_id() == caller) onCaller = true;
        });
        adapter.Init("u1", 7);
        EXPECT_FALSE(adapter.IsReady());
        adapter.ShowRewardAd();  // nothing loaded: no answer
        adapter.LoadRewardAd();
        EXPECT_TRUE(adapter.IsReady());
        adapter.ShowRewardAd();
        EXPECT_FALSE(adapter.IsReady());
        adapter.ShowRewardAd();  // the load was used up
        EXPECT_EQ(adapter.Calls(), (std::vector<std::string>{"Init(u1, 7)", "ShowRewardAd", "LoadRewardAd", "ShowRewardAd",
                                                             "ShowRewardAd"}));
    }  // the destructor waits for the answer
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(refused, 0);
    EXPECT_FALSE(onCaller);

    // Covers the refusal and a second show after a new load, which must bring refused to exactly 2
    // before the loop ends.
    RecordingAdAdapter refusing([&](bool rewarded) { (rewarded ? granted : refused)++; }, false);
    refusing.LoadRewardAd();
    refusing.ShowRewardAd();
    refusing.LoadRewardAd();
    refusing.ShowRewardAd();  // waits for the first answer before the second
    while (refused < 2) std::this_thread::yield();
    // The worker stores its id before it answers, so the id is set once both refusals are counted.
    EXPECT_NE(refusing.answerThread(), caller);
}

}  // namespace
}  // namespace KXCore::SDK::Ad
