// The mediation SDK's wrapper as a recording fake: journals every call as one line
// "Method(arg, ...)" with the thread it came from, keeps the init and location listeners until a
// test answers them, and lets tests raise the rewarded-video events. Answers and events run on
// the calling thread, so a test raises them from threads it starts and joins.
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ad_mediation_sdk.h"

namespace kx {

class RecordingAdMediationSdk final : public AdMediationSdk {
public:
    struct Call {
        std::string line;
        std::thread::id thread;
    };

    void InitCustomMap(const AdTextMap& custom) override;
    void SetLogDebug(bool on) override;
    void InitSdk(const std::string& appId, const std::string& appKey,
                 std::shared_ptr<AdSdkInitListener> listener) override;
    void GetUserLocation(std::shared_ptr<AdSdkLocationListener> listener) override;
    int GetGdprLevel() override;
    void ShowGdprAuth() override;
    bool HasAdReady(const std::string& placementId) override;
    // Journals the extras as "{k=v, ...}" in key order.
    void LoadVideoAd(const std::string& placementId, const AdTextMap& extras) override;
    // The shown ad is used up: HasAdReady is false until the next load event.
    void ShowAd(const std::string& placementId) override;
    void SubscribeEvents(RewardedVideoHandlers handlers) override;

    std::vector<Call> Journal() const;
    // The journal's lines since the last call, and forgets them.
    std::vector<std::string> TakeLines();
    // Called with each journal line as it is written (on the caller's thread); test support.
    void SetCallObserver(std::function<void(const std::string&)> observer);

    // Answer the oldest waiting listener on the calling thread; false when none waits.
    bool AnswerInitSuccess();
    bool AnswerInitFailure(const std::string& message);
    bool AnswerLocation(int locationCode);
    size_t waitingInitListeners() const;
    size_t waitingLocationListeners() const;

    void SetGdprLevel(int level);
    void SetAdReady(bool ready);
    // Every subscription's handlers, as the SDK would call them.
    std::vector<RewardedVideoHandlers> Subscriptions() const;

    // Call every subscription's handler on the calling thread. A load event makes an ad ready.
    void RaiseLoaded(const AdEventArgs& e);
    void RaiseLoadFailed(const AdErrorEventArgs& e);
    void RaiseVideoStart(const AdEventArgs& e);
    void RaiseVideoEnd(const AdEventArgs& e);
    void RaiseVideoFailed(const AdErrorEventArgs& e);
    void RaiseClick(const AdEventArgs& e);
    void RaiseReward(const AdEventArgs& e);
    void RaiseClose(const AdCloseEventArgs& e);

private:
    void Add(std::string line);
    template <class Handler, class Args>
    void Raise(Handler RewardedVideoHandlers::*handler, const Args& e);

    mutable std::mutex m_mutex;
    std::vector<Call> m_journal;
    size_t m_taken = 0;
    std::function<void(const std::string&)> m_observer;
    std::deque<std::shared_ptr<AdSdkInitListener>> m_initListeners;
    std::deque<std::shared_ptr<AdSdkLocationListener>> m_locationListeners;
    std::vector<RewardedVideoHandlers> m_subscriptions;
    int m_gdprLevel = 0;
    bool m_ready = false;
};

}  // namespace kx
