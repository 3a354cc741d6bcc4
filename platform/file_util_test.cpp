#include "platform/file_util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>


namespace kx {
namespace {

namespace fs = std::filesystem;

class FileUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(file, std::ios::binary) << std::string("a\0b", 3);
    }
    void TearDown() override { fs::remove_all(dir); }

    const std::string dir = (fs::path(KX_BINARY_DIR) / "file_util_test").string();
    const std::string file = dir + "/file";
};

TEST_F(FileUtilTest, ReadsWholeFilesAndSaysWhyNot) {
    EXPECT_EQ(FileUtil::ReadAll(file), std::string("a\0b", 3));
    struct Case {
        std::string path;
        std::string reason;
        bool present;  // what ReadIfPresent makes of it: a failure, not none
    };
    const Case cases[] = {
        {dir + "/none", "no file " + dir + "/none", false},
        {file + "/below", "no file " + file + "/below", false},
        {dir, "cannot read " + dir + ": Is a directory", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto read = FileUtil::ReadAll(c.path);
        EXPECT_FALSE(read);
        EXPECT_EQ(read.error(), c.reason);
        EXPECT_THROW(read.value(), std::runtime_error);
        auto ifPresent = FileUtil::ReadIfPresent(c.path);
        EXPECT_EQ(ifPresent.ok(), !c.present);
        EXPECT_EQ(ifPresent.error(), c.present ? c.reason : "");
        if (ifPresent) {
            EXPECT_FALSE(*ifPresent);
        }
    }
}

TEST_F(FileUtilTest, AFailedAtomicWriteSaysWhyAndKeepsTheOldFile) {
    auto written = FileUtil::WriteAtomic(file + "/below", "x");
    EXPECT_FALSE(written);
    EXPECT_EQ(written.error(), "cannot open " + file + "/below.tmp: Not a directory");
    EXPECT_EQ(FileUtil::ReadAll(file), std::string("a\0b", 3));
    EXPECT_TRUE(FileUtil::WriteAtomic(file, "new"));
    EXPECT_EQ(FileUtil::ReadAll(file), "new");
}

}  // namespace
}  // namespace kx
