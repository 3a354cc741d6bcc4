/*
 * Logs and returns, keeping no account state. Both logins behave alike: the first callback, if
 * set, gets 0 before the line is written, and the success and failure callbacks are dropped, so no
 * user data arrives.
 */
#include "sdk/platform/tap_tap.h"

#include "platform/log.h"

namespace KXCore::SDK::Platform {

using kx::Log;

void DummyTapTap::Init() { Log::Info("DummyTapTap Init"); }
void DummyTapTap::Logout() { Log::Info("DummyTapTap Logout"); }

void DummyTapTap::LoginToPlatformSilent(Callback callback, LoginSuccess, LoginFail) {
    if (callback) callback(0);
    Log::Info("DummyTapTap LoginToPlatformSilent");
}

void DummyTapTap::LoginToPlatform(Callback callback, LoginSuccess, LoginFail) {
    if (callback) callback(0);
    Log::Info("DummyTapTap LoginToPlatform");
}

void DummyTapTap::OpenStore() { Log::Info("DummyTapTap OpenStore"); }
void DummyTapTap::OpenWriteReviewPage() { Log::Info("DummyTapTap OpenWriteReviewPage"); }

}  // namespace KXCore::SDK::Platform
