/*
 * Checks that a LogCapture receives entries written by several threads, and that IsEnabled follows
 * both the live sinks and the console settings. Those console settings outlive a test, so the
 * second test ends by putting them back to enabled at Warning, the state it expects at its start.
 */
#include "platform/log.h"

#include <gtest/gtest.h>

#include <thread>

namespace kx {

TEST(Log, CaptureRecordsLevelsFromManyThreads) {
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 100; ++i) Log::Info("line " + std::to_string(t));
        });
    // Joining before counting makes the total exact: 4 threads times 100 lines give 400 Info
    // entries.
    for (auto& th : threads) th.join();
    Log::Error("boom");
    EXPECT_EQ(capture.Count(LogLevel::Info), 400u);
    EXPECT_EQ(capture.Lines(LogLevel::Error), std::vector<std::string>{"boom"});
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "oo"));
    EXPECT_FALSE(capture.Contains(LogLevel::Warning, "boom"));
}

TEST(Log, IsEnabledWhenASinkOrTheConsoleReceivesTheLevel) {
    EXPECT_FALSE(Log::IsEnabled(LogLevel::Info)) << "the console starts at warnings";
    EXPECT_TRUE(Log::IsEnabled(LogLevel::Warning));
    Log::SetConsoleEnabled(false);
    EXPECT_FALSE(Log::IsEnabled(LogLevel::Error));
    {
        LogCapture capture;
        EXPECT_TRUE(Log::IsEnabled(LogLevel::Info));
    }
    EXPECT_FALSE(Log::IsEnabled(LogLevel::Info));
    Log::SetConsoleLevel(LogLevel::Info);
    EXPECT_FALSE(Log::IsEnabled(LogLevel::Info)) << "the console is off";
    Log::SetConsoleEnabled(true);
    EXPECT_TRUE(Log::IsEnabled(LogLevel::Info));
    Log::SetConsoleLevel(LogLevel::Warning);
}

}  // namespace kx
