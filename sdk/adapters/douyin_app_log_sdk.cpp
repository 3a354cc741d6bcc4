#include "sdk/adapters/douyin_app_log_sdk.h"

#include "sdk/adapters/java_calls.h"

using KXCore::SDK::Adapters::CallOn;
using kx::java::JavaRef;
using kx::java::JavaValue;

namespace DouyinAppLog {

namespace {

KXCore::SDK::Adapters::KeptSdkObjects g_kept("com.douyin.recover.DouYinAppLog");

const JavaRef& Sdk() { return g_kept.instance(); }
const JavaRef& Activity() { return g_kept.activity(); }

JavaValue ToJava(const kx::SdkValue& value) {
    return std::visit([](const auto& v) -> JavaValue { return v; }, value);
}

}  // namespace

void DouyinAppLogSDK::InitAppLog(const std::string& app_id, const std::string& channel, bool imeiEnable,
                                 bool autoTrackEnabled, bool logEnable, bool enablePlay, bool encryptAndCompress) {
    CallOn<void>(Sdk(), "InitAppLog", Activity(), app_id, channel, Activity(), imeiEnable, autoTrackEnabled, logEnable,
                 enablePlay, encryptAndCompress);
}

void DouyinAppLogSDK::SetUserUniqueID(const std::string& user_id) { CallOn<void>(Sdk(), "setUserUniqueID", user_id); }

void DouyinAppLogSDK::EventRegister(const std::string& method, bool is_success) {
    CallOn<void>(Sdk(), "EventRegister", method, is_success);
}

void DouyinAppLogSDK::EventPurchase(const std::string& content_type, const std::string& content_name,
                                    const std::string& content_id, int content_num,
                                    const std::string& payment_channel, bool is_success, int currency_amount) {
    CallOn<void>(Sdk(), "EventPurchase", content_type, content_name, content_id, static_cast<int32_t>(content_num),
                 payment_channel, is_success, static_cast<int32_t>(currency_amount));
}

void DouyinAppLogSDK::onEvent(const std::string& event_name, const kx::SdkMap& objects) {
    auto& bridge = kx::java::JavaBridge::Current();
    JavaRef json = bridge.New("org.json.JSONObject", {});
    for (const auto& [key, value] : objects) bridge.Call(json, "put", {key, ToJava(value)});
    CallOn<void>(Sdk(), "onEvent", event_name, json);
}

void DouyinAppLogSDK::ResetForTests() { g_kept.Reset(); }

}  // namespace DouyinAppLog
