/*
 * Converts between date values and second counts, reads the local time zone, and runs callbacks
 * after a delay. The second counts follow the clock reading, so local time is encoded as if it
 * were UTC. Delayed callbacks run in coroutines started through CoroutineStarter, so whatever a
 * callback captures by reference must outlive the wait.
 */
#include "foundation/time_util.h"

#include <charconv>
#include <vector>

#include "foundation/coroutine_starter.h"
#include "platform/routine.h"

namespace KXCommon {

namespace {

// At offset +120 minutes, Unix time 0 reads 02:00 and gives 7200000.
int64_t ClockReadingMs(const kx::DateTime& t) { return t.unixMilliseconds + int64_t(t.offsetMinutes) * 60000; }

// Waits before each call, so three iterations mean three waits and three calls; zero or less
// repeats without end.
template <class Wait>
kx::Routine Repeat(Wait wait, std::function<void()> callback, int iterations) {
    for (int i = 0; iterations <= 0 || i < iterations; ++i) {
        co_await wait;
        if (callback) callback();
    }
}

kx::Routine AfterFrames(int frames, std::function<void()> callback) {
    for (int i = 0; i < frames; ++i) co_await kx::NextFrame{};
    if (callback) callback();
}

kx::Routine AtEndOfFrame(std::function<void()> callback) {
    co_await kx::EndOfFrame{};
    if (callback) callback();
}

// A signed whole number, "+05" and "-03" alike; anything else reads as 0.
int ParsePart(std::string_view s) {
    // std::from_chars accepts a leading minus but not a plus.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Trailing characters or a number too large for int also give 0.
    return ec == std::errc() && end == s.data() + s.size() ? v : 0;
}

}  // namespace

// Counts calendar days, not spans of 24 hours: from 23:59 to 00:01 the next day is 1.
int TimeUtil::DiffDays(const kx::DateTime& a, const kx::DateTime& b) { return static_cast<int>(a.DayNumber() - b.DayNumber()); }

int64_t TimeUtil::DateTimeToSec(const kx::DateTime& t) { return ClockReadingMs(t) / 1000; }

kx::DateTime TimeUtil::SecToDateTime(int64_t seconds) { return kx::DateTime::FromUnixSeconds(seconds); }

int64_t TimeUtil::GetLocalDtSec() { return DateTimeToSec(kx::DateTime::Now()); }

int64_t TimeUtil::GetUtcDtSec() { return DateTimeToSec(kx::DateTime::UtcNow()); }

int64_t TimeUtil::GetTodayFirstUtcSec() {
    // One reading serves the local day and the UTC instant, so a call across midnight stays exact.
    const kx::DateTime now = kx::DateTime::Now();
    // At 01:30 with offset +02:00 this is 5400000 ms; taking it off the instant gives 22:00 UTC of
    // the previous day.
    const int64_t sinceLocalMidnight = ClockReadingMs(now) - now.DayNumber() * 86400000;
    return DateTimeToSec(kx::DateTime{now.unixMilliseconds - sinceLocalMidnight, 0});
}

std::string TimeUtil::GetTimezone() {
    std::string zone = kx::DateTime::Now().ToString("zzz");
    std::erase(zone, ':');
    return zone;
}

float TimeUtil::GetTimezoneFloat() { return ParseTimezoneHours(kx::DateTime::Now().ToString("zzz")); }

// "+05:30" gives 5.5 and "-03:30" gives -3.5; text without a colon gives 0.
float TimeUtil::ParseTimezoneHours(std::string_view zzz) {
    auto colon = zzz.find(':');
    if (colon == std::string_view::npos) return 0;
    std::string_view hoursText = zzz.substr(0, colon), rest = zzz.substr(colon + 1);
    // Drops a seconds part if there is one.
    rest = rest.substr(0, rest.find(':'));
    const float h = static_cast<float>(ParsePart(hoursText)), m = static_cast<float>(ParsePart(rest));
    // The sign of the text, not of the hours: "-00:30" is half an hour west.
    const bool west = !hoursText.empty() && hoursText.front() == '-';
    return west ? h - m / 60.f : h + m / 60.f;
}

void TimeUtil::WaitForSeconds(float delay, std::function<void()> callback, int iterations) {
    CoroutineStarter::StartCoroutine(Repeat(kx::Seconds{delay}, std::move(callback), iterations));
}

void TimeUtil::WaitForSecondsRealtime(float delay, std::function<void()> callback, int iterations) {
    CoroutineStarter::StartCoroutine(Repeat(kx::RealtimeSeconds{delay}, std::move(callback), iterations));
}

void TimeUtil::WaitForFrames(int frames, std::function<void()> callback) {
    // With no frames to wait for, the callback runs inside this call, before it returns.
    if (frames <= 0) {
        if (callback) callback();
        return;
    }
    CoroutineStarter::StartCoroutine(AfterFrames(frames, std::move(callback)));
}

void TimeUtil::WaitForEndOfFrame(std::function<void()> callback) {
    CoroutineStarter::StartCoroutine(AtEndOfFrame(std::move(callback)));
}

}  // namespace KXCommon
