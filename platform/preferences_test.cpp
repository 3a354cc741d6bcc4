/*
 * Checks Preferences against real files in a directory made for each test. The usual pattern is to
 * write through one instance and read through a second, because the file is loaded only in the
 * constructor. Damage is staged by writing to the path before an instance is built, and LogCapture
 * is created ahead of the step whose messages are counted.
 */
#include "platform/preferences.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "platform/file_util.h"
#include "platform/log.h"

namespace kx {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run in parallel out of each other's
        // files.
        dir = std::filesystem::temp_directory_path() /
              ("kx_prefs_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process id may have left behind.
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
        // The key equals the name of a top-level field of the file; it must not clash, since user
        // keys are nested under "entries".
        p.SetIntValue("version", 3);
        p.SetFloatValue("volume", 0.5f);
        // The quote in the value makes the round trip depend on JSON escaping.
        p.SetStringValue("name", "x\"y");
        EXPECT_EQ(p.GetIntValue("name", -1), -1);  // another type reads as the fallback
        p.SetIntValue("gone", 1);
        p.DeleteKeyValue("gone");
        ASSERT_TRUE(p.SaveFile());
    }
    // Nothing is saved when an instance goes out of scope, so this one sees just what SaveFile
    // wrote.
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
    // Load must open the real path alone; taking the truncated temporary file would fail to parse
    // and lose "a".
    Preferences p(path);
    EXPECT_EQ(p.GetIntValue("a"), 1);
}

TEST_F(PreferencesTest, UnreadableFileIsMovedAsideAndRunStartsEmpty) {
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // Preferences reads it.
    std::ofstream(path) << "not json at all";
    LogCapture log;
    Preferences p(path);
    EXPECT_FALSE(p.HasKeyValue("a"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
    EXPECT_EQ(*FileUtil::ReadAll(path + ".corrupt"), "not json at all");
    // The same instance must remain usable after the move and write a fresh file at the original
    // path.
    p.SetIntValue("a", 2);
    EXPECT_TRUE(p.SaveFile());
    EXPECT_EQ(Preferences(path).GetIntValue("a"), 2);
}

TEST_F(PreferencesTest, FloatsJsonCannotHoldAreRefusedAndTheFileStaysReadable) {
    {
        Preferences p(path);
        p.SetFloatValue("volume", 0.5f);
        p.SetIntValue("level", 7);
        LogCapture log;
        for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()})
            p.SetFloatValue("volume", bad);
        // A refused value must not create the key either. With the three refusals above this makes
        // the four warnings expected below.
        p.SetFloatValue("fresh", std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
        EXPECT_FALSE(p.HasKeyValue("fresh"));
        ASSERT_TRUE(p.SaveFile());
    }
    Preferences p(path);
    EXPECT_FLOAT_EQ(p.GetFloatValue("volume"), 0.5f);
    EXPECT_EQ(p.GetIntValue("level"), 7);
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt"));
}

// Each unreadable entry (an older build wrote NaN as null; a hand-edited int of 1e300) is dropped alone.
TEST_F(PreferencesTest, AnUnreadableEntryLosesOnlyItself) {
    // The entries fail in different ways: null is no number, 1e300 and 4294967296 exceed an int,
    // 1e300 exceeds a float, 2.5 is not whole, "blob" is no known type and 7 is no object. The
    // library walks objects in key order, so "level" and "name" are read between broken entries,
    // which proves that the loop carries on.
    std::ofstream(path) << R"({"version":1,"entries":{)"
                           R"("nan":{"type":"float","value":null},)"
                           R"("huge":{"type":"int","value":1e300},)"
                           R"("wide":{"type":"int","value":4294967296},)"
                           R"("big":{"type":"float","value":1e300},)"
                           R"("half":{"type":"int","value":2.5},)"
                           R"("odd":{"type":"blob","value":1},)"
                           R"("bare":7,)"
                           R"("name":{"type":"string","value":"kept"},)"
                           R"("level":{"type":"int","value":3}}})";
    LogCapture log;
    Preferences p(path);
    EXPECT_EQ(p.GetStringValue("name"), "kept");
    EXPECT_EQ(p.GetIntValue("level"), 3);
    for (const char* gone : {"nan", "huge", "wide", "big", "half", "odd", "bare"}) {
        EXPECT_FALSE(p.HasKeyValue(gone)) << gone;
        // The quotes are part of the search, so a short name such as "big" matches only as a
        // quoted key.
        EXPECT_TRUE(log.Contains(std::string("\"") + gone + "\"")) << gone;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt"));
}

// Something that exists at the file's path but cannot be read as a file.
TEST_F(PreferencesTest, FileThatCannotBeReadIsMovedAsideLikeACorruptOne) {
    namespace fs = std::filesystem;
    // How to create the obstacle, which file type must turn up under the new name, and which words
    // the error must contain.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        fs::file_type kind;
        const char* wantInLog;
    };
    const Case cases[] = {
        {"a directory", [](const std::string& p) {
             fs::create_directory(p);
             // A file inside shows later that the directory was moved whole and not emptied.
             std::ofstream(p + "/inside.txt") << "kept";
         }, fs::file_type::directory, "cannot read"},
        {"a link to itself", [](const std::string& p) { fs::create_symlink(p, p); }, fs::file_type::symlink,
         "cannot open"},
        {"a socket", [](const std::string& p) {
             int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             // The strict comparison leaves room for the terminating zero copied below. A failed
             // ASSERT returns from this lambda only, not from the test.
             ASSERT_LT(p.size(), sizeof address.sun_path);
             std::memcpy(address.sun_path, p.c_str(), p.size() + 1);
             // bind() creates the socket's file, and that file stays after the descriptor is
             // closed.
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
             ::close(fd);
         }, fs::file_type::socket, "cannot open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The second run finds the first one's file aside.
        for (const std::string& aside : {path + ".corrupt", path + ".corrupt.1"}) {
            SCOPED_TRACE(aside);
            // On the second run this deletes the good file saved by the first, so the obstacle can
            // be created again.
            fs::remove(path);
            c.make(path);
            LogCapture log;
            Preferences p(path);
            EXPECT_FALSE(p.HasKeyValue("a"));
            auto errors = log.Lines(LogLevel::Error);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(c.wantInLog), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find("moved aside to " + aside), std::string::npos) << errors[0];
            // symlink_status looks at the link itself; following a link that points to itself
            // would end in an error.
            EXPECT_EQ(fs::symlink_status(aside).type(), c.kind);
            EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
            p.SetIntValue("a", 2);
            EXPECT_TRUE(p.SaveFile());
            EXPECT_EQ(Preferences(path).GetIntValue("a"), 2);
            // Still the one error from the move: neither the save nor the reload added another.
            EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        }
        if (c.kind == fs::file_type::directory) {
            EXPECT_EQ(*FileUtil::ReadAll(path + ".corrupt/inside.txt"), "kept");
        }
        // Removes the files set aside as well; otherwise the next case would find ".corrupt" taken
        // and the expected names would be off.
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    }
}

}  // namespace
}  // namespace kx
