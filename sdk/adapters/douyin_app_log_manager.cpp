/*
 * Forwards analytics calls to the static functions of DouyinAppLogSDK, and registers the
 * forwarding manager with DouYinAppLogRegistry.
 */
#include "sdk/adapters/douyin_app_log_manager.h"

#include <memory>

#include "sdk/adapters/douyin_app_log_sdk.h"

namespace KXCore::SDK::Analytics {

using DouyinAppLog::DouyinAppLogSDK;

// Five bool parameters stand side by side, so two swapped arguments would still compile; keep the
// order the same in both signatures.
void DouyinAppLogManager::InitAppLog(const std::string& app_id, const std::string& channel, bool imeiEnable,
                                     bool autoTrackEnabled, bool logEnable, bool enablePlay, bool encryptAndCompress) {
    DouyinAppLogSDK::InitAppLog(app_id, channel, imeiEnable, autoTrackEnabled, logEnable, enablePlay, encryptAndCompress);
}

void DouyinAppLogManager::SetUserUniqueID(const std::string& user_id) { DouyinAppLogSDK::SetUserUniqueID(user_id); }

// The third argument is unnamed and goes no further: the SDK receives just the method and whether
// it succeeded.
void DouyinAppLogManager::EventRegister(const std::string& method, bool is_success, const std::string&) {
    DouyinAppLogSDK::EventRegister(method, is_success);
}

// content_num is the fourth argument and currency_amount the last; both are int, so mixing them up
// would go unnoticed by the compiler.
void DouyinAppLogManager::EventPurchase(const std::string& content_type, const std::string& content_name,
                                        const std::string& content_id, int content_num,
                                        const std::string& payment_channel, bool is_success, int currency_amount) {
    DouyinAppLogSDK::EventPurchase(content_type, content_name, content_id, content_num, payment_channel, is_success,
                                   currency_amount);
}

void DouyinAppLogManager::onEvent(const std::string& event_name, const SdkMap& objects) {
    DouyinAppLogSDK::onEvent(event_name, objects);
}

}  // namespace KXCore::SDK::Analytics

namespace KXCore::SDK::Platform {

// Each call creates a new manager and passes it to the registry as a shared pointer.
void DouyinAppLogManagerRegister::Register() {
    Analytics::DouYinAppLogRegistry::Register(std::make_shared<Analytics::DouyinAppLogManager>());
}

}  // namespace KXCore::SDK::Platform
