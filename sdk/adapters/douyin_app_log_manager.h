// The app-log kind over DouyinAppLogSDK (each operation forwarded unchanged), and its start-up
// registration.
#pragma once

#include "sdk/analytics/dou_yin_app_log.h"

namespace KXCore::SDK::Analytics {

class DouyinAppLogManager final : public IDouYinAppLog {
public:
    void InitAppLog(const std::string& app_id, const std::string& channel, bool imeiEnable, bool autoTrackEnabled,
                    bool logEnable, bool enablePlay, bool encryptAndCompress) override;
    void SetUserUniqueID(const std::string& user_id) override;
    // unique_id is not passed on.
    void EventRegister(const std::string& method, bool is_success, const std::string& unique_id) override;
    void EventPurchase(const std::string& content_type, const std::string& content_name, const std::string& content_id,
                       int content_num, const std::string& payment_channel, bool is_success,
                       int currency_amount) override;
    void onEvent(const std::string& event_name, const SdkMap& objects) override;
};

}  // namespace KXCore::SDK::Analytics

namespace KXCore::SDK::Platform {

class DouyinAppLogManagerRegister {
public:
    static void Register();
};

}  // namespace KXCore::SDK::Platform
