/*
 * Holds one static record that the getters and the content setter share, and each of them runs the
 * set-up before touching it. The set-up reads the stored record, fills missing content fields from
 * the built-in resource, moves the version history forward when the application is newer, and
 * saves the result.
 */
#include "boot/version_data.h"

#include "boot/hot_res_info.h"
#include "platform/application.h"
#include "platform/json.h"
#include "platform/preferences.h"
#include "platform/resources.h"

namespace Skarnel {

std::string VersionData::logTag = "[VER]";
VersionData::VersionCodePrstData VersionData::versionCodePrstData;
bool VersionData::inited = false;

KX_JSON_RECORD(VersionData::VersionCodePrstData, installVer, prevVer, ver, validConfigCode, validHotResVersion,
               contentVersion)

namespace {

// Overwrites the fields present in the stored text; a field of the wrong type keeps its value.
void ReadStoredRecord(std::string_view text, VersionData::VersionCodePrstData& record) {
    kx::Json::ReadLenient(kx::Json::Parse(text), record, VersionData::logTag + " stored \"version\"");
}

}  // namespace

void VersionData::EnsureInited() {
    logTag = "[VER]";
    if (inited) return;
    // A repeated set-up must not inherit values from the run before.
    versionCodePrstData = {};
    auto& record = versionCodePrstData;
    // This stays true even if the stored text can't be parsed. Such a record is treated as an old
    // install with default versions: with application 1.4.0 it ends as install 1.2.8, previous
    // 1.2.8, current 1.4.0.
    bool existed = kx::Preferences::HasKey(PREFS_KEY_VERSION);
    if (existed) {
        try {
            ReadStoredRecord(kx::Preferences::GetString(PREFS_KEY_VERSION), record);
        } catch (const kx::JsonError& e) {
            kx::Log::Error(logTag + " " + e.what());
        }
    }
    if (record.contentVersion.empty()) {
        if (auto builtIn = kx::Resources::LoadText(kBuiltInVersionInfo))
            ApplyContentVersion(*builtIn);
        else
            kx::Log::Error(logTag + " built-in version info \"_version_info\" is missing; content version left empty");
    }
    const std::string& appVersion = kx::Application::version();
    if (existed) {
        // Must come before the comparison, or an empty current version would be moved into
        // prevVer.
        for (std::string* v : {&record.installVer, &record.prevVer, &record.ver})
            if (v->empty()) *v = defaultVer;
        switch (CompareVersion(record.ver, appVersion)) {
            case VersionOrder::Below:
                // The old version has to be kept before it is overwritten: stored 1.2.8 with
                // application 1.2.9 gives previous 1.2.8 and current 1.2.9.
                record.prevVer = record.ver;
                record.ver = appVersion;
                break;
            case VersionOrder::NotComparable:
                kx::Log::Error(logTag + " stored version \"" + record.ver + "\" and application version \"" + appVersion +
                               "\" cannot be ordered; the stored versions are kept");
                break;
            case VersionOrder::Equal:
            // After a downgrade the record keeps the higher version, so ver can differ from the
            // running application's.
            case VersionOrder::Above:
                break;
        }
    } else {
        record.installVer = record.prevVer = record.ver = appVersion;
    }
    Save();
    inited = true;
}

void VersionData::Save() {
    try {
        kx::Preferences::SetString(PREFS_KEY_VERSION, kx::Json::ToJson(versionCodePrstData));
    } catch (const kx::JsonError& e) {
        kx::Log::Error(logTag + " version record not saved: " + e.what());
        return;
    }
    kx::Preferences::Save();
}

bool VersionData::ApplyContentVersion(std::string_view json) {
    // Parsing into a local record keeps the shared one unchanged when the text is rejected.
    HotResInfo info;
    try {
        info = kx::Json::FromJson<HotResInfo>(json);
    } catch (const kx::JsonError&) {
        kx::Log::Error(logTag + " Hot resources info file format error!");
        return false;
    }
    versionCodePrstData.validConfigCode = info.config_code;
    versionCodePrstData.validHotResVersion = info.hot_res_version;
    versionCodePrstData.contentVersion = info.content_version;
    return true;
}

void VersionData::SetContentVersionDataFromJson(std::string_view json) {
    // Without the set-up first, Save would store a record with empty version fields.
    EnsureInited();
    if (ApplyContentVersion(json)) Save();
}

// The getters return references into the shared record, so a later content update shows through
// them.
const std::string& VersionData::InstallVersion() { EnsureInited(); return versionCodePrstData.installVer; }
const std::string& VersionData::PrevVersion() { EnsureInited(); return versionCodePrstData.prevVer; }
const std::string& VersionData::CurVersion() { EnsureInited(); return versionCodePrstData.ver; }
const std::string& VersionData::ValidConfigCode() { EnsureInited(); return versionCodePrstData.validConfigCode; }
const std::string& VersionData::ValidHotResVersion() { EnsureInited(); return versionCodePrstData.validHotResVersion; }
const std::string& VersionData::ContentVersion() { EnsureInited(); return versionCodePrstData.contentVersion; }

}  // namespace Skarnel
