/*
 * Logs the calls of the do-nothing Firebase class and answers the id request with an empty string.
 * GetFirebaseId is the one method here that writes no log line; it calls back instead, so that
 * code waiting for an id can go on.
 */
#include "sdk/analytics/firebase.h"

#include "platform/format.h"
#include "platform/log.h"

namespace KXCore::SDK::Analytics {

using kx::Log;

void DummyFirebaseProxy::Init() { Log::Info("DummyFirebaseProxy.Init"); }
void DummyFirebaseProxy::AnalyticsLogin() { Log::Info("DummyFirebaseProxy.AnalyticsLogin"); }

void DummyFirebaseProxy::AnalyticsInAppPurchase(const std::string& product_id, float price, float value,
                                                const std::string& currency, float quantity) {
    Log::Info(kx::Format(
        "DummyFirebaseProxy.AnalyticsInAppPurchase, product_id: {0}, price: {1}, value: {2}, currency: {3}, quantity: {4}",
        product_id, price, value, currency, quantity));
}

void DummyFirebaseProxy::AnalyticsCustomEvent(const std::string& eventName) {
    Log::Info("DummyFirebaseProxy.AnalyticsCustomEvent, eventName: " + eventName);
}

// The last two parameters are unnamed because they are unused: the previous cache value is not
// logged, and the callback is destroyed without a call.
void DummyFirebaseProxy::AnalyticsAROAndTaichi(const std::string& platform, const std::string& networkName,
                                               const std::string& format, const std::string& unitName, double revenue,
                                               const std::string& currency, float, std::function<void(float)>) {
    Log::Info(kx::Format("DummyFirebaseProxy.AnalyticsAROAndTaichi, platform: {0}, networkName: {1}, format: {2}, "
                         "unitName: {3}, revenue: {4}, currency: {5}",
                         platform, networkName, format, unitName, revenue, currency));
}

void DummyFirebaseProxy::GetFirebaseId(std::function<void(const std::string&)> callback) {
    // Calling an empty std::function throws std::bad_function_call, hence the test. The callback
    // runs on the caller's thread before GetFirebaseId returns.
    if (callback) callback("");
}

}  // namespace KXCore::SDK::Analytics
