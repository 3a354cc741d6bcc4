// Install attribution: the interface the game code calls, its do-nothing implementation and its
// registry.
#pragma once

#include <string>

#include "sdk/sdk_registry.h"
#include "sdk/sdk_types.h"

namespace KXCore::SDK::Analytics {

// Attribution calls for game code, abstract so that callers do not depend on the SDK. Start-up is
// split into two calls, and account, payment and advert reports each have their own call.
class IReyun {
public:
    virtual ~IReyun() = default;
    virtual void setPrintLog(bool is_enable) = 0;
    // Takes no arguments, so it can be called before the channel and oaid that Init needs are
    // known.
    virtual void PreInit() = 0;
    virtual void Init(const std::string& channelId, const std::string& oaid) = 0;
    virtual void Register(const std::string& user_id) = 0;
    virtual void Login(const std::string& user_id) = 0;
    // The only call here that returns anything; the reports give no sign of success or failure.
    virtual bool IsInitialized() const = 0;
    virtual void Setryzf(const std::string& ryTID, const std::string& ryzfType, const std::string& hbType,
                         float hbAmount, const SdkMap& customParams) = 0;
    // A show that failed is reported here too, with playSuccess false; the click call has no such
    // flag.
    virtual void SetTrackAdShow(const std::string& adPlatform, const std::string& adId, bool playSuccess,
                                const SdkMap& customParams) = 0;
    virtual void SetTrackAdClick(const std::string& adPlatform, const std::string& adId,
                                 const SdkMap& customParams) = 0;
};

// Logs each call and reports nothing.
class DummyReyun final : public IReyun {
public:
    void setPrintLog(bool is_enable) override;
    void PreInit() override;
    void Init(const std::string& channelId, const std::string& oaid) override;
    void Register(const std::string& user_id) override;
    void Login(const std::string& user_id) override;
    // Remains false after PreInit and Init alike, because neither records anything.
    bool IsInitialized() const override { return false; }
    void Setryzf(const std::string& ryTID, const std::string& ryzfType, const std::string& hbType, float hbAmount,
                 const SdkMap& customParams) override;
    void SetTrackAdShow(const std::string& adPlatform, const std::string& adId, bool playSuccess,
                        const SdkMap& customParams) override;
    void SetTrackAdClick(const std::string& adPlatform, const std::string& adId, const SdkMap& customParams) override;
};

}  // namespace KXCore::SDK::Analytics

namespace KXCore::SDK {
// Spares each including file its own copy of the registry code. Change the interface, the class or
// the name string here and in the alias together, since all three form the type.
extern template class SdkRegistry<Analytics::IReyun, Analytics::DummyReyun, "ReyunRegistry">;
}

namespace KXCore::SDK::Analytics {
using ReyunRegistry = SdkRegistry<IReyun, DummyReyun, "ReyunRegistry">;
}
