/*
 * Turns each call of the do-nothing Facebook class into one info line; nothing is stored or sent,
 * so no call depends on an earlier one.
 */
#include "sdk/analytics/facebook.h"

#include "platform/format.h"
#include "platform/log.h"

namespace KXCore::SDK::Analytics {

using kx::Log;

// Leaves no state behind, which is why IsInitialized still answers false afterwards.
void DummyFacebookProxy::Init() { Log::Info("DummyFacebookProxy Init"); }
void DummyFacebookProxy::AnalyticsLogin() { Log::Info("DummyFacebookProxy AnalyticsLogin"); }

void DummyFacebookProxy::FacebookIAPEvent(float logPurchase, const std::string& currency, const std::string& productId,
                                          const std::string& contentType) {
    // Goes through Format because the amount is a float; the other three values are already
    // strings.
    Log::Info(kx::Format("DummyFacebookProxy FacebookIAPEvent, logPurchase: {0}, currency: {1}, productId: {2}, type: {3}",
                         logPurchase, currency, productId, contentType));
}

void DummyFacebookProxy::LogCompletedRegistrationEvent(const std::string& registrationMethod) {
    Log::Info("DummyFacebookProxy LogCompletedRegistrationEvent, registrationMethod: " + registrationMethod);
}

// The name is logged as given, with no check for an empty one.
void DummyFacebookProxy::AnalyticsCustomEvent(const std::string& eventName) {
    Log::Info("DummyFacebookProxy AnalyticsCustomEvent: " + eventName);
}

}  // namespace KXCore::SDK::Analytics
