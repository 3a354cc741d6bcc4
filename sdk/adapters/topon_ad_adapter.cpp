#include "sdk/adapters/topon_ad_adapter.h"

#include <utility>

#include "platform/app_settings.h"
#include "platform/errors.h"
#include "platform/json.h"
#include "platform/log.h"
#include "sdk/main_thread_dispatcher.h"

namespace KXCore::SDK::Ad {

KX_JSON_RECORD(ToponAdAdapter::UserExtraData, channel_id)

namespace {

const std::string DEBUG_TAG = "TOPON_";
const std::string AD_PLATFORM = "top_on";

kx::AdMediationSdk& Sdk() { return kx::AdMediationSdk::Instance(); }

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// The setting's value when it is `lead` followed by `digits` lowercase hex digits.
std::string IdSetting(const std::string& key, const std::string& lead, size_t digits) {
    std::string value = kx::AppSettings::Current().Require(key);
    bool ok = value.size() == lead.size() + digits && value.compare(0, lead.size(), lead) == 0;
    for (size_t i = lead.size(); ok && i < value.size(); ++i) ok = IsLowerHex(value[i]);
    if (!ok) throw kx::InvalidArgumentError("The setting \"" + key + "\" is not of the SDK's form");
    return value;
}

void Info(const std::string& text) { kx::Log::Info(DEBUG_TAG + text); }

std::string PlatformText(const kx::AdEventArgs& e) {
    return e.callbackInfo ? std::to_string(e.callbackInfo->networkFirmId) : AD_PLATFORM;
}

// An SDK handler that only captures the event in a task for the game thread, where `run` meets
// the adapter if it is still alive.
template <class Args, class Run>
std::function<void(const Args&)> Posting(const std::weak_ptr<ToponAdAdapter>& adapter, Run run) {
    return [adapter, run](const Args& e) {
        MainThreadDispatcher::PostTask([adapter, run, e] {
            if (auto a = adapter.lock()) run(*a, e);
        });
    };
}

}  // namespace

std::string ToponAdAdapter::APP_KEY() { return IdSetting("ToponAdAdapter.APP_KEY", "", 32); }
std::string ToponAdAdapter::APP_ID() { return IdSetting("ToponAdAdapter.APP_ID", "a", 13); }
std::string ToponAdAdapter::REWARD_AD_ID() { return IdSetting("ToponAdAdapter.REWARD_AD_ID", "b", 13); }

void ToponAdAdapter::ATSDKInitCallbackListener::OnSuccess() { Info("OnSDKInitSuccess"); }

void ToponAdAdapter::ATSDKInitCallbackListener::OnFail(const std::string& message) {
    MainThreadDispatcher::PostTask([adapter = topOnAd] {
        if (auto a = adapter.lock()) a->InitAgain();
    });
    Info("OnSDKInitFail: Error Message :" + message + ", try to init again...");
}

void ToponAdAdapter::GetLocationListener::OnUserLocation(int locationCode) {
    Info("Developer callback didGetUserLocation(): " + std::to_string(locationCode));
    MainThreadDispatcher::PostTask([locationCode] {
        if (locationCode == kx::AdMediationSdk::kUserLocationInEU &&
            Sdk().GetGdprLevel() == kx::AdMediationSdk::kGdprLevelUnknown)
            Sdk().ShowGdprAuth();
    });
}

void ToponAdAdapter::Init(const std::string& userId, int channel_id) {
    const std::string appId = APP_ID(), appKey = APP_KEY(), placementId = REWARD_AD_ID();
    user_id = userId;
    mUserExtraData = UserExtraData{channel_id};
    mPlacementId_rewardvideo_all = placementId;
    auto& sdk = Sdk();
    sdk.InitCustomMap({{"user_id", user_id}});
    sdk.SetLogDebug(false);
    sdk.InitSdk(appId, appKey, std::make_shared<ATSDKInitCallbackListener>(weak_from_this()));
    sdk.GetUserLocation(std::make_shared<GetLocationListener>());
    sdk.SubscribeEvents(Handlers());
}

void ToponAdAdapter::InitAgain() {
    auto& sdk = Sdk();
    sdk.InitSdk(APP_ID(), APP_KEY(), std::make_shared<ATSDKInitCallbackListener>(weak_from_this()));
    sdk.SetLogDebug(true);
    sdk.GetUserLocation(std::make_shared<GetLocationListener>());
}

bool ToponAdAdapter::IsReady() const { return Sdk().HasAdReady(mPlacementId_rewardvideo_all); }

void ToponAdAdapter::LoadRewardAd() {
    Sdk().LoadVideoAd(mPlacementId_rewardvideo_all,
                      {{"UserId", user_id}, {"UserExtraData", kx::Json::ToJson(mUserExtraData)}});
}

void ToponAdAdapter::ShowRewardAd() {
    if (IsReady()) Sdk().ShowAd(mPlacementId_rewardvideo_all);
}

kx::RewardedVideoHandlers ToponAdAdapter::Handlers() {
    using Args = kx::AdEventArgs;
    using Error = kx::AdErrorEventArgs;
    using Close = kx::AdCloseEventArgs;
    const std::weak_ptr<ToponAdAdapter> self = weak_from_this();
    return {
        Posting<Args>(self, [](ToponAdAdapter& a, const Args& e) {
            if (a.AdLoaded) a.AdLoaded();
            Info("Developer onRewardedVideoAdLoaded------" + e.placementId);
        }),
        Posting<Error>(self, [](ToponAdAdapter& a, const Error& e) {
            if (a.AdLoadFail) a.AdLoadFail();
            Info("Developer onRewardedVideoAdLoadFail------:code" + e.errorCode + "--message:" + e.errorMessage);
        }),
        Posting<Args>(self, [](ToponAdAdapter& a, const Args& e) {
            if (a.AdShow) a.AdShow(PlatformText(e), e.placementId);
            Info("Developer onRewardedVideoAdPlayStart------");
        }),
        Posting<Args>(self, [](ToponAdAdapter& a, const Args& e) {
            if (a.AdComplete) a.AdComplete();
            Info("Developer onRewardedVideoAdPlayEnd------" + e.placementId);
        }),
        Posting<Error>(self, [](ToponAdAdapter& a, const Error& e) {
            if (a.AdPlayFail) a.AdPlayFail(e.errorCode, e.errorMessage);
            Info("Developer onRewardedVideoAdPlayFail------code:" + e.errorCode + "---message:" + e.errorMessage);
        }),
        Posting<Args>(self, [](ToponAdAdapter& a, const Args& e) {
            if (a.AdClicked) a.AdClicked(PlatformText(e), e.placementId);
            Info("Developer onRewardVideoAdPlayClicked------" + e.placementId);
        }),
        Posting<Args>(self, [](ToponAdAdapter& a, const Args& e) {
            if (a.AdOnReward) a.AdOnReward(e);
            Info("Developer onReward------" + e.placementId);
        }),
        Posting<Close>(self, [](ToponAdAdapter& a, const Close& e) {
            if (a.AdClose) a.AdClose();
            Info("Developer onRewardedVideoAdPlayClosed------" + e.placementId +
                 ", isReward: " + (e.isRewarded ? "True" : "False"));
        }),
    };
}

}  // namespace KXCore::SDK::Ad
