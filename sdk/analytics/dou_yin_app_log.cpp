/*
 * Writes one info line per call of the do-nothing app log and keeps no state, so the calls may
 * come in any order and any number of times.
 */
#include "sdk/analytics/dou_yin_app_log.h"

#include "platform/format.h"
#include "platform/log.h"

namespace KXCore::SDK::Analytics {

using kx::Log;

// The channel and the five switches are unnamed because they are unused; a wrong flag will not
// show in the log.
void DummyDouYinAppLog::InitAppLog(const std::string& app_id, const std::string&, bool, bool, bool, bool, bool) {
    Log::Info("DummyDouYinAppLog InitAppLog: " + app_id);
}

void DummyDouYinAppLog::SetUserUniqueID(const std::string& user_id) {
    Log::Info("DummyDouYinAppLog SetUserUniqueID: " + user_id);
}

// The success flag is dropped, so a failed registration logs the same line as a successful one.
void DummyDouYinAppLog::EventRegister(const std::string& method, bool, const std::string&) {
    Log::Info("DummyDouYinAppLog EventRegister: " + method);
}

void DummyDouYinAppLog::EventPurchase(const std::string& content_type, const std::string& content_name,
                                      const std::string& content_id, int content_num,
                                      const std::string& payment_channel, bool is_success, int currency_amount) {
    // Placeholders are numbered from zero in argument order: currency_amount is the seventh value,
    // hence {6}.
    Log::Info(kx::Format("DummyDouYinAppLog EventPurchase, content_type:{0}, content_name:{1}, content_id:{2}, "
                         "content_num:{3}, payment_channel:{4}, is_success:{5}, currency_amount:{6}",
                         content_type, content_name, content_id, content_num, payment_channel, is_success,
                         currency_amount));
}

// The event's parameters are not logged, only its name.
void DummyDouYinAppLog::onEvent(const std::string& event_name, const SdkMap&) {
    Log::Info("DummyDouYinAppLog onEvent: " + event_name);
}

}  // namespace KXCore::SDK::Analytics
