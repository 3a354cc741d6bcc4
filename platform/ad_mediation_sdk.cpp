/*
 * Holds the process-wide wrapper behind one mutex and creates a recording one on the first request
 * if none is installed.
 */
#include "platform/ad_mediation_sdk.h"

#include <mutex>

#include "platform/recording_ad_mediation_sdk.h"

namespace kx {

namespace {
std::mutex g_lock;
std::shared_ptr<AdMediationSdk> g_sdk;
}  // namespace

AdMediationSdk& AdMediationSdk::Instance() {
    std::lock_guard lock(g_lock);
    if (!g_sdk) g_sdk = std::make_shared<RecordingAdMediationSdk>();
    return *g_sdk;
}

void AdMediationSdk::Install(std::shared_ptr<AdMediationSdk> sdk) {
    std::lock_guard lock(g_lock);
    // Installing null makes the next Instance call create a fresh recording wrapper.
    g_sdk = std::move(sdk);
}

}  // namespace kx
