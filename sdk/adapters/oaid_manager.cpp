#include "sdk/adapters/oaid_manager.h"

#include <memory>
#include <utility>

#include "sdk/adapters/oaid.h"

namespace KXCore::SDK::Other {

void OAIDManager::GetDeviceIds(const std::string& certFileName, Callback callback) {
    OAID::GetDeviceIds(certFileName, std::move(callback));
}

void OAIDManager::GetDeviceIdsByCertStr(const std::string& certStr, Callback callback) {
    OAID::GetDeviceIdsByCertStr(certStr, std::move(callback));
}

void OAIDManagerRegister::Register() { OAIDRegistry::Register(std::make_shared<OAIDManager>()); }

}  // namespace KXCore::SDK::Other
