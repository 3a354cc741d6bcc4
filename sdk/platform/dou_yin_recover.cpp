/*
 * Answers callers at once without doing any work: Init and Login run their callback before they
 * return, and the Report methods log and return false. No state is kept, so calls may come in any
 * order and be repeated.
 */
#include "sdk/platform/dou_yin_recover.h"

#include "platform/format.h"
#include "platform/log.h"

namespace KXCore::SDK::Platform {

using kx::Log;

// Success runs before the line is written, so anything the callback logs comes first; the failure
// callback has no name because it never runs.
void DummyDouYinRecover::Init(std::function<void()> successCallback, std::function<void(int, const std::string&)>) {
    if (successCallback) successCallback();
    Log::Info("DummyDouYinRecover Init");
}

void DummyDouYinRecover::Login(std::function<void(int, const std::string&)> callback) {
    if (callback) callback(0, "");
    Log::Info("DummyDouYinRecover Login");
}

bool DummyDouYinRecover::ReportGameActive() {
    Log::Info("DummyDouYinRecover ReportGameActive");
    return false;
}

// Plain concatenation keeps braces in the id as they are: u{0} is logged as u{0}.
bool DummyDouYinRecover::ReportUserRegister(const std::string& user_id) {
    Log::Info("DummyDouYinRecover ReportUserRegister, user_id: " + user_id);
    return false;
}

// Only the timestamp reaches the line; the user id is dropped.
bool DummyDouYinRecover::ReportUserLogin(const std::string&, int64_t timestamp) {
    Log::Info(kx::Format("DummyDouYinRecover ReportUserLogin, timestamp: {0}", timestamp));
    return false;
}

bool DummyDouYinRecover::ReportPay(const std::string& user_id, const std::string& role_id, const std::string& order_id,
                                   int amount, const std::string& product_id, const std::string& product_name,
                                   const std::string& product_desc) {
    Log::Info(kx::Format("DummyDouYinRecover ReportPay, user_id:{0}, role_id:{1}, order_id:{2}, amount:{3}, "
                         "product_id:{4}, product_name:{5}, product_desc:{6}",
                         user_id, role_id, order_id, amount, product_id, product_name, product_desc));
    return false;
}

}  // namespace KXCore::SDK::Platform
