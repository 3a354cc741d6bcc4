/*
 * Writes one info line per call of the do-nothing attribution class. Custom parameter maps are
 * left out of the lines, and nothing is kept from one call to the next.
 */
#include "sdk/analytics/reyun.h"

#include "platform/format.h"
#include "platform/log.h"

namespace KXCore::SDK::Analytics {

using kx::Log;

// Format is needed for the bool: with a plain +, true would move the literal's pointer by one and
// log the text without its first letter.
void DummyReyun::setPrintLog(bool is_enable) { Log::Info(kx::Format("DummyReyun setPrintLog: {0}", is_enable)); }
void DummyReyun::PreInit() { Log::Info("DummyReyun PreInit"); }

// An empty oaid is accepted and simply leaves the end of the line blank.
void DummyReyun::Init(const std::string& channelId, const std::string& oaid) {
    Log::Info("DummyReyun Init, channelId: " + channelId + ", oaid: " + oaid);
}

void DummyReyun::Register(const std::string& user_id) { Log::Info("DummyReyun Register,user_id: " + user_id); }
void DummyReyun::Login(const std::string& user_id) { Log::Info("DummyReyun Login,user_id: " + user_id); }

void DummyReyun::Setryzf(const std::string& ryTID, const std::string& ryzfType, const std::string& hbType,
                         float hbAmount, const SdkMap&) {
    Log::Info(kx::Format("DummyReyun Setryzf, ryTID:{0}, ryzfType:{1}, hbType:{2}, hbAmount:{3}", ryTID, ryzfType,
                         hbType, hbAmount));
}

// playSuccess is printed, so a failed show still leaves a line in the log.
void DummyReyun::SetTrackAdShow(const std::string& adPlatform, const std::string& adId, bool playSuccess,
                                const SdkMap&) {
    Log::Info(kx::Format("DummyReyun SetTrackAdShow, adPlatform:{0}, adId:{1}, playSuccess:{2}", adPlatform, adId,
                         playSuccess));
}

// Both ids are strings, so plain concatenation is enough here.
void DummyReyun::SetTrackAdClick(const std::string& adPlatform, const std::string& adId, const SdkMap&) {
    Log::Info("DummyReyun SetTrackAdClick, adPlatform:" + adPlatform + ", adId:" + adId);
}

}  // namespace KXCore::SDK::Analytics
