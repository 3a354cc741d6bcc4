// Device identifiers (OAID, VAID, AAID): the interface the game code calls, its do-nothing
// implementation and its registry.
#pragma once

#include <functional>
#include <string>

#include "sdk/sdk_registry.h"

namespace KXCore::SDK::Other {

class IOAID {
public:
    // (oaid, vaid, aaid)
    using Callback = std::function<void(const std::string&, const std::string&, const std::string&)>;

    virtual ~IOAID() = default;
    virtual void GetDeviceIds(const std::string& certFileName, Callback callback) = 0;
    virtual void GetDeviceIdsByCertStr(const std::string& certStr, Callback callback) = 0;
};

// Answers three empty identifiers at once, without a line.
class DummyOAID final : public IOAID {
public:
    void GetDeviceIds(const std::string& certFileName, Callback callback) override;
    void GetDeviceIdsByCertStr(const std::string& certStr, Callback callback) override;
};

}  // namespace KXCore::SDK::Other

namespace KXCore::SDK {
extern template class SdkRegistry<Other::IOAID, Other::DummyOAID, "OAIDRegistry">;
}

namespace KXCore::SDK::Other {
using OAIDRegistry = SdkRegistry<IOAID, DummyOAID, "OAIDRegistry">;
}
