/*
 * Checks the registry contract on each of the eleven SDK kinds with one set of typed tests.
 * KX_KIND pairs a registry and its do-nothing class with the names their log lines carry, and
 * Kinds feeds those pairs to the fixture. The fixture resets the registry's static state around
 * each test and captures the log, so a case sees just its own lines. Expected texts are compared
 * whole, so a changed message fails here.
 */
#include "sdk/sdk_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"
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
namespace {

using kx::LogLevel;

// The names are pointers as template arguments, which must point to objects with static storage; a
// string literal is not allowed there, hence the arrays KX_KIND defines.
template <class R, class D, const char* N, const char* DN>
struct Kind {
    using Registry = R;
    using Dummy = D;
    static std::string Tag() { return std::string("[") + N + "]"; }
    static std::string FallbackLine() { return Tag() + " 未注册任何实现，使用 " + DN + " 替代"; }
};

// KX_KIND(Platform, TapTap, DummyTapTap) yields TapTapKind, whose Tag() is "[TapTapRegistry]".
#define KX_KIND(ns, kind, dummy)                                         \
    constexpr char k##kind##Name[] = #kind "Registry";                   \
    constexpr char k##kind##Dummy[] = #dummy;                            \
    using kind##Kind = Kind<ns::kind##Registry, ns::dummy, k##kind##Name, k##kind##Dummy>;
KX_KIND(Platform, DouYinRecover, DummyDouYinRecover)
KX_KIND(Platform, TapTap, DummyTapTap)
KX_KIND(Platform, WeChat, DummyWeChat)
KX_KIND(Other, OAID, DummyOAID)
KX_KIND(Analytics, AppsFlyer, DummyAppsFlyerProxy)
KX_KIND(Analytics, Facebook, DummyFacebookProxy)
KX_KIND(Analytics, Firebase, DummyFirebaseProxy)
KX_KIND(Analytics, GDTAction, DummyGDTAction)
KX_KIND(Analytics, Rangers, DummyRangers)
KX_KIND(Analytics, Reyun, DummyReyun)
KX_KIND(Analytics, DouYinAppLog, DummyDouYinAppLog)
#undef KX_KIND

template <class K>
class SdkRegistryTest : public ::testing::Test {
protected:
    using Registry = typename K::Registry;
    // Resets before as well as after, since an earlier test in the process may have left an
    // implementation registered.
    SdkRegistryTest() { Registry::ResetForTests(); }
    ~SdkRegistryTest() override { Registry::ResetForTests(); }
    // A second object of the kind stands in for an adapter.
    static auto Adapter() { return std::make_shared<typename K::Dummy>(); }
    std::vector<std::string> Lines(LogLevel level) const { return log.Lines(level); }
    kx::LogCapture log;
};

using Kinds = ::testing::Types<DouYinRecoverKind, TapTapKind, WeChatKind, OAIDKind, AppsFlyerKind, FacebookKind,
                               FirebaseKind, GDTActionKind, RangersKind, ReyunKind, DouYinAppLogKind>;
TYPED_TEST_SUITE(SdkRegistryTest, Kinds);

TYPED_TEST(SdkRegistryTest, FallsBackOnceWithAWarning) {
    using Registry = typename TypeParam::Registry;
    auto first = Registry::Instance();
    auto second = Registry::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(std::dynamic_pointer_cast<typename TypeParam::Dummy>(first));
    EXPECT_EQ(this->Lines(LogLevel::Warning), std::vector<std::string>{TypeParam::FallbackLine()});
}

TYPED_TEST(SdkRegistryTest, LateRegistrationReplacesTheFallbackAndTheFirstOneWins) {
    using Registry = typename TypeParam::Registry;
    // Asking first creates the fallback, so the registration below has something to replace.
    auto kept = Registry::Instance();
    auto adapter = this->Adapter();
    Registry::Register(adapter);
    Registry::Register(this->Adapter());
    EXPECT_EQ(Registry::Instance(), adapter);
    EXPECT_NE(kept, adapter);
    // Two Register calls give exactly two lines: the first succeeds, the second is refused.
    EXPECT_EQ(this->Lines(LogLevel::Info),
              (std::vector<std::string>{TypeParam::Tag() + " 注册成功", TypeParam::Tag() + " 已被注册,跳过重复注册"}));
}

TYPED_TEST(SdkRegistryTest, ANullRegistrationCountsAndFallsBack) {
    using Registry = typename TypeParam::Registry;
    // A null registration stores nothing but uses up the one registration, so the adapter offered
    // below is refused and the fallback stays.
    Registry::Register(nullptr);
    auto fallback = Registry::Instance();
    EXPECT_TRUE(std::dynamic_pointer_cast<typename TypeParam::Dummy>(fallback));
    Registry::Register(this->Adapter());
    EXPECT_EQ(Registry::Instance(), fallback);
    EXPECT_EQ(this->Lines(LogLevel::Warning), std::vector<std::string>{TypeParam::FallbackLine()});
    // Compares the last line only, which belongs to the refused adapter.
    EXPECT_EQ(this->Lines(LogLevel::Info).back(), TypeParam::Tag() + " 已被注册,跳过重复注册");
}

}  // namespace
}  // namespace KXCore::SDK
