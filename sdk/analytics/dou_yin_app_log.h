// App log and conversion events: the interface the game code calls, its do-nothing
// implementation and its registry.
#pragma once

#include <string>

#include "sdk/sdk_registry.h"
#include "sdk/sdk_types.h"

namespace KXCore::SDK::Analytics {

// App log calls for game code, kept abstract so that the backend can be swapped without touching
// callers. It has no query for the initialised state, so a caller has to keep track itself of
// whether InitAppLog has run.
class IDouYinAppLog {
public:
    virtual ~IDouYinAppLog() = default;
    // Five bools in a row: the compiler accepts them in any order, so check each call site against
    // this list when changing it.
    virtual void InitAppLog(const std::string& app_id, const std::string& channel, bool imeiEnable,
                            bool autoTrackEnabled, bool logEnable, bool enablePlay, bool encryptAndCompress) = 0;
    virtual void SetUserUniqueID(const std::string& user_id) = 0;
    // Failures go through the same call as successes, told apart by is_success alone.
    virtual void EventRegister(const std::string& method, bool is_success, const std::string& unique_id) = 0;
    // The amount is a whole number and no currency code goes with it; a floating value of 6.99
    // passed here would be cut to 6.
    virtual void EventPurchase(const std::string& content_type, const std::string& content_name,
                               const std::string& content_id, int content_num, const std::string& payment_channel,
                               bool is_success, int currency_amount) = 0;
    virtual void onEvent(const std::string& event_name, const SdkMap& objects) = 0;
};

// Logs each call and reports nothing.
class DummyDouYinAppLog final : public IDouYinAppLog {
public:
    void InitAppLog(const std::string& app_id, const std::string& channel, bool imeiEnable, bool autoTrackEnabled,
                    bool logEnable, bool enablePlay, bool encryptAndCompress) override;
    void SetUserUniqueID(const std::string& user_id) override;
    void EventRegister(const std::string& method, bool is_success, const std::string& unique_id) override;
    void EventPurchase(const std::string& content_type, const std::string& content_name, const std::string& content_id,
                       int content_num, const std::string& payment_channel, bool is_success,
                       int currency_amount) override;
    void onEvent(const std::string& event_name, const SdkMap& objects) override;
};

}  // namespace KXCore::SDK::Analytics

namespace KXCore::SDK {
// Sits in KXCore::SDK because an explicit instantiation cannot be declared from inside the nested
// Analytics namespace. The three arguments must match the alias below, or the alias names a
// different type that this line does not cover.
extern template class SdkRegistry<Analytics::IDouYinAppLog, Analytics::DummyDouYinAppLog, "DouYinAppLogRegistry">;
}

namespace KXCore::SDK::Analytics {
using DouYinAppLogRegistry = SdkRegistry<IDouYinAppLog, DummyDouYinAppLog, "DouYinAppLogRegistry">;
}
