#include "sdk/adapters/reyun_sdk_manager.h"

#include <memory>
#include <optional>

#include "platform/app_settings.h"
#include "platform/log.h"
#include "platform/tracking_sdk.h"

namespace KXCore::SDK::Analytics {

namespace {

// Throws KeyNotFoundError when the setting is missing.
std::string TrackingIOAPPID() { return kx::AppSettings::Current().Require("TrackingIOAPPID"); }

kx::TrackingSdk& Wrapper() { return kx::TrackingSdk::Instance(); }

}  // namespace

void ReyunSDKManager::setPrintLog(bool) { Wrapper().SetPrintLog(false); }

void ReyunSDKManager::PreInit() {
    Wrapper().PreInit(TrackingIOAPPID());
    isInitialized = true;
}

void ReyunSDKManager::Init(const std::string& channelId, const std::string& oaid) {
    const std::optional<std::string> passedOaid = oaid.empty() ? std::nullopt : std::optional<std::string>(oaid);
    Wrapper().Init(TrackingIOAPPID(), channelId, passedOaid, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    isInitialized = true;
}

void ReyunSDKManager::Register(const std::string& user_id) {
    if (!isInitialized) return;
    kx::Log::Info("ReyunSDKManager Register");
    Wrapper().SetRegisterWithAccountID(user_id, std::nullopt);
}

void ReyunSDKManager::Login(const std::string& user_id) {
    if (!isInitialized) return;
    kx::Log::Info("ReyunSDKManager Login");
    Wrapper().SetLoginSuccessBusiness(user_id, std::nullopt, std::nullopt);
}

void ReyunSDKManager::Setryzf(const std::string& ryTID, const std::string& ryzfType, const std::string& hbType,
                              float hbAmount, const SdkMap& customParams) {
    if (!isInitialized) return;
    kx::Log::Info("ReyunSDKManager Setryzf");
    Wrapper().SetPayment(ryTID, ryzfType, hbType, hbAmount, customParams);
}

void ReyunSDKManager::SetTrackAdShow(const std::string& adPlatform, const std::string& adId, bool playSuccess,
                                     const SdkMap& customParams) {
    if (!isInitialized) return;
    kx::Log::Info("ReyunSDKManager SetTrackAdShow");
    Wrapper().SetTrackAdShow(adPlatform, adId, playSuccess, customParams);
}

void ReyunSDKManager::SetTrackAdClick(const std::string& adPlatform, const std::string& adId, const SdkMap& customParams) {
    if (!isInitialized) return;
    kx::Log::Info("ReyunSDKManager SetTrackAdClick");
    Wrapper().SetTrackAdClick(adPlatform, adId, customParams);
}

void ReyunSDKManagerRegister::Register() { ReyunRegistry::Register(std::make_shared<ReyunSDKManager>()); }

}  // namespace KXCore::SDK::Analytics
