// What the game code drives for rewarded ads (IAdManager) and what a manager drives underneath,
// the bridge to one mediation SDK (IAdAdapter).
#pragma once

#include <functional>
#include <string>

#include "sdk/ad/ad_point.h"

namespace KXCore::SDK::Ad {

class IAdManager {
public:
    virtual ~IAdManager() = default;
    // Prepares the manager for the given player and distribution channel.
    virtual void Init(bool hasSkipAdCard, const std::string& user_id, int channel_id) = 0;
    // The player owns (or lost) a card that skips ads.
    virtual void SetSkipAdCard(bool skip) = 0;
    // Requests a rewarded ad; the callback learns whether the reward is granted.
    virtual void ShowRewardAd(AdPoint point, std::function<void(bool)> onCompleteCallback) = 0;
};

class IAdAdapter {
public:
    virtual ~IAdAdapter() = default;
    virtual void Init(const std::string& user_id, int channel_id) = 0;
    // An ad is loaded and can be shown.
    virtual bool IsReady() const = 0;
    virtual void LoadRewardAd() = 0;
    virtual void ShowRewardAd() = 0;
};

}  // namespace KXCore::SDK::Ad
