/*
 * Puts the process-wide SDK state back to its start through each owner's own static reset, so a
 * test's result does not depend on the tests before it. The list is kept by hand: a new registry
 * or adapter with static state needs its own line here, or that state carries over into the next
 * test.
 */
#include "sdk/testing/sdk_test_support.h"

#include "platform/ad_mediation_sdk.h"
#include "sdk/ad/ad_manager_base.h"
#include "sdk/ad/ad_manager_registry.h"
#include "sdk/adapters/douyin_app_log_sdk.h"
#include "sdk/adapters/douyin_recover_sdk.h"
#include "sdk/adapters/gdt_action_sdk.h"
#include "sdk/adapters/oaid.h"
#include "sdk/adapters/sdk_startup.h"
#include "sdk/adapters/wx_plugin_sdk.h"
#include "sdk/analytics/apps_flyer.h"
#include "sdk/analytics/dou_yin_app_log.h"
#include "sdk/analytics/facebook.h"
#include "sdk/analytics/firebase.h"
#include "sdk/analytics/gdt_action.h"
#include "sdk/analytics/rangers.h"
#include "sdk/analytics/reyun.h"
#include "sdk/main_thread_dispatcher.h"
#include "sdk/other/oaid.h"
#include "sdk/platform/dou_yin_recover.h"
#include "sdk/platform/tap_tap.h"
#include "sdk/platform/we_chat.h"

namespace KXCore::SDK {

void ResetSdkForTests() {
    Adapters::RemoveStartupRegistrationsForTests();
    MainThreadDispatcher::ResetForTests();
    // Each registry is its own template instantiation with its own static members, so resetting
    // one leaves the others as they were.
    Platform::DouYinRecoverRegistry::ResetForTests();
    Platform::TapTapRegistry::ResetForTests();
    Platform::WeChatRegistry::ResetForTests();
    Other::OAIDRegistry::ResetForTests();
    Analytics::AppsFlyerRegistry::ResetForTests();
    Analytics::FacebookRegistry::ResetForTests();
    Analytics::FirebaseRegistry::ResetForTests();
    Analytics::GDTActionRegistry::ResetForTests();
    Analytics::RangersRegistry::ResetForTests();
    Analytics::ReyunRegistry::ResetForTests();
    Analytics::DouYinAppLogRegistry::ResetForTests();
    Ad::AdManagerRegistry::ResetForTests();
    Ad::AdManagerBase::ResetEventsForTests();
    // Separate from Other::OAIDRegistry above: that call clears the registration, this one the
    // adapter's own state.
    OAID::ResetForTests();
    DouyinRecover::DouyinRecoverSDK::ResetForTests();
    DouyinAppLog::DouyinAppLogSDK::ResetForTests();
    ThirdPart::GDTAction::GDTActionSDK::ResetForTests();
    kx::AdMediationSdk::Install(nullptr);
    WXPlugin::SDK::ResetForTests();
}

}  // namespace KXCore::SDK
