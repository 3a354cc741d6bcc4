#include "boot/file_x_utils.h"

#include <gtest/gtest.h>

#include <fstream>

#include "boot/testing/boot_test_support.h"
#include "platform/date_time.h"
#include "platform/errors.h"
#include "platform/file_util.h"

namespace KXCommon {
namespace {

TEST(FileXUtils, AppendsToTheFileOfTheFirstDayOfTheProcess) {
    Skarnel::testing::TempFolder dir;
    // 2031-03-04 23:30 in a zone 60 minutes ahead of UTC: the local date is 5 March.
    Skarnel::testing::AppRun run({}, kx::DateTime::FromCivil(2031, 3, 4, 23, 30).unixMilliseconds);
    run.clock->SetOffset(60);
    run.engine.application().dataPath = (dir.path() / "app" / "Data").string();
    FileXUtils::logPath.clear();

    FileXUtils::Log("first");
    auto want = (dir.path() / "app" / "DebugLogs" / "game_log_20310305.txt").string();
    EXPECT_EQ(FileXUtils::logPath, want);
    run.clock->Advance(24 * 3600 * 1000);  // past midnight: the path stays
    FileXUtils::Log("second line");
    EXPECT_EQ(FileXUtils::logPath, want);
    EXPECT_EQ(kx::FileUtil::ReadAll(want), "first\nsecond line\n");
    FileXUtils::logPath.clear();
}

TEST(FileXUtils, UnwritableFolderIsAnIoError) {
    Skarnel::testing::TempFolder dir;
    Skarnel::testing::AppRun run;
    // a plain file where the log folder should be
    std::ofstream(dir.path() / "DebugLogs") << "x";
    run.engine.application().dataPath = (dir.path() / "Data").string();
    FileXUtils::logPath.clear();
    EXPECT_THROW(FileXUtils::Log("line"), kx::IoError);
    FileXUtils::logPath.clear();
}

}  // namespace
}  // namespace KXCommon
