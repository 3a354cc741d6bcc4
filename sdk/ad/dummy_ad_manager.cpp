#include "sdk/ad/dummy_ad_manager.h"

namespace KXCore::SDK::Ad {

void DummyAdManager::ShowRewardAd(AdPoint point, std::function<void(bool)> onCompleteCallback) {
    // Always ready, not only when the card is held now: a listener of OnShowRewardAdEvent may
    // hand out the card before the base reads it, and the request must still be answered.
    SkipCallback = [this] { SkipRewardAd(); };
    showRewardCallbackNext = [this] {
        if (!showRewardCallback) return;
        AnswerRequest(true);
        Raise(OnDummyAdShowRewardAdEvent, "OnDummyAdShowRewardAdEvent");
    };
    AdManagerBase::ShowRewardAd(point, std::move(onCompleteCallback));
}

}  // namespace KXCore::SDK::Ad
