#include "boot/preload_const.h"

#include <memory>

#include "boot/symbols_definition.h"
#include "platform/app_settings.h"
#include "platform/date_time.h"
#include "platform/errors.h"
#include "platform/resources.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Skarnel {

std::int64_t PreloadConst::requestSn = 0;
std::string PreloadConst::rollbackUrl;

namespace {

std::string Setting(std::string_view key) { return kx::AppSettings::Current().Require(key); }

// A host setting may name its scheme ("http://127.0.0.1:8080"); https otherwise.
std::string WithScheme(const std::string& host) {
    if (host.rfind("http://", 0) == 0 || host.rfind("https://", 0) == 0) return host;
    return "https://" + host;
}

}  // namespace

std::string PreloadConst::PLEXO_ID() { return Setting(kSettingGameId); }

std::string PreloadConst::CombineUIPrefabPath(std::string_view pname) { return "UIPrefabs/" + std::string(pname); }
std::string PreloadConst::GetAppLoadObjectsPath() { return "Prefabs/AppLoadObjects"; }
std::string PreloadConst::GetLoadingBgPath() { return "UIPrefabs/Bg_Quillon_QT"; }
std::string PreloadConst::GetOS() { return "android"; }

std::int64_t PreloadConst::SecondsSinceBegin(std::int64_t utcMilliseconds) {
    return (utcMilliseconds - timestampBeginTime.unixMilliseconds) / 1000;
}

std::int64_t PreloadConst::UtcTimestamp() { return SecondsSinceBegin(kx::DateTime::UtcNow().unixMilliseconds); }

std::int64_t PreloadConst::GetUtcTimestampForHttpRequest() {
    std::int64_t seconds = UtcTimestamp();
    return seconds + ++requestSn;
}

std::string PreloadConst::GetRequestUrl() {
    if (!rollbackUrl.empty()) return rollbackUrl;
    std::string host = Setting(SymbolsDefinition::PRESET_INTL() ? kSettingBackendHostIntl : kSettingBackendHost);
    return WithScheme(host) + "/plexoFB/option.do";
}

std::string PreloadConst::GetRealNameAuthUrl(bool isTestDevice) {
    return WithScheme(Setting(isTestDevice ? kSettingRealNameHostTest : kSettingRealNameHost)) + "/plexoFB/option.do";
}

std::string PreloadConst::GetMaintenanceNoticeAddr() {
    return WithScheme(Setting(kSettingNoticeHost)) +
           (SymbolsDefinition::PRESET_INTL() ? "/SkarnFile/stop/MaintenanceNotice_intl.csv"
                                             : "/SkarnFile/stop/MaintenanceNotice.csv");
}

std::string PreloadConst::GetAppleAppId() { return PLEXO_ID(); }

std::string PreloadConst::GetAppleStoreAppAddress() {
    return Setting(kSettingAppleStoreLinkPrefix) + "id" + GetAppleAppId();
}

std::string PreloadConst::GetTapTapAppId() { return Setting(kSettingTapTapAppId); }

std::string PreloadConst::FindRRes() {
    auto bytes = kx::Resources::LoadBytes(DK);
    if (!bytes) throw kx::IoError("key texture \"DK\" is missing");
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()), static_cast<int>(bytes->size()), &width,
                              &height, &channels, 4),
        stbi_image_free);
    if (!pixels) throw kx::IoError("key texture \"DK\" is unreadable");
    if (width < 4 || height < 4) throw kx::IoError("key texture \"DK\" is smaller than 4x4");
    std::string key;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) {
            int red = pixels.get()[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            key += static_cast<char>(red + kKeyCharOffset);
        }
    return key;
}

}  // namespace Skarnel
