/*
 * Writes one info line per call of the do-nothing Rangers class, with nearly all the arguments in
 * it, so the log shows what the game would have reported. Nothing is stored, and no call checks
 * that InitAppLog came first.
 */
#include "sdk/analytics/rangers.h"

#include "platform/format.h"
#include "platform/log.h"

namespace KXCore::SDK::Analytics {

using kx::Log;

void DummyRangers::InitAppLog(const std::string& app_id, const std::string& channel, bool imeiEnable,
                              bool autoTrackEnabled, bool logEnable, bool enablePlay, bool encryptAndCompress) {
    // All seven arguments are printed, which makes a swapped pair among the five switches visible
    // in the log.
    Log::Info(kx::Format("DummyRangers InitAppLog, app_id:{0}, channel:{1}, imeiEnable:{2}, autoTrackEnabled:{3}, "
                         "logEnable:{4}, enablePlay:{5}, encryptAndCompress:{6}",
                         app_id, channel, imeiEnable, autoTrackEnabled, logEnable, enablePlay, encryptAndCompress));
}

void DummyRangers::SetUserUniqueID(const std::string& user_id) {
    Log::Info("DummyRangers SetUserUniqueID, user_id:" + user_id);
}

// The user id here is the one passed in; it is not compared with the one given to SetUserUniqueID.
void DummyRangers::EventRegister(const std::string& method, bool is_success, const std::string& unique_id) {
    Log::Info(kx::Format("DummyRangers EventRegister, method:{0}, isSuccess:{1}, unique_id:{2}", method, is_success,
                         unique_id));
}

void DummyRangers::EventPurchase(const std::string& content_type, const std::string& content_name,
                                 const std::string& content_id, int content_num, const std::string& payment_channel,
                                 bool is_success, int currency_amount) {
    // The amount is printed as the plain integer received, without a currency or a unit.
    Log::Info(kx::Format("DummyRangers EventPurchase, content_type:{0}, content_name:{1}, content_id:{2}, "
                         "content_num:{3}, payment_channel:{4}, isSuccess:{5}, currencyAmount:{6}",
                         content_type, content_name, content_id, content_num, payment_channel, is_success,
                         currency_amount));
}

// The map is unnamed because it is unused: two events with the same name and different parameters
// log the same line.
void DummyRangers::OnEvent(const std::string& event_name, const SdkMap&) {
    Log::Info("DummyRangers OnEvent, event_name:" + event_name);
}

}  // namespace KXCore::SDK::Analytics
