// The device-identifier kind over the plug-in adapter OAID, and its start-up registration.
#pragma once

#include "sdk/other/oaid.h"

namespace KXCore::SDK::Other {

class OAIDManager final : public IOAID {
public:
    void GetDeviceIds(const std::string& certFileName, Callback callback) override;
    void GetDeviceIdsByCertStr(const std::string& certStr, Callback callback) override;
};

class OAIDManagerRegister {
public:
    // Passes a new OAIDManager to OAIDRegistry.
    static void Register();
};

}  // namespace KXCore::SDK::Other
