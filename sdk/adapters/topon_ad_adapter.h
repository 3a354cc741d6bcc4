// The bridge from a rewarded-ad manager to the mediation SDK's wrapper (kx::AdMediationSdk):
// initialises the SDK, loads and shows the one rewarded-video placement, and turns every SDK
// event into a main-thread task that calls one of the public callbacks, then logs it.
// Game thread, except the SDK's listeners and handlers, which only log and post.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ad_mediation_sdk.h"
#include "sdk/ad/ad_manager.h"

namespace KXCore::SDK::Ad {

class ToponAdAdapter final : public IAdAdapter {
public:
    // Game thread, as the destruction: answers reach the adapter by a handle that goes stale
    // when it is destroyed, and are dropped then.
    ToponAdAdapter();
    ~ToponAdAdapter() override;
    ToponAdAdapter(const ToponAdAdapter&) = delete;
    ToponAdAdapter& operator=(const ToponAdAdapter&) = delete;

    // The SDK's ids, from the application settings "ToponAdAdapter.APP_KEY", ".APP_ID" and
    // ".REWARD_AD_ID"; never logged. Throw kx::KeyNotFoundError for a missing one and
    // kx::InvalidArgumentError for one of the wrong form (32 lowercase hex digits; "a", "b"
    // followed by 13).
    static std::string APP_KEY();
    static std::string APP_ID();
    static std::string REWARD_AD_ID();

    // The ad networks behind the mediation, for reading an event's platform text.
    enum class NETWORK_FIRM_ID : int { GDT = 8, Pangle = 15, KuaiShou = 28, Gromore = 46, ADX = 66 };

    // Sent with every load as the JSON {"channel_id":N}.
    struct UserExtraData {
        int channel_id = 0;
    };

    // The SDK's initialisation answers, on the SDK's thread: they log there and post every
    // call of the SDK (a new attempt after a failure, without limit) to the game thread.
    class ATSDKInitCallbackListener final : public kx::AdSdkInitListener {
    public:
        explicit ATSDKInitCallbackListener(uint32_t adapter) : topOnAd(adapter) {}
        void OnSuccess() override;
        void OnFail(const std::string& message) override;

    private:
        uint32_t topOnAd;  // the adapter's handle
    };
    // Logs the location code on the SDK's thread; on the game thread asks for GDPR consent
    // when the user is in the EU and the consent level is unknown.
    class GetLocationListener final : public kx::AdSdkLocationListener {
    public:
        void OnUserLocation(int locationCode) override;
    };

    // Reads the settings first (nothing is called when one is bad), then sets the SDK up and
    // subscribes to its events.
    void Init(const std::string& user_id, int channel_id) override;
    bool IsReady() const override;
    // Loads with the extras "UserId" and "UserExtraData".
    void LoadRewardAd() override;
    // Shows the ad when one is ready; otherwise does nothing.
    void ShowRewardAd() override;

    // The SDK's event handlers: each posts a task, nothing else.
    kx::RewardedVideoHandlers Handlers() const;

    std::function<void()> AdLoaded;
    std::function<void()> AdLoadFail;
    std::function<void(const std::string& platform, const std::string& placementId)> AdShow;
    std::function<void(const std::string& platform, const std::string& placementId)> AdClicked;
    std::function<void()> AdClose;
    std::function<void()> AdComplete;
    std::function<void(const std::string& errorCode, const std::string& errorMessage)> AdPlayFail;
    std::function<void(const kx::AdEventArgs& e)> AdOnReward;

private:
    struct Events;  // the game-thread half of each SDK event

    // Game thread: the calls a failed initialisation repeats.
    void InitAgain();

    const uint32_t m_handle;
    std::string mPlacementId_rewardvideo_all;
    UserExtraData mUserExtraData;
    std::string user_id;
};

}  // namespace KXCore::SDK::Ad
