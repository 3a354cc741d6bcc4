/*
 * Serves rewarded-ad requests through one adapter over the mediation SDK. Init builds the adapter,
 * wires its callbacks to the handlers here and starts a preload. A request goes through the base
 * to LoadRewardAd, which plays a ready ad at once or raises the loading indicator and leaves the
 * playing to OnRewardAdLoaded. The reward handler records the confirmation, and the close handler
 * turns it into the answer and starts the next load. isLoading holds back a second load while one
 * runs; IsRequestOpen keeps a late close or failure from answering again.
 */
#include "sdk/adapters/topon_ad_manager.h"

#include <utility>

#include "platform/log.h"
#include "sdk/ad/ad_manager_registry.h"
#include "sdk/adapters/topon_ad_adapter.h"
#include "sdk/main_thread_dispatcher.h"

namespace KXCore::SDK::Ad {

namespace {
constexpr int kLoadingStyle = 3;
}  // namespace

ToponAdManager::ToponAdManager() : isPreloadAd(true), isForceWait(true), isAutoplay(true) {}

ToponAdManager::~ToponAdManager() = default;

void ToponAdManager::Init(bool hasSkipAdCard, const std::string& user_id, int channel_id) {
    isSkip = hasSkipAdCard;
    if (topOnAd) {
        kx::Log::Warning("ToponAdManager_Init: already initialised, only the skip card was updated.");
        return;
    }
    MainThreadDispatcher::CreateOrGet();
    auto adapter = std::make_shared<ToponAdAdapter>();
    adapter->Init(user_id, channel_id);
    // Stored only once the adapter's Init has returned: topOnAd doubles as the "already
    // initialised" mark, so an exception above must leave it null.
    topOnAd = adapter;
    // The adapter lives as long as the manager, so its callbacks may hold the manager itself.
    adapter->AdLoaded = [this] { OnRewardAdLoaded(); };
    adapter->AdLoadFail = [this] { OnRewardAdLoadFail(); };
    adapter->AdShow = [this](const std::string& p, const std::string& id) { OnRewardAdShow(p, id); };
    adapter->AdClicked = [this](const std::string& p, const std::string& id) { OnRewardAdClick(p, id); };
    adapter->AdClose = [this] { OnRewardAdClose(); };
    adapter->AdComplete = [this] { OnRewardAdComplete(); };
    adapter->AdPlayFail = [this](const std::string& code, const std::string& msg) { OnRewardAdError(code, msg); };
    adapter->AdOnReward = [this](const kx::AdEventArgs& e) { OnRewardAdVerify(e); };
    if (isPreloadAd) PreLoadRewardAd(false);
}

void ToponAdManager::PreLoadRewardAd(bool isFromAdClose) {
    if (isSkip || isLoading || !topOnAd) return;
    // After a close the readiness check is skipped, so a new load is always asked for unless the
    // card or a running load forbids it.
    if (!isFromAdClose && topOnAd->IsReady()) return;
    isRewardVerify = false;
    isCanceled = true;  // a preloaded ad must not play by itself
    topOnAd->LoadRewardAd();
    isLoading = true;
}

void ToponAdManager::ShowRewardAd(AdPoint point, std::function<void(bool)> onCompleteCallback) {
    // Set whatever the card says now: a listener of OnShowRewardAdEvent may hand the card out
    // before the base reads it, and the request must still be answered.
    SkipCallback = [this] { SkipRewardAd(); };
    showRewardCallbackNext = [this] { LoadRewardAd(); };
    AdManagerBase::ShowRewardAd(point, std::move(onCompleteCallback));
}

void ToponAdManager::LoadRewardAd() {
    if (isSkip) return;
    if (!topOnAd) {
        kx::Log::Warning("ToponAdManager_ShowRewardAd before Init: answered false.");
        AnswerRequest(false);
        return;
    }
    const bool wasLoading = isLoading;
    isRewardVerify = false;
    if (wasLoading) {
        // The ad plays when that load finishes: the request cleared isCanceled.
        ShowAdIsNotLoaded();
        return;
    }
    if (topOnAd->IsReady()) {
        RaiseShowLoading();
        PlayRewardAd();
        return;
    }
    kx::Log::Info("ToponAdManager_ShowLoading...");
    // Set before the indicator is raised, so a request made from inside that event waits for this
    // load instead of starting its own.
    isLoading = true;
    ShowAdIsNotLoaded();
    topOnAd->LoadRewardAd();
}

void ToponAdManager::RaiseShowLoading() {
    // The listener may keep the cancel action for long. A weak pointer neither keeps the manager
    // alive nor dangles; once the manager is gone the action does nothing.
    std::weak_ptr<ToponAdManager> self = weak_from_this();
    Raise(ShowLoadingEvent, "ShowLoadingEvent", kLoadingStyle, std::function<void()>([self] {
              if (auto manager = self.lock()) manager->CancelRewardAd();
          }));
}

void ToponAdManager::ShowAdIsNotLoaded() {
    if (!isForceWait) return;
    RaiseShowLoading();
    kx::Log::Info("ToponAdManager_ShowLoading, but not real load ad, it's just wait last loading ad reault...");
}

void ToponAdManager::PlayRewardAd() {
    if (!topOnAd->IsReady()) return;
    Raise(OnPlayRewardAdEvent, "OnPlayRewardAdEvent");
    topOnAd->ShowRewardAd();
}

void ToponAdManager::OnRewardAdLoaded() {
    isLoading = false;
    // Only for a request still waiting: one answered through the skip card plays nothing.
    if (!isCanceled && isAutoplay && IsRequestOpen()) {
        PlayRewardAd();
        return;
    }
    kx::Log::Info("ToponAdManager_OnRewardAdCached: was Canceled, wait for next show.");
}

// The waiting request stays open and the indicator stays up; the player's cancel can still end it,
// and the next request starts a fresh load.
void ToponAdManager::OnRewardAdLoadFail() { isLoading = false; }

void ToponAdManager::OnRewardAdShow(const std::string& ad_platform, const std::string& placementId) {
    AdManagerBase::OnRewardAdShow(ad_platform, placementId);
    isRewardVerify = false;
}

void ToponAdManager::OnRewardAdVerify(const kx::AdEventArgs& e) {
    isRewardVerify = true;
    // Without callback information there is no revenue to report, but the confirmation above still
    // counts.
    if (const auto& info = e.callbackInfo) {
        PaidValue paid;
        paid.adPoint = static_cast<int>(curPoint);
        paid.responseId = info->id;
        paid.currency = info->currency;
        paid.adval = info->publisherRevenue;
        paid.country = info->country;
        paid.adUnitId = info->adUnitId;
        paid.networkName = std::to_string(info->networkFirmId);
        paid.networkPlacement = info->networkPlacementId;
        Raise(OnSendPaidEvent, "OnSendPaidEvent", paid);
    }
    kx::Log::Info("TopOnAdManager_OnRewardAdVerify... rewardVerify: True");
}

void ToponAdManager::OnRewardAdClose() {
    AdManagerBase::OnRewardAdClose();
    isLoading = false;
    kx::Log::Info("ToponAdManager_HideLoading...");
    Raise(HideLoadingEvent, "HideLoadingEvent");
    // Must run before the preload, which clears isRewardVerify: the other way round a confirmed ad
    // would be answered false. isLoading is cleared earlier for the preload's sake, since it
    // returns at once while that flag is set.
    HandleReward();
    PreLoadRewardAd(true);
}

void ToponAdManager::HandleReward() {
    // A request already answered (cancelled, failed, or closed before) is not answered again.
    if (showRewardCallback && IsRequestOpen()) {
        Raise(OnHandleRewardEvent, "OnHandleRewardEvent", curPoint, isRewardVerify);
        AnswerRequest(isRewardVerify);
        isRewardVerify = false;
    }
}

void ToponAdManager::OnRewardAdError(const std::string& errorCode, const std::string& errorMsg) {
    Raise(OnRewardAdErrorEvent, "OnRewardAdErrorEvent", curPoint, errorCode, errorMsg);
    isLoading = false;
    isRewardVerify = false;
    Raise(HideLoadingEvent, "HideLoadingEvent");
    // The close that usually follows finds the request answered and only starts the next load.
    if (showRewardCallback && IsRequestOpen()) AnswerRequest(false);
    Raise(ShowTipsTextEvent, "ShowTipsTextEvent", std::string("no_ad"));
}

void AdManagerRegister_Topon::Register() { AdManagerRegistry::Register(std::make_shared<ToponAdManager>(), 100); }

}  // namespace KXCore::SDK::Ad
