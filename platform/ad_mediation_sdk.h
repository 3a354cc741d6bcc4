// The rewarded-video mediation SDK's engine-side wrapper: initialisation, user location and GDPR
// consent, and the rewarded-video calls with their events. Every operation is a direct call on
// the game thread; listeners and event handlers are called on threads of the SDK's choosing.
// One process-wide instance; on this machine it is a recording fake whose journal tests read.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace kx {

using AdTextMap = std::map<std::string, std::string>;

// What the mediation reports about the network that served an ad.
struct AdCallbackInfo {
    int networkFirmId = 0;
    std::string id;
    double publisherRevenue = 0;
    std::string currency;
    std::string country;
    std::string adUnitId;
    std::string networkPlacementId;
};

struct AdEventArgs {
    std::string placementId;
    std::optional<AdCallbackInfo> callbackInfo;
};

struct AdErrorEventArgs {
    std::string placementId;
    std::string errorCode;
    std::string errorMessage;
};

struct AdCloseEventArgs {
    std::string placementId;
    std::optional<AdCallbackInfo> callbackInfo;
    bool isRewarded = false;
};

class AdSdkInitListener {
public:
    virtual ~AdSdkInitListener() = default;
    virtual void OnSuccess() = 0;
    virtual void OnFail(const std::string& message) = 0;
};

class AdSdkLocationListener {
public:
    virtual ~AdSdkLocationListener() = default;
    virtual void OnUserLocation(int locationCode) = 0;
};

// Handlers of the rewarded-video events; any of them may be called on any thread.
struct RewardedVideoHandlers {
    std::function<void(const AdEventArgs&)> onLoaded;
    std::function<void(const AdErrorEventArgs&)> onLoadFailed;
    std::function<void(const AdEventArgs&)> onVideoStart;
    std::function<void(const AdEventArgs&)> onVideoEnd;
    std::function<void(const AdErrorEventArgs&)> onVideoFailed;
    std::function<void(const AdEventArgs&)> onClick;
    std::function<void(const AdEventArgs&)> onReward;
    std::function<void(const AdCloseEventArgs&)> onClose;
};

class AdMediationSdk {
public:
    // The SDK's constants to compare a location code and a consent level with.
    static constexpr int kUserLocationInEU = 1;
    static constexpr int kGdprLevelUnknown = 2;

    virtual ~AdMediationSdk() = default;
    virtual void InitCustomMap(const AdTextMap& custom) = 0;
    virtual void SetLogDebug(bool on) = 0;
    // Answers the listener later, once, with success or failure.
    virtual void InitSdk(const std::string& appId, const std::string& appKey,
                         std::shared_ptr<AdSdkInitListener> listener) = 0;
    // Answers the listener later with the user's location code.
    virtual void GetUserLocation(std::shared_ptr<AdSdkLocationListener> listener) = 0;
    virtual int GetGdprLevel() = 0;
    virtual void ShowGdprAuth() = 0;

    virtual bool HasAdReady(const std::string& placementId) = 0;
    // The load or load-failure event follows later.
    virtual void LoadVideoAd(const std::string& placementId, const AdTextMap& extras) = 0;
    // The start, end, failure, click, reward and close events follow.
    virtual void ShowAd(const std::string& placementId) = 0;
    virtual void SubscribeEvents(RewardedVideoHandlers handlers) = 0;

    // The process-wide wrapper (a RecordingAdMediationSdk until one is installed).
    static AdMediationSdk& Instance();
    static void Install(std::shared_ptr<AdMediationSdk> sdk);
};

}  // namespace kx
