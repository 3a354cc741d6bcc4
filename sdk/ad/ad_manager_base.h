// What every rewarded-ad manager shares: the reward request flow with the skip-card shortcut,
// the notification hooks a subclass calls when its SDK reports, and the fourteen process-wide
// events the game's interface listens to. Game thread only.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/event.h"
#include "sdk/ad/ad_manager.h"

namespace KXCore::SDK::Ad {

class AdManagerBase : public IAdManager {
public:
    // Sets the skip card; the base ignores the player and channel.
    void Init(bool hasSkipAdCard, const std::string& user_id, int channel_id) override;
    void SetSkipAdCard(bool skip) final;
    // Raises OnShowRewardAdEvent, reads the skip card, records the request (an earlier request
    // still open is answered false first), then serves it through SkipCallback or
    // showRewardCallbackNext, whichever the skip card read chose, when present.
    void ShowRewardAd(AdPoint point, std::function<void(bool)> onCompleteCallback) override;

    // The events, created when the program starts. They are plain fields: the game may replace
    // one, and a raise skips an absent one. A listener that throws is logged; the rest still run.
    template <class... A>
    using EventPtr = std::shared_ptr<kx::Event<A...>>;
    static EventPtr<> OnShowRewardAdEvent;
    static EventPtr<AdPoint> OnShowRewardAdNextEvent;
    static EventPtr<> OnSkipRewardAdEvent;
    static EventPtr<AdPoint, std::string, std::string> OnRewardAdShowEvent;  // placement, ad platform, SDK placement id
    static EventPtr<std::string, std::string> OnRewardAdClickEvent;          // ad platform, SDK placement id
    static EventPtr<> OnRewardAdCloseEvent;
    static EventPtr<> OnDummyAdShowRewardAdEvent;
    static EventPtr<int, std::function<void()>> ShowLoadingEvent;  // 3, cancels the request
    static EventPtr<> HideLoadingEvent;
    static EventPtr<std::string> ShowTipsTextEvent;
    static EventPtr<> OnPlayRewardAdEvent;
    static EventPtr<AdPoint, std::string, std::string> OnRewardAdErrorEvent;  // placement, error code, message
    static EventPtr<AdPoint, bool> OnHandleRewardEvent;                       // placement, reward granted
    static EventPtr<PaidValue> OnSendPaidEvent;

    // Test support, never called by runtime code: fourteen fresh events without listeners.
    static void ResetEventsForTests();

protected:
    // Answers a stored request with false and marks it cancelled; a late-loading ad must not play.
    virtual void CancelRewardAd();
    // Answers a stored request with true and raises OnSkipRewardAdEvent.
    virtual void SkipRewardAd();
    virtual void OnRewardAdLoaded() {}
    virtual void OnRewardAdLoadFail() {}
    virtual void OnRewardAdCached() {}
    virtual void OnRewardAdShow(const std::string& ad_platform, const std::string& placementId);
    virtual void OnRewardAdClick(const std::string& ad_platform, const std::string& placementId);
    virtual void OnRewardAdClose();
    virtual void OnRewardAdComplete() {}

    // Raises an event when present; each failing listener is logged under the event's name.
    template <class... A, class... V>
    static void Raise(const EventPtr<A...>& event, const char* name, V&&... values) {
        if (!event) return;
        event->InvokeGuarded([name](std::exception_ptr failure) { LogListenerFailure(name, failure); },
                             std::forward<V>(values)...);
    }
    // Calls the stored completion callback, when there is one, with the answer.
    void AnswerRequest(bool granted);
    // A request was recorded and nothing has answered it yet.
    bool IsRequestOpen() const { return m_answered && !*m_answered; }

    // Completion callback of the current request; kept after it was called, until the next
    // request replaces it.
    std::function<void(bool)> showRewardCallback;
    // How the subclass serves a request without, and with, the skip card.
    std::function<void()> showRewardCallbackNext;
    std::function<void()> SkipCallback;
    AdPoint curPoint = AdPoint::None;
    bool isLoading = false;
    bool isRewardVerify = false;
    bool isCanceled = false;
    bool isSkip = false;

private:
    static void LogListenerFailure(const char* event, std::exception_ptr failure);
    void ShowRewardAdNext(AdPoint point, std::function<void(bool)> callback);

    // Whether the current request has been answered; shared with its stored callback.
    std::shared_ptr<bool> m_answered;
};

}  // namespace KXCore::SDK::Ad
