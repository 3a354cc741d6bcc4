/*
 * Keeps one process-wide manager together with the priority it was registered at. Register and
 * Instance both fill the same slot, and a separate flag tells a real registration from the
 * fallback.
 */
#include "sdk/ad/ad_manager_registry.h"

#include <climits>
#include <string>

#include "platform/format.h"
#include "platform/log.h"
#include "platform/type_name.h"
#include "sdk/ad/dummy_ad_manager.h"

namespace KXCore::SDK::Ad {

namespace {

struct RegistryState {
    std::shared_ptr<IAdManager> _instance;
    int _registeredPriority = INT_MIN;
    bool _hasRegistered = false;
};

RegistryState g_registry;

}  // namespace

void AdManagerRegistry::Register(std::shared_ptr<IAdManager> manager, int priority) {
    if (!manager) {
        kx::Log::Warning("[AdManagerRegistry] 广告实现为空，忽略注册");
        return;
    }
    // Taken before the move below empties the pointer; typeid on the dereferenced pointer names
    // the concrete class, not IAdManager.
    const std::string name = kx::ShortTypeName(typeid(*manager));
    // The flag is tested as well as the priority, so a first registration at INT_MIN, equal to the
    // initial value, is still accepted.
    if (g_registry._hasRegistered && g_registry._registeredPriority >= priority) {
        kx::Log::Info("[AdManagerRegistry] 已注册优先级更高的广告实现，忽略：" + name);
        return;
    }
    g_registry._instance = std::move(manager);
    g_registry._registeredPriority = priority;
    g_registry._hasRegistered = true;
    kx::Log::Info(kx::Format("[AdManagerRegistry] 注册广告实现：{0}，优先级：{1}", name, priority));
}

std::shared_ptr<IAdManager> AdManagerRegistry::Instance() {
    if (!g_registry._instance) {
        kx::Log::Warning("[AdManagerRegistry] 未注册任何广告实现，使用 DummyAdManager 替代");
        // Stored without setting _hasRegistered, so a registration of any priority replaces it; a
        // caller that kept the pointer goes on using the dummy.
        g_registry._instance = std::make_shared<DummyAdManager>();
    }
    return g_registry._instance;
}

bool AdManagerRegistry::IsRegistered() { return g_registry._hasRegistered; }

void AdManagerRegistry::ResetForTests() { g_registry = RegistryState{}; }

}  // namespace KXCore::SDK::Ad
