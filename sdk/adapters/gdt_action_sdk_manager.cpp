#include "sdk/adapters/gdt_action_sdk_manager.h"

#include <memory>

#include "platform/app_settings.h"
#include "platform/errors.h"
#include "sdk/adapters/gdt_action_sdk.h"

namespace KXCore::SDK::Analytics {

using ThirdPart::GDTAction::GDTActionSDK;

void GDTActionSDKManager::Init() {
    const auto& settings = kx::AppSettings::Current();
    GDTActionSDK::Init(settings.Require("m_ActionSetID"), settings.Require("m_AppSecreKey"));
}

void GDTActionSDKManager::SetUserUniqueId(const std::string&) {
    throw kx::NotImplementedError("GDTActionSDKManager.SetUserUniqueId is not implemented");
}

void GDTActionSDKManager::setAnidEnable(bool) {
    throw kx::NotImplementedError("GDTActionSDKManager.setAnidEnable is not implemented");
}

void GDTActionSDKManager::Start() { GDTActionSDK::Start(); }
void GDTActionSDKManager::LogAction(const std::string& actionType) { GDTActionSDK::LogAction(actionType); }
void GDTActionSDKManager::OnRegister(const std::string& method, bool success) { GDTActionSDK::OnRegister(method, success); }
void GDTActionSDKManager::OnLogin(const std::string& method, bool success) { GDTActionSDK::OnLogin(method, success); }

void GDTActionSDKManager::OnPurchase(const std::string& type, const std::string& name, const std::string& id, int number,
                                     const std::string& channel, const std::string& currency, int value, bool success) {
    GDTActionSDK::OnPurchase(type, name, id, number, channel, currency, value, success);
}

std::string GDTActionSDKManager::GetClickID() { return GDTActionSDK::GetClickID(); }

void GDTActionSDKManagerRegister::Register() { GDTActionRegistry::Register(std::make_shared<GDTActionSDKManager>()); }

}  // namespace KXCore::SDK::Analytics
