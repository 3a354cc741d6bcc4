// This edition's build switches. The boot reads PRESET_INTL and ANTI_INDULGENCE; the
// others are read by the downloaded game code.
#pragma once

namespace Skarnel {

// Fixes the edition's choices at compile time as static constexpr functions that each return a
// literal. They hold no state and need no instance, so code can use them in if constexpr or
// static_assert, and a changed value takes effect once the code that includes this header is
// rebuilt. Because they are functions and not macros, a misspelt name fails to compile, where an
// unknown name in #if would quietly count as 0.
class SymbolsDefinition {
public:
    static constexpr bool PRESET_INTL() { return false; }
    static constexpr bool PRESET_QUILLON() { return true; }
    static constexpr bool CHANNEL_QUILLON() { return true; }
    static constexpr bool CHANNEL_QUILLON_FXR() { return false; }
    static constexpr bool CHANNEL_QUILLON_TT() { return false; }
    static constexpr bool CHANNEL_QUILLON_IOS() { return false; }
    static constexpr bool CHANNEL_IOS_NATIONAL() { return false; }
    static constexpr bool CHANNEL_IOS_INTERNATIONAL() { return false; }
    static constexpr bool CHANNEL_GOOGLEPLAY() { return false; }
    static constexpr bool CHANNEL_HARMONYOS() { return false; }
    // True together with CHANNEL_QUILLON, so the channel switches are not exclusive: code that
    // reads them cannot stop at the first true one and assume the others are false.
    static constexpr bool CHANNEL_WX() { return true; }
    static constexpr bool U8IAP() { return false; }
    static constexpr bool MIU8_PLUGIN() { return false; }
    static constexpr bool LUA_DEBUG() { return false; }
    static constexpr bool TA_PLUGIN() { return true; }
    static constexpr bool GPG_LOGIN() { return false; }
    static constexpr bool GP_LOCAL_NOTI() { return false; }
    static constexpr bool SERVER_VERIFY() { return true; }
    static constexpr bool PHONE_VERIFY() { return true; }
    static constexpr bool PLATFORM_IAP() { return false; }
    static constexpr bool FIREBASE_PLUGIN() { return false; }
    static constexpr bool FACEBOOK_PLUGIN() { return false; }
    static constexpr bool REYUN_PLUGIN() { return true; }
    static constexpr bool OAID_PLUGIN() { return true; }
    static constexpr bool APPSFLYER_PLUGIN() { return false; }
    static constexpr bool ANTI_INDULGENCE() { return true; }
    static constexpr bool DOUYIN_RECOVER() { return true; }
    static constexpr bool RANGERS_PLUGIN() { return false; }
    static constexpr bool GDT_ACTION_PLUGIN() { return true; }
    static constexpr bool TEST_APP_INFO() { return false; }
    static constexpr bool SERVICE_DEBUG_1() { return false; }
    static constexpr bool TEST_DEBUG() { return false; }
    static constexpr bool COUPON_SUPPORT_TEST() { return false; }
    static constexpr bool DISABLE_PURCHASE_UI() { return false; }
    static constexpr bool UPDATE_ADVALUE() { return true; }
};

}  // namespace Skarnel
