// Rangers app log: the interface the game code calls, its do-nothing implementation and its
// registry.
#pragma once

#include <string>

#include "sdk/sdk_registry.h"
#include "sdk/sdk_types.h"

namespace KXCore::SDK::Analytics {

// Rangers calls for game code, abstract so that callers do not depend on the SDK. Unlike the
// reporting calls, which return nothing, IsInitialized gives an answer, so it is the one way to
// ask about the state through this interface.
class IRangers {
public:
    virtual ~IRangers() = default;
    virtual bool IsInitialized() const = 0;
    // The five switches are all bools, so the compiler cannot catch a wrong order; keep this order
    // in overrides and call sites.
    virtual void InitAppLog(const std::string& app_id, const std::string& channel, bool imeiEnable,
                            bool autoTrackEnabled, bool logEnable, bool enablePlay, bool encryptAndCompress) = 0;
    virtual void SetUserUniqueID(const std::string& user_id) = 0;
    virtual void EventRegister(const std::string& method, bool is_success, const std::string& unique_id) = 0;
    virtual void EventPurchase(const std::string& content_type, const std::string& content_name,
                               const std::string& content_id, int content_num, const std::string& payment_channel,
                               bool is_success, int currency_amount) = 0;
    // The map is a const reference, so an implementation that reports later has to take its own
    // copy.
    virtual void OnEvent(const std::string& event_name, const SdkMap& objects) = 0;
};

// Logs each call and reports nothing.
class DummyRangers final : public IRangers {
public:
    // InitAppLog does not turn this to true, so a caller must not loop until it does.
    bool IsInitialized() const override { return false; }
    void InitAppLog(const std::string& app_id, const std::string& channel, bool imeiEnable, bool autoTrackEnabled,
                    bool logEnable, bool enablePlay, bool encryptAndCompress) override;
    void SetUserUniqueID(const std::string& user_id) override;
    void EventRegister(const std::string& method, bool is_success, const std::string& unique_id) override;
    void EventPurchase(const std::string& content_type, const std::string& content_name, const std::string& content_id,
                       int content_num, const std::string& payment_channel, bool is_success,
                       int currency_amount) override;
    void OnEvent(const std::string& event_name, const SdkMap& objects) override;
};

}  // namespace KXCore::SDK::Analytics

namespace KXCore::SDK {
// Declared outside Analytics because the template belongs to KXCore::SDK. Without a matching
// explicit instantiation in one source file, the registry's non-inline members would not link.
extern template class SdkRegistry<Analytics::IRangers, Analytics::DummyRangers, "RangersRegistry">;
}

namespace KXCore::SDK::Analytics {
using RangersRegistry = SdkRegistry<IRangers, DummyRangers, "RangersRegistry">;
}
