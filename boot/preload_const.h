// The boot flow's constants: request addresses, view-template paths, request timestamps and the
// key text of the downloadable code. Hosts and store ids come from the app settings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/date_time.h"

namespace Skarnel {

class PreloadConst {
public:
    // Language codes of the preload texts.
    struct LanguageType {
        static constexpr std::string_view None = "";
        static constexpr std::string_view ChineseSimplified = "cn";
        static constexpr std::string_view ChineseTraditional = "cnt";
        static constexpr std::string_view Korean = "kr";
        static constexpr std::string_view Japenese = "jp";
        static constexpr std::string_view English = "en";
        static constexpr std::string_view Spanish = "es";
        static constexpr std::string_view Russian = "ru";
        static constexpr std::string_view Portuguese = "pt";
        static constexpr std::string_view French = "fr";
        static constexpr std::string_view Germen = "ge";
    };

    // App settings read here (values are never logged).
    static constexpr std::string_view kSettingGameId = "plexo_id";
    static constexpr std::string_view kSettingBackendHost = "backend_host";
    static constexpr std::string_view kSettingBackendHostIntl = "backend_host_intl";
    static constexpr std::string_view kSettingNoticeHost = "notice_host";
    static constexpr std::string_view kSettingAppleStoreLinkPrefix = "apple_store_link_prefix";
    static constexpr std::string_view kSettingTapTapAppId = "taptap_app_id";
    static constexpr std::string_view kSettingRealNameHost = "realname_host";
    static constexpr std::string_view kSettingRealNameHostTest = "realname_host_test";
    static constexpr std::string_view kSettingUserAgreementUrl = "user_agreement_url";
    static constexpr std::string_view kSettingPrivacyPolicyUrl = "privacy_policy_url";

    // Origin of all timestamps: 1970-01-01 UTC.
    static constexpr kx::DateTime timestampBeginTime{};
    // Request timestamps handed out in this process.
    static std::int64_t requestSn;
    // A replacement request URL, set only by the maintenance notice on test devices.
    static std::string rollbackUrl;
    // Resource name of the key texture.
    static constexpr std::string_view DK = "DK";

    // The game's id at the backend (setting "plexo_id"; equal to its App Store id).
    static std::string PLEXO_ID();

    static std::string CombineUIPrefabPath(std::string_view pname);  // "UIPrefabs/" + pname
    static std::string GetAppLoadObjectsPath();                      // "Prefabs/AppLoadObjects"
    static std::string GetLoadingBgPath();                           // "UIPrefabs/Bg_Quillon_QT"
    static std::string GetOS();                                      // "android"

    // Whole seconds from timestampBeginTime to the given UTC instant, truncated toward zero.
    static std::int64_t SecondsSinceBegin(std::int64_t utcMilliseconds);
    // Whole seconds since 1970-01-01 UTC on the engine's wall clock.
    static std::int64_t UtcTimestamp();
    // The seconds now plus a counter that grows by one per call, so two requests built within
    // one second still carry different timestamps.
    static std::int64_t GetUtcTimestampForHttpRequest();

    // rollbackUrl when set, else "https://" + backend host (a host with its own scheme keeps it) + "/plexoFB/option.do".
    static std::string GetRequestUrl();
    // "https://" + the real-name verification host (the test host on test devices) + "/plexoFB/option.do".
    static std::string GetRealNameAuthUrl(bool isTestDevice);
    // "https://" + notice host (a host with its own scheme keeps it) + "/SkarnFile/stop/MaintenanceNotice.csv" (the "_intl" file with PRESET_INTL).
    static std::string GetMaintenanceNoticeAddr();
    static std::string GetAppleAppId();
    // The store link prefix + "id" + GetAppleAppId().
    static std::string GetAppleStoreAppAddress();
    static std::string GetTapTapAppId();

    // The 16-character key text of the downloadable code, rebuilt from the red channels of the
    // pixels (x, y), x and y from 0 to 3, of the texture "DK" (y counted from the top row), each
    // value plus kKeyCharOffset. Throws kx::IoError when the texture is missing or unreadable.
    static std::string FindRRes();
    static constexpr int kKeyCharOffset = 32;
};

}  // namespace Skarnel
