// The rewarded-ad manager over the mediation SDK: keeps an ad loaded in advance, waits for one
// behind the loading indicator when none is ready, plays it, and answers the request when the
// ad closes or fails. Registered at priority 100 after the first scene load. Game thread only;
// the SDK's answers arrive through the main-thread queue.
#pragma once

#include <memory>
#include <string>

#include "platform/ad_mediation_sdk.h"
#include "sdk/ad/ad_manager_base.h"

namespace KXCore::SDK::Ad {

class ToponAdAdapter;

class ToponAdManager final : public AdManagerBase, public std::enable_shared_from_this<ToponAdManager> {
public:
    ToponAdManager();
    ~ToponAdManager() override;

    // Once per process: the skip card, the main-thread queue, the adapter and its callbacks,
    // then a preload. A later call warns and only sets the skip card. A failing adapter set-up
    // (a bad setting) propagates and leaves the manager without adapter, so Init may be retried.
    void Init(bool hasSkipAdCard, const std::string& user_id, int channel_id) override;
    void ShowRewardAd(AdPoint point, std::function<void(bool)> onCompleteCallback) override;

protected:
    void OnRewardAdLoaded() override;
    void OnRewardAdLoadFail() override;
    void OnRewardAdShow(const std::string& ad_platform, const std::string& placementId) override;
    void OnRewardAdClose() override;
    void OnRewardAdError(const std::string& errorCode, const std::string& errorMsg);
    void OnRewardAdVerify(const kx::AdEventArgs& e);

private:
    void PreLoadRewardAd(bool isFromAdClose);
    // The serve step of a request without the skip card.
    void LoadRewardAd();
    void ShowAdIsNotLoaded();
    void PlayRewardAd();
    void HandleReward();
    void RaiseShowLoading();

    std::shared_ptr<ToponAdAdapter> topOnAd;
    const bool isPreloadAd;
    const bool isForceWait;
    const bool isAutoplay;
};

class AdManagerRegister_Topon {
public:
    // Registers a new ToponAdManager at priority 100.
    static void Register();
};

}  // namespace KXCore::SDK::Ad
