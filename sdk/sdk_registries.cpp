// The eleven registries' members and their one instantiation each.
#include <string>

#include "platform/log.h"
#include "platform/type_name.h"
#include "sdk/analytics/apps_flyer.h"
#include "sdk/analytics/dou_yin_app_log.h"
#include "sdk/analytics/facebook.h"
#include "sdk/analytics/firebase.h"
#include "sdk/analytics/gdt_action.h"
#include "sdk/analytics/rangers.h"
#include "sdk/analytics/reyun.h"
#include "sdk/other/oaid.h"
#include "sdk/platform/dou_yin_recover.h"
#include "sdk/platform/tap_tap.h"
#include "sdk/platform/we_chat.h"

namespace KXCore::SDK {

// Starts out null, one pointer per registry type; it is filled by Register or by the first call to
// Instance.
template <class I, class F, RegistryName Name>
std::shared_ptr<I> SdkRegistry<I, F, Name>::_instance;
// Kept apart from the pointer because the fallback fills the pointer too, and that must not count
// as a registration.
template <class I, class F, RegistryName Name>
bool SdkRegistry<I, F, Name>::_hasRegistered = false;

template <class I, class F, RegistryName Name>
void SdkRegistry<I, F, Name>::Register(std::shared_ptr<I> implementation) {
    const std::string tag = std::string("[") + Name.text + "]";
    // The first registration wins; a later one is logged and its object is not stored.
    if (_hasRegistered) {
        kx::Log::Info(tag + " 已被注册,跳过重复注册");
        return;
    }
    // Also replaces a fallback that Instance created earlier. Code that kept the old pointer goes
    // on using the fallback, so register before the first use.
    _instance = std::move(implementation);
    _hasRegistered = true;
    kx::Log::Info(tag + " 注册成功");
}

template <class I, class F, RegistryName Name>
std::shared_ptr<I> SdkRegistry<I, F, Name>::Instance() {
    // The warning comes once per fallback, since later calls find the pointer set.
    if (!_instance) {
        kx::Log::Warning(std::string("[") + Name.text + "] 未注册任何实现，使用 " + kx::ShortTypeName(typeid(F)) +
                         " 替代");
        // Leaves _hasRegistered false, so a real implementation can still be registered
        // afterwards.
        _instance = std::make_shared<F>();
    }
    return _instance;
}

template <class I, class F, RegistryName Name>
void SdkRegistry<I, F, Name>::ResetForTests() {
    // Both are cleared: with the flag left set, the next Register would be skipped.
    _instance.reset();
    _hasRegistered = false;
}

// These have to follow the member definitions above, because an explicit instantiation covers only
// members already defined at that point. A new registry needs its own line here, or files that see
// its extern declaration will not link.
template class SdkRegistry<Platform::IDouYinRecover, Platform::DummyDouYinRecover, "DouYinRecoverRegistry">;
template class SdkRegistry<Platform::ITapTap, Platform::DummyTapTap, "TapTapRegistry">;
template class SdkRegistry<Platform::IWeChat, Platform::DummyWeChat, "WeChatRegistry">;
template class SdkRegistry<Other::IOAID, Other::DummyOAID, "OAIDRegistry">;
template class SdkRegistry<Analytics::IAppsFlyer, Analytics::DummyAppsFlyerProxy, "AppsFlyerRegistry">;
template class SdkRegistry<Analytics::IFacebook, Analytics::DummyFacebookProxy, "FacebookRegistry">;
template class SdkRegistry<Analytics::IFirebase, Analytics::DummyFirebaseProxy, "FirebaseRegistry">;
template class SdkRegistry<Analytics::IGDTAction, Analytics::DummyGDTAction, "GDTActionRegistry">;
template class SdkRegistry<Analytics::IRangers, Analytics::DummyRangers, "RangersRegistry">;
template class SdkRegistry<Analytics::IReyun, Analytics::DummyReyun, "ReyunRegistry">;
template class SdkRegistry<Analytics::IDouYinAppLog, Analytics::DummyDouYinAppLog, "DouYinAppLogRegistry">;

}  // namespace KXCore::SDK
