// The conversion-tracking kind over GDTActionSDK, with the action-set id and app secret key
// from the application settings ("m_ActionSetID", "m_AppSecreKey"), and its start-up
// registration.
#pragma once

#include "sdk/analytics/gdt_action.h"

namespace KXCore::SDK::Analytics {

class GDTActionSDKManager final : public IGDTAction {
public:
    // Throws KeyNotFoundError when a setting is missing.
    void Init() override;
    // Not implemented: throws kx::NotImplementedError and makes no Java call.
    void SetUserUniqueId(const std::string& uniqueId) override;
    // Not implemented: throws kx::NotImplementedError and makes no Java call.
    void setAnidEnable(bool enable) override;
    void Start() override;
    void LogAction(const std::string& actionType) override;
    void OnRegister(const std::string& method, bool success) override;
    void OnLogin(const std::string& method, bool success) override;
    void OnPurchase(const std::string& type, const std::string& name, const std::string& id, int number,
                    const std::string& channel, const std::string& currency, int value, bool success) override;
    std::string GetClickID() override;
};

class GDTActionSDKManagerRegister {
public:
    static void Register();
};

}  // namespace KXCore::SDK::Analytics
