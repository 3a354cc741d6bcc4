/*
 * Writes one info line to the log for each analytics call and does nothing else; it keeps no
 * state, so the calls may come in any order.
 */
#include "sdk/analytics/apps_flyer.h"

#include "platform/log.h"

namespace KXCore::SDK::Analytics {

using kx::Log;

// The arguments are unnamed and stay out of the log line.
void DummyAppsFlyerProxy::Init(const std::string&, const std::string&, bool, bool, const std::string&) {
    Log::Info("DummyAppsFlyerProxy Init");
}

void DummyAppsFlyerProxy::AnalyticsCustomEvent(const std::string& eventName) {
    Log::Info("DummyAppsFlyerProxy AnalyticsCustomEvent: eventName: " + eventName);
}

void DummyAppsFlyerProxy::AFRegisterEvent() { Log::Info("DummyAppsFlyerProxy AFRegisterEvent"); }
void DummyAppsFlyerProxy::AFLoginEvent() { Log::Info("DummyAppsFlyerProxy AFLoginEvent"); }
void DummyAppsFlyerProxy::AFAdRequestEvent() { Log::Info("DummyAppsFlyerProxy AFAdRequestEvent"); }

void DummyAppsFlyerProxy::AFPlayerLvUpEvent(const std::string& lv) {
    Log::Info("DummyAppsFlyerProxy AFPlayerLvUpEvent, Lv:" + lv);
}

void DummyAppsFlyerProxy::AFIAPEvent(const std::string& currencyCode, const std::string& revenue,
                                     const std::string& contentType, const std::string& quantity) {
    // Joined with single spaces in parameter order, so an empty value shows as two spaces in a
    // row.
    Log::Info("AFIAPEvent " + currencyCode + " " + revenue + " " + contentType + " " + quantity);
}

}  // namespace KXCore::SDK::Analytics
