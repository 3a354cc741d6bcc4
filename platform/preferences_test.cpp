#include "platform/preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/file_util.h"
#include "platform/log.h"

namespace kx {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("kx_prefs_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        path = (dir / "prefs.json").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    std::string path;
};

TEST_F(PreferencesTest, TypedValuesSurviveSave) {
    {
        Preferences p(path);
        p.SetIntValue("version", 3);
        p.SetFloatValue("volume", 0.5f);
        p.SetStringValue("name", "x\"y");
        EXPECT_EQ(p.GetIntValue("name", -1), -1);  // another type reads as the fallback
        p.SetIntValue("gone", 1);
        p.DeleteKeyValue("gone");
        ASSERT_TRUE(p.SaveFile());
    }
    Preferences p(path);
    EXPECT_EQ(p.GetIntValue("version"), 3);
    EXPECT_FLOAT_EQ(p.GetFloatValue("volume"), 0.5f);
    EXPECT_EQ(p.GetStringValue("name"), "x\"y");
    EXPECT_FALSE(p.HasKeyValue("gone"));
}

TEST_F(PreferencesTest, CrashBetweenWriteAndRenameKeepsTheOldFile) {
    {
        Preferences p(path);
        p.SetIntValue("a", 1);
        ASSERT_TRUE(p.SaveFile());
    }
    // A half-written temporary file left by a crash before the rename.
    std::ofstream(path + ".tmp") << "{\"version\":1,\"entries\":{\"a\":{\"ty";
    Preferences p(path);
    EXPECT_EQ(p.GetIntValue("a"), 1);
}

TEST_F(PreferencesTest, UnreadableFileIsMovedAsideAndRunStartsEmpty) {
    std::ofstream(path) << "not json at all";
    LogCapture log;
    Preferences p(path);
    EXPECT_FALSE(p.HasKeyValue("a"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
    EXPECT_EQ(*FileUtil::ReadAll(path + ".corrupt"), "not json at all");
    p.SetIntValue("a", 2);
    EXPECT_TRUE(p.SaveFile());
    EXPECT_EQ(Preferences(path).GetIntValue("a"), 2);
}

}  // namespace
}  // namespace kx
