/*
 * Runs the set-up against a test engine's preferences and resources. The record is static and
 * outlives an engine, so the tests clear inited before the first read to force a new set-up, and
 * clear it again at the end so that no later test sees their values.
 */
#include "boot/version_data.h"

#include <gtest/gtest.h>

#include "boot/testing/boot_test_support.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/resources.h"

namespace Skarnel {
namespace {

// The member order is the order of the values in the case table: install, previous, current,
// configuration code, resource version, content version.
struct Versions {
    std::string installVer, prevVer, ver, validConfigCode, validHotResVersion, contentVersion;
    bool operator==(const Versions&) const = default;
};

// With inited cleared, the first getter called here runs the whole set-up, and the others read its
// result.
Versions Current() {
    return {VersionData::InstallVersion(), VersionData::PrevVersion(),     VersionData::CurVersion(),
            VersionData::ValidConfigCode(), VersionData::ValidHotResVersion(), VersionData::ContentVersion()};
}

// Lets GoogleTest print both records in readable form when they differ.
std::ostream& operator<<(std::ostream& os, const Versions& v) {
    return os << v.installVer << "/" << v.prevVer << "/" << v.ver << " content " << v.validConfigCode << "/"
              << v.validHotResVersion << "/" << v.contentVersion;
}

// The demo's built-in "_version_info": config 1, hot res 1.0.0, content 1.0.0.
TEST(VersionData, FirstRunUpgradeAndDowngrade) {
    // An absent stored text stands for a first run. Where contentVersion is "3", the built-in info
    // isn't consulted, so the other two content fields stay empty unless stored. In the wrongly
    // typed case the number 128 is skipped, ver falls back to 1.2.8, and that value then moves to
    // prevVer because 1.4.0 is newer. For "same version", 1.3 equals 1.3.0, so the stored spelling
    // remains.
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        const char* appVersion;
        Versions want;
    } cases[] = {
        {"first run", std::nullopt, "1.3.0", {"1.3.0", "1.3.0", "1.3.0", "1", "1.0.0", "1.0.0"}},
        {"upgrade",
         R"({"installVer":"1.0.0","prevVer":"1.0.0","ver":"1.2.8","validConfigCode":"7","validHotResVersion":"2.0","contentVersion":"2.0.1"})",
         "1.2.9",
         {"1.0.0", "1.2.8", "1.2.9", "7", "2.0", "2.0.1"}},
        {"upgrade across a part of two digits", R"({"installVer":"1.0","prevVer":"1.0","ver":"1.2.9","contentVersion":"3"})",
         "1.2.10", {"1.0", "1.2.9", "1.2.10", "", "", "3"}},
        {"same version", R"({"installVer":"1.0","prevVer":"1.0","ver":"1.3.0","contentVersion":"3"})", "1.3",
         {"1.0", "1.0", "1.3.0", "", "", "3"}},
        {"downgrade changes nothing", R"({"installVer":"1.0","prevVer":"1.1","ver":"2.0","contentVersion":"3"})", "1.9.9",
         {"1.0", "1.1", "2.0", "", "", "3"}},
        {"stored record without install version", R"({"ver":"1.3.0","contentVersion":"3"})", "1.3.0",
         {"1.2.8", "1.2.8", "1.3.0", "", "", "3"}},
        {"stored record without content version", R"({"installVer":"1.0","prevVer":"1.0","ver":"1.0"})", "1.0",
         {"1.0", "1.0", "1.0", "1", "1.0.0", "1.0.0"}},
        {"unreadable stored record", "{not json", "1.4.0", {"1.2.8", "1.2.8", "1.4.0", "1", "1.0.0", "1.0.0"}},
        {"wrongly typed field", R"({"installVer":"1.0","prevVer":"1.0","ver":128,"contentVersion":"3"})", "1.4.0",
         {"1.0", "1.2.8", "1.4.0", "", "", "3"}},
        {"unorderable stored version is kept", R"({"installVer":"1.0","prevVer":"1.0","ver":"beta","contentVersion":"3"})",
         "1.4.0", {"1.0", "1.0", "beta", "", "", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::AppRun run;
        // The application version and the preference must both be in place before Current(), which
        // is where the set-up reads them.
        run.engine.application().version = c.appVersion;
        if (c.stored) kx::Preferences::SetString("version", *c.stored);
        VersionData::inited = false;
        EXPECT_EQ(Current(), c.want);
        // what was decided is stored
        auto saved = kx::Json::Parse(kx::Preferences::GetString("version"));
        // The empty default makes a missing key fail the check, as the expected versions aren't
        // empty.
        EXPECT_EQ(saved.value("ver", ""), c.want.ver);
        EXPECT_EQ(saved.value("installVer", ""), c.want.installVer);
        EXPECT_EQ(saved.value("contentVersion", ""), c.want.contentVersion);
    }
    VersionData::inited = false;
}

TEST(VersionData, UnreadableStoredRecordIsLogged) {
    testing::AppRun run;
    kx::Preferences::SetString("version", "{not json");
    kx::LogCapture log;
    VersionData::inited = false;
    VersionData::CurVersion();
    // Exactly one error also shows that the fallback to the built-in info and the default versions
    // went through without a further complaint.
    EXPECT_EQ(log.Count(kx::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Entries().at(0).text.starts_with("[VER] JSON parse error"));
    VersionData::inited = false;
}

TEST(VersionData, ContentVersionFromJson) {
    // Both runs share this folder. The first ends with its block, so the value read in the second
    // comes from storage and not from memory.
    testing::TempFolder dir;
    {
        testing::AppRun run(dir.path());
        VersionData::inited = false;
        VersionData::SetContentVersionDataFromJson(R"({"config_code":"9","content_version":"4.1"})");
        EXPECT_EQ(VersionData::ValidConfigCode(), "9");
        // The key is absent from the text, and the field is emptied instead of keeping the earlier
        // value.
        EXPECT_EQ(VersionData::ValidHotResVersion(), "");
        EXPECT_EQ(VersionData::ContentVersion(), "4.1");

        // One text that isn't JSON, one that is JSON but no object, and one with a field of the
        // wrong type. Unlike the stored record, where such a field is skipped, here it rejects the
        // whole text.
        const char* bad[] = {"not json", "[1]", R"({"content_version":5})"};
        for (const char* text : bad) {
            SCOPED_TRACE(text);
            kx::LogCapture log;
            VersionData::SetContentVersionDataFromJson(text);
            EXPECT_TRUE(log.Contains(kx::LogLevel::Error, "[VER] Hot resources info file format error!"));
            EXPECT_EQ(VersionData::ContentVersion(), "4.1");
            EXPECT_EQ(VersionData::ValidConfigCode(), "9");
        }
    }
    testing::AppRun run(dir.path());
    VersionData::inited = false;
    EXPECT_EQ(VersionData::ContentVersion(), "4.1");
    VersionData::inited = false;
}

TEST(VersionData, MissingBuiltInVersionInfoIsLogged) {
    kx::Engine engine;  // no resources
    kx::LogCapture log;
    VersionData::inited = false;
    EXPECT_EQ(VersionData::ContentVersion(), "");
    EXPECT_TRUE(log.Contains(kx::LogLevel::Error, "\"_version_info\" is missing"));
    // The missing resource affects the content fields alone; the version history is still set up
    // from the application version.
    EXPECT_EQ(VersionData::CurVersion(), "1.0.0");
    VersionData::inited = false;
}

}  // namespace
}  // namespace Skarnel
