/*
 * Runs the callback before returning, with three empty strings; the certificate argument is
 * ignored and an empty callback skipped.
 */
#include "sdk/other/oaid.h"

namespace KXCore::SDK::Other {

void DummyOAID::GetDeviceIds(const std::string&, Callback callback) {
    if (callback) callback("", "", "");
}

void DummyOAID::GetDeviceIdsByCertStr(const std::string&, Callback callback) {
    if (callback) callback("", "", "");
}

}  // namespace KXCore::SDK::Other
