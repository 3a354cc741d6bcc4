// The rewarded-ad manager used when none is registered: grants every request at once, on the
// caller's thread, without any ad.
#pragma once

#include "sdk/ad/ad_manager_base.h"

namespace KXCore::SDK::Ad {

class DummyAdManager final : public AdManagerBase {
public:
    // Grants through the skip path (OnSkipRewardAdEvent) when the skip card applies, else calls
    // the callback with true and raises OnDummyAdShowRewardAdEvent.
    void ShowRewardAd(AdPoint point, std::function<void(bool)> onCompleteCallback) override;
};

}  // namespace KXCore::SDK::Ad
