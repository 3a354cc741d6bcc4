#include "sdk/adapters/sdk_startup.h"

#include <vector>

#include "platform/startup_hooks.h"
#include "sdk/adapters/douyin_app_log_manager.h"
#include "sdk/adapters/douyin_recover_manager.h"
#include "sdk/adapters/gdt_action_sdk_manager.h"
#include "sdk/adapters/oaid_manager.h"
#include "sdk/adapters/reyun_sdk_manager.h"
#include "sdk/adapters/topon_ad_manager.h"
#include "sdk/adapters/we_chat_manager.h"

namespace KXCore::SDK::Adapters {

namespace {
std::vector<int> g_hookKeys;
}  // namespace

void AddStartupRegistrations() {
    if (!g_hookKeys.empty()) return;
    for (auto* registration : {&Ad::AdManagerRegister_Topon::Register,
                               &Platform::DouyinRecoverManagerRegister::Register,
                               &Platform::DouyinAppLogManagerRegister::Register,
                               &Analytics::GDTActionSDKManagerRegister::Register,
                               &Analytics::ReyunSDKManagerRegister::Register, &Other::OAIDManagerRegister::Register,
                               &Platform::WeChatManagerRegister::Register})
        g_hookKeys.push_back(kx::StartupHooks::Add(registration));
}

void RemoveStartupRegistrationsForTests() {
    for (int key : g_hookKeys) kx::StartupHooks::Remove(key);
    g_hookKeys.clear();
}

}  // namespace KXCore::SDK::Adapters
