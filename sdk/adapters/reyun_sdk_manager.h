// The install-attribution kind over the SDK's engine-side wrapper (kx::TrackingSdk), with the
// app key from the application settings ("TrackingIOAPPID"), and its start-up registration.
// Reports before PreInit or Init do nothing at all.
#pragma once

#include "sdk/analytics/reyun.h"

namespace KXCore::SDK::Analytics {

class ReyunSDKManager final : public IReyun {
public:
    // Switches the wrapper's printing off, whatever is asked.
    void setPrintLog(bool is_enable) override;
    void PreInit() override;
    // An empty oaid is passed as none.
    void Init(const std::string& channelId, const std::string& oaid) override;
    void Register(const std::string& user_id) override;
    void Login(const std::string& user_id) override;
    bool IsInitialized() const override { return isInitialized; }
    void Setryzf(const std::string& ryTID, const std::string& ryzfType, const std::string& hbType, float hbAmount,
                 const SdkMap& customParams) override;
    void SetTrackAdShow(const std::string& adPlatform, const std::string& adId, bool playSuccess,
                        const SdkMap& customParams) override;
    void SetTrackAdClick(const std::string& adPlatform, const std::string& adId, const SdkMap& customParams) override;

private:
    bool isInitialized = false;
};

class ReyunSDKManagerRegister {
public:
    static void Register();
};

}  // namespace KXCore::SDK::Analytics
