/*
 * Checks the exact text of tagged lines, the log level each call writes to, and the failure path
 * of the format variants.
 */
#include "foundation/tag_console.h"

#include <gtest/gtest.h>

namespace KXCommon {
namespace {

TEST(TagConsole, LineFormatAndLevels) {
    kx::LogCapture log;
    TagConsole::Log("globalevt", "x");
    TagConsole::Log("", 5);
    TagConsole::LogErrorFormat("t", "{0}-{1}", 1, 2);
    // 0.25 lies exactly halfway, and the expected 0.3 pins rounding away from zero.
    TagConsole::LogFormat("UI", "{0:F1}", 0.25);
    EXPECT_EQ(log.Lines(kx::LogLevel::Info), (std::vector<std::string>{"[globalevt]:x", "[]:5", "[UI]:0.3"}));
    EXPECT_EQ(log.Lines(kx::LogLevel::Error), std::vector<std::string>{"[t]:1-2"});
}

TEST(TagConsole, FormatMismatchRaisesAndWritesNothing) {
    kx::LogCapture log;
    // Index 1 asks for a second argument, but only index 0 exists.
    EXPECT_THROW(TagConsole::LogFormat("t", "{1}", 1), kx::FormatError);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace KXCommon
