/*
 * Checks the time arithmetic against fixed dates and the delayed callbacks against a hand-stepped
 * engine. The clock tests install a manual wall clock in a local engine, then set instant and
 * offset before reading, so results do not depend on the machine's zone. The callback tests share
 * a fixture that records the frame number at each call, which turns delays into exact lists of
 * frames. Callbacks run while the engine steps, except for a wait of zero frames.
 */
#include "foundation/time_util.h"

#include <gtest/gtest.h>

#include "foundation/coroutine_starter.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace KXCommon {
namespace {

using kx::DateTime;

// The count follows calendar dates, not spans of 24 hours: two minutes across midnight make 1,
// while almost a whole day within one date makes 0. From 2024-01-01 to 2025-01-01 is 366 because
// 2024 is a leap year.
TEST(TimeUtil, DiffDaysByCalendarDate) {
    struct Case { DateTime a, b; int want; } cases[] = {
        {DateTime::FromCivil(2026, 3, 1, 23, 59), DateTime::FromCivil(2026, 3, 1, 0, 1), 0},
        {DateTime::FromCivil(2026, 3, 2, 0, 1), DateTime::FromCivil(2026, 3, 1, 23, 59), 1},
        {DateTime::FromCivil(2026, 3, 1, 23, 59), DateTime::FromCivil(2026, 3, 2, 0, 1), -1},
        {DateTime::FromCivil(2025, 1, 1), DateTime::FromCivil(2024, 1, 1), 366},
        // Each side counts in its own zone: 20:00 UTC is already the next day at +05:30.
        {DateTime{DateTime::FromCivil(2026, 3, 1, 20, 0).unixMilliseconds, 330}, DateTime::FromCivil(2026, 3, 1, 1, 0), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeUtil::DiffDays(c.a, c.b), c.want) << c.a.ToString("yyyy-MM-dd HH:mm zzz");
}

// Flooring would turn -1900 ms into -2; truncation gives -1. The offset is added to the reading,
// so the epoch at 330 minutes east yields 330 * 60 = 19800.
TEST(TimeUtil, SecondsOfTheClockReadingTruncatedTowardZero) {
    struct Case { DateTime t; int64_t want; } cases[] = {
        {DateTime{0, 0}, 0},
        {DateTime{1900, 0}, 1},
        {DateTime{-1900, 0}, -1},
        {DateTime{0, 330}, 19800},   // the reading, not the instant
        {DateTime{0, -210}, -12600},
        {DateTime::FromCivil(2106, 2, 7, 6, 28, 16), 4294967296LL},  // exact past 32 bits
        {DateTime::FromCivil(1900, 1, 1), -2208988800LL},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeUtil::DateTimeToSec(c.t), c.want) << c.t.unixMilliseconds;
    EXPECT_EQ(TimeUtil::SecToDateTime(86400), DateTime::FromCivil(1970, 1, 2));
    EXPECT_EQ(TimeUtil::SecToDateTime(4294967296LL).ToString("yyyy-MM-dd HH:mm:ss"), "2106-02-07 06:28:16");
    // A negative count must survive the round trip, so moments before 1970 convert both ways.
    EXPECT_EQ(TimeUtil::DateTimeToSec(TimeUtil::SecToDateTime(-5)), -5);
}

// Zones with half hours and a negative offset of less than one hour are covered: at -30 minutes
// the hour part is 00, so the sign must come from the whole offset to give "-0030" and -0.5.
TEST(TimeUtil, CurrentSecondsAndZoneOnTheWallClock) {
    kx::Engine engine;
    auto clock = std::make_shared<kx::ManualWallClock>();
    engine.SetWallClock(clock);
    struct Case { int offset; const char* zone; float hours; } cases[] = {
        {330, "+0530", 5.5f}, {-210, "-0330", -3.5f}, {0, "+0000", 0.f}, {480, "+0800", 8.f}, {-30, "-0030", -0.5f},
    };
    const int64_t utc = DateTime::FromCivil(2026, 6, 1, 12, 0).UnixSeconds();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        // The extra 250 ms must not show in the whole seconds expected below.
        clock->Set(utc * 1000 + 250);
        clock->SetOffset(c.offset);
        EXPECT_EQ(TimeUtil::GetUtcDtSec(), utc);
        EXPECT_EQ(TimeUtil::GetLocalDtSec(), utc + c.offset * 60);
        EXPECT_EQ(TimeUtil::GetTimezone(), c.zone);
        EXPECT_FLOAT_EQ(TimeUtil::GetTimezoneFloat(), c.hours);
    }
}

// The result is local midnight expressed in UTC, so it can fall on another UTC date. At -03:30,
// 00:00:01 UTC on June 2 is 20:30:01 on June 1 locally.
TEST(TimeUtil, TodayFirstUtcSecAcrossLocalAndUtcMidnight) {
    kx::Engine engine;
    auto clock = std::make_shared<kx::ManualWallClock>();
    engine.SetWallClock(clock);
    struct Case { DateTime utcNow; int offset; DateTime want; } cases[] = {
        // 23:59:59.999 local at +05:30 is 18:29:59.999 UTC; local midnight was 18:30 UTC the day before.
        {DateTime::FromCivil(2026, 6, 1, 18, 29, 59), 330, DateTime::FromCivil(2026, 5, 31, 18, 30)},
        {DateTime::FromCivil(2026, 6, 1, 18, 30, 0), 330, DateTime::FromCivil(2026, 6, 1, 18, 30)},
        // Just after UTC midnight at -03:30 the local day began the day before at 03:30 UTC.
        {DateTime::FromCivil(2026, 6, 2, 0, 0, 1), -210, DateTime::FromCivil(2026, 6, 1, 3, 30)},
        {DateTime::FromCivil(2026, 6, 2, 0, 0, 0), 0, DateTime::FromCivil(2026, 6, 2)},
    };
    for (const auto& c : cases) {
        // Only the row ending in second 59 gets 999 ms more, which puts it on the last millisecond
        // of its local day; the next row is the first instant of the following one.
        clock->Set(c.utcNow.unixMilliseconds + (c.utcNow.Second() == 59 ? 999 : 0));
        clock->SetOffset(c.offset);
        EXPECT_EQ(TimeUtil::GetTodayFirstUtcSec(), c.want.UnixSeconds()) << c.utcNow.ToString("MM-dd HH:mm:ss") << " " << c.offset;
    }
}

// Without a colon "+0800" is a single part and gives 0. The sign also covers the minutes, so
// "-02:30:15" is -2.5, and its third part is ignored.
TEST(TimeUtil, OddZoneTextsReadAsZero) {
    struct Case { const char* text; float want; } cases[] = {
        {"", 0}, {"+0800", 0}, {"x:30", 0.5f}, {"+08:xx", 8}, {"-02:30:15", -2.5f}, {"08:30", 8.5f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(TimeUtil::ParseTimezoneHours(c.text), c.want) << c.text;
}

// At the default step of 0.25 s, one second of delay equals four frames. The recorder captures the
// fixture itself, so no routine may outlive it.
struct Frames : ::testing::Test {
    kx::Engine engine;
    std::vector<int64_t> calls;  // frame numbers of the callback's calls
    std::function<void()> Record() {
        return [this] { calls.push_back(engine.clock().frameCount); };
    }
    void Step(int n, double dt = 0.25) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    // The body runs before the members are destroyed, so routines still waiting are dropped while
    // the engine and the call list exist.
    ~Frames() override { CoroutineStarter::StopAllCoroutines(); }
};

TEST_F(Frames, WaitForSecondsRepeatsThenEnds) {
    TimeUtil::WaitForSeconds(1, Record(), 3);
    EXPECT_TRUE(calls.empty());
    // Sixteen frames leave room for a fourth call at frame 16, which must not come.
    Step(16);
    EXPECT_EQ(calls, (std::vector<int64_t>{4, 8, 12}));
    EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(Frames, WaitForSecondsWithoutIterationsNeverEnds) {
    TimeUtil::WaitForSeconds(0.5f, Record(), 0);
    Step(40);
    EXPECT_EQ(calls.size(), 20u);
    EXPECT_EQ(engine.routineCount(), 1u);
    CoroutineStarter::StopAllCoroutines();
    // Four more frames would bring two more calls if the routine had survived.
    Step(4);
    EXPECT_EQ(calls.size(), 20u);
}

// With game time standing still, the scaled wait never comes due; if it did, a third entry would
// appear in the list.
TEST_F(Frames, RealtimeWaitsIgnoreTheTimeScale) {
    kx::Time::SetTimeScale(0);
    TimeUtil::WaitForSecondsRealtime(1, Record(), 2);
    TimeUtil::WaitForSeconds(1, Record());
    Step(8);
    EXPECT_EQ(calls, (std::vector<int64_t>{4, 8}));
}

TEST_F(Frames, FramesAndEndOfFrame) {
    TimeUtil::WaitForFrames(0, Record());
    EXPECT_EQ(calls, std::vector<int64_t>{0});  // inside the call
    TimeUtil::WaitForFrames(2, Record());
    // An empty callback is accepted by both waits and adds nothing to the list.
    TimeUtil::WaitForFrames(1, nullptr);
    TimeUtil::WaitForEndOfFrame(nullptr);
    Step(1);
    // Registered between frames 1 and 2, this runs at the end of frame 2, the same frame in which
    // the two-frame wait comes due.
    TimeUtil::WaitForEndOfFrame(Record());
    EXPECT_EQ(calls.size(), 1u);
    Step(2);
    EXPECT_EQ(calls, (std::vector<int64_t>{0, 2, 2}));
    EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(Frames, AThrowingCallbackEndsItsRoutine) {
    kx::LogCapture log;
    int n = 0;
    TimeUtil::WaitForSeconds(0.25f, [&] {
        ++n;
        throw std::runtime_error("boom");
    }, 5);
    // Four frames would allow four calls; the exception ends the routine after the first, is
    // logged once and does not escape the step.
    Step(4);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(log.Count(kx::LogLevel::Error), 1u);
}

}  // namespace
}  // namespace KXCommon
