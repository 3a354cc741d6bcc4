#include "boot/preload_user_attribute.h"

#include <optional>

#include "boot/simple_prst_data_helper.h"
#include "platform/application.h"
#include "platform/json.h"
#include "platform/preferences.h"

namespace Skarnel {

bool PreloadUserAttribute::isTestDevice = false;
std::string PreloadUserAttribute::UniquePlayerId;

KX_JSON_RECORD(PreloadUserAttribute::PlatformUserInfo, overridedPlayerId, uniquePlayerId, gameCenterUserId,
               googlePlayGameUserId, channelUserId)

namespace {

struct StoredAttributes {
    PreloadUserAttribute::PlatformUserInfo platformUserInfo;
    bool isConfirmUserProtocol = false;
    bool isAntiIndulgencePassed = false;
};

PreloadUserAttribute::PlatformUserInfo ReadPlatformUserInfo() {
    PreloadUserAttribute::PlatformUserInfo info;
    if (!kx::Preferences::HasKey(PreloadUserAttribute::platformUserInfoKey)) return info;
    const char* owner = "[PreloadUserAttribute] stored \"platform_user_info\"";
    try {
        kx::Json::ReadLenient(kx::Json::Parse(kx::Preferences::GetString(PreloadUserAttribute::platformUserInfoKey)), info,
                              owner);
    } catch (const kx::JsonError& e) {
        kx::Log::Warning(std::string(owner) + " is unreadable (" + e.what() + "); player ids fall back to the device id");
    }
    return info;
}

std::optional<StoredAttributes>& Stored() {
    static std::optional<StoredAttributes> stored;
    return stored;
}

StoredAttributes& S() {
    auto& stored = Stored();
    if (!stored) {
        stored.emplace();
        stored->platformUserInfo = ReadPlatformUserInfo();
        stored->isConfirmUserProtocol = KXCommon::SimplePrstDataHelper::GetBool(PreloadUserAttribute::kConfirmUserProtocolKey);
        stored->isAntiIndulgencePassed = KXCommon::SimplePrstDataHelper::GetBool(PreloadUserAttribute::kAntiIndulgencePassedKey);
    }
    return *stored;
}

std::string FirstNotEmpty(std::initializer_list<std::string_view> texts) {
    for (auto t : texts)
        if (!t.empty()) return std::string(t);
    return {};
}

}  // namespace

PreloadUserAttribute::PlatformUserInfo& PreloadUserAttribute::platformUserInfo() { return S().platformUserInfo; }

std::string PreloadUserAttribute::GetDeviceId() { return kx::SystemInfo::deviceUniqueIdentifier(); }
std::string PreloadUserAttribute::GetDeviceIdOrIDFA() { return GetDeviceId(); }

std::string PreloadUserAttribute::GetCachedPlayerIdOrDeviceId() {
    const auto& info = platformUserInfo();
    return FirstNotEmpty({info.overridedPlayerId, info.uniquePlayerId, GetDeviceId()});
}

std::string PreloadUserAttribute::GetPlayerId() {
    return UniquePlayerId.empty() ? GetCachedPlayerIdOrDeviceId() : UniquePlayerId;
}

std::string PreloadUserAttribute::GameCenterUserId() { return platformUserInfo().gameCenterUserId; }
std::string PreloadUserAttribute::GooglePlayGameUserId() { return platformUserInfo().googlePlayGameUserId; }
std::string PreloadUserAttribute::ChannelUserId() { return platformUserInfo().channelUserId; }

bool PreloadUserAttribute::IsConfirmUserProtocol() { return S().isConfirmUserProtocol; }

void PreloadUserAttribute::IsConfirmUserProtocol(bool value) {
    S().isConfirmUserProtocol = value;
    KXCommon::SimplePrstDataHelper::SaveBool(kConfirmUserProtocolKey, value, true);
}

bool PreloadUserAttribute::IsAntiIndulgencePassed() { return S().isAntiIndulgencePassed; }

void PreloadUserAttribute::IsAntiIndulgencePassed(bool value) {
    S().isAntiIndulgencePassed = value;
    KXCommon::SimplePrstDataHelper::SaveBool(kAntiIndulgencePassedKey, value, true);
}

void PreloadUserAttribute::Reload() {
    Stored().reset();
    isTestDevice = false;
    UniquePlayerId.clear();
}

}  // namespace Skarnel
