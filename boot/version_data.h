// The client's version history and the version of the content in use, kept in the preference
// "version": install, previous and current application version, and the content's configuration
// code, resource version and content version. Set up on first use.
#pragma once

#include <string>
#include <string_view>

#include "boot/version_compare_util.h"

namespace Skarnel {

class VersionData {
public:
    static constexpr std::string_view defaultVer = "1.2.8";
    static constexpr std::string_view PREFS_KEY_VERSION = "version";
    static constexpr std::string_view kBuiltInVersionInfo = "_version_info";

    struct VersionCodePrstData {
        std::string installVer;
        std::string prevVer;
        std::string ver;
        std::string validConfigCode;
        std::string validHotResVersion;
        std::string contentVersion;
    };

    static std::string logTag;
    static VersionCodePrstData versionCodePrstData;
    // Set once the first-use set-up has run; clear it to run the set-up again (a new run).
    static bool inited;

    static const std::string& InstallVersion();
    static const std::string& PrevVersion();
    static const std::string& CurVersion();
    static const std::string& ValidConfigCode();
    static const std::string& ValidHotResVersion();
    static const std::string& ContentVersion();

    // Takes the content part of a HotResInfo JSON text (missing keys give empty values) and
    // saves. Text that is not such a record is logged and changes nothing.
    static void SetContentVersionDataFromJson(std::string_view json);

    static VersionOrder CompareVersion(std::string_view version1, std::string_view version2) {
        return VersionCompareUtil::CompareVersion(version1, version2);
    }

private:
    static void EnsureInited();
    static void Save();
    static bool ApplyContentVersion(std::string_view json);
};

}  // namespace Skarnel
