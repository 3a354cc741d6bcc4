// Bridge to the app-log SDK's Java class com.douyin.recover.DouYinAppLog: keeps the activity and
// the SDK instance for the process and calls it on the caller's thread.
#pragma once

#include <string>

#include "platform/sdk_values.h"

namespace DouyinAppLog {

class DouyinAppLogSDK {
public:
    // Java InitAppLog with nine arguments: the activity, app_id, channel, the activity again and
    // the five switches.
    static void InitAppLog(const std::string& app_id, const std::string& channel, bool imeiEnable,
                           bool autoTrackEnabled, bool logEnable, bool enablePlay, bool encryptAndCompress);
    static void SetUserUniqueID(const std::string& user_id);
    static void EventRegister(const std::string& method, bool is_success);
    static void EventPurchase(const std::string& content_type, const std::string& content_name,
                              const std::string& content_id, int content_num, const std::string& payment_channel,
                              bool is_success, int currency_amount);
    // Fills a new org.json.JSONObject from objects in key order, then Java onEvent; a failing put
    // propagates and onEvent is not called.
    static void onEvent(const std::string& event_name, const kx::SdkMap& objects);

    // Test support, never called by runtime code: the activity and instance are read again.
    static void ResetForTests();
};

}  // namespace DouyinAppLog
