#include "sdk/adapters/gdt_action_sdk.h"

#include "sdk/adapters/java_calls.h"

using KXCore::SDK::Adapters::CallStaticOn;
using kx::java::JavaRef;
using kx::java::JavaValue;

namespace ThirdPart::GDTAction {

namespace {

constexpr const char* sdkCls = "com.qq.gdt.action.GDTAction";
constexpr const char* actionUtilsCls = "com.qq.gdt.action.ActionUtils";

// Only the activity: the SDK is reached through static calls.
KXCore::SDK::Adapters::KeptSdkObjects g_kept(sdkCls);

const JavaRef& Activity() { return g_kept.activity(); }

}  // namespace

void GDTActionSDK::Init(const std::string& actionSetId, const std::string& appSecretKey) {
    CallStaticOn<void>(sdkCls, "init", Activity(), actionSetId, appSecretKey);
}

void GDTActionSDK::Start() { CallStaticOn<void>(sdkCls, "start"); }
void GDTActionSDK::LogAction(const std::string& actionType) { CallStaticOn<void>(sdkCls, "logAction", actionType); }
void GDTActionSDK::SetUserUniqueId(const std::string& uniqueId) { CallStaticOn<void>(sdkCls, "setUserUniqueId", uniqueId); }
void GDTActionSDK::setAnidEnable(bool enable) { CallStaticOn<void>(sdkCls, "setAnidEnable", enable); }

void GDTActionSDK::OnRegister(const std::string& method, bool success) {
    CallStaticOn<void>(actionUtilsCls, "onRegister", method, success);
}

void GDTActionSDK::OnLogin(const std::string& method, bool success) {
    CallStaticOn<void>(actionUtilsCls, "onLogin", method, success);
}

void GDTActionSDK::OnPurchase(const std::string& type, const std::string& name, const std::string& id, int number,
                              const std::string& channel, const std::string& currency, int value, bool success) {
    CallStaticOn<void>(actionUtilsCls, "onPurchase", type, name, id, static_cast<int32_t>(number), channel, currency,
                       static_cast<int32_t>(value), success);
}

std::string GDTActionSDK::GetClickID() {
    try {
        JavaValue answer = CallStaticOn<JavaValue>(sdkCls, "getClickID", Activity());
        if (std::holds_alternative<std::monostate>(answer)) return "other";
        std::string id = kx::java::ValueAs<std::string>(answer);
        return id.empty() ? "other" : id;
    } catch (const std::exception&) {
        return "none";
    }
}

void GDTActionSDK::ResetForTests() { g_kept.Reset(); }

}  // namespace ThirdPart::GDTAction
