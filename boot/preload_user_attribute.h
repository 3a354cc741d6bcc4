// The boot flow's record of the player: ids for the backend requests, the test-device flag and
// the two consent flags (agreement accepted, real-name check passed) kept in the preferences.
#pragma once

#include <string>
#include <string_view>

namespace Skarnel {

class PreloadUserAttribute {
public:
    // Ids a platform login produced; stored by the game code as the JSON of this record.
    struct PlatformUserInfo {
        std::string overridedPlayerId;
        std::string uniquePlayerId;
        std::string gameCenterUserId;
        std::string googlePlayGameUserId;
        std::string channelUserId;
    };

    static constexpr std::string_view platformUserInfoKey = "platform_user_info";
    static constexpr std::string_view kConfirmUserProtocolKey = "IsConfirmUserProtocol";
    static constexpr std::string_view kAntiIndulgencePassedKey = "IsAntiIndulgencePassed";

    static bool isTestDevice;
    // The running game's player id, set by the game code; empty for none.
    static std::string UniquePlayerId;

    // Read from the preferences at first use. An unreadable stored record is logged and read
    // field by field as far as it goes; it is never written back.
    static PlatformUserInfo& platformUserInfo();

    static std::string GetDeviceId();
    static std::string GetDeviceIdOrIDFA();
    // overridedPlayerId, else uniquePlayerId, else the device id (the first that is not empty).
    static std::string GetCachedPlayerIdOrDeviceId();
    // UniquePlayerId when not empty, else GetCachedPlayerIdOrDeviceId(). Every boot request carries it.
    static std::string GetPlayerId();
    static std::string GameCenterUserId();
    static std::string GooglePlayGameUserId();
    static std::string ChannelUserId();

    // Consent flags: read at first use; setting one stores 1 or 0 and saves the preferences at once.
    static bool IsConfirmUserProtocol();
    static void IsConfirmUserProtocol(bool value);
    static bool IsAntiIndulgencePassed();
    static void IsAntiIndulgencePassed(bool value);

    // Reads the stored record and flags again, as at first use (a new run of the app).
    static void Reload();
};

}  // namespace Skarnel
