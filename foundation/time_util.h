// The foundation's time arithmetic (whole seconds from the start of 1970, calendar-day
// differences, the local zone offset) and callbacks delayed by seconds, real-time seconds,
// frames or to the end of the frame, run on the shared routine host.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/date_time.h"

namespace KXCommon {

class TimeUtil {
public:
    static constexpr int INTERVAL_FIFTEEN_MINUTES = 900;
    static constexpr int INTERVAL_HALF_HOUR = 1800;
    static constexpr int INTERVAL_HOUR = 3600;
    static constexpr int INTERVAL_HALF_DAY = 43200;
    static constexpr int INTERVAL_DAY = 86400;
    static constexpr int INTERVAL_WEEK = 604800;

    // Whole days from b's calendar date to a's (each in its own zone); negative when a is earlier.
    static int DiffDays(const kx::DateTime& a, const kx::DateTime& b);
    // Seconds from 1970-01-01 00:00 to the date-time's clock reading (its zone ignored),
    // the fraction truncated toward zero.
    static int64_t DateTimeToSec(const kx::DateTime& t);
    // 1970-01-01 00:00 plus seconds, without a zone.
    static kx::DateTime SecToDateTime(int64_t seconds);
    static int64_t GetLocalDtSec();
    static int64_t GetUtcDtSec();
    // UTC seconds of the start of the current local day.
    static int64_t GetTodayFirstUtcSec();
    // The local zone offset as "+0800".
    static std::string GetTimezone();
    // The local zone offset in hours: 5.5 five and a half hours east, -3.5 three and a half west.
    static float GetTimezoneFloat();
    // Hours of a "zzz" offset text; parts that do not read count as 0, fewer than two parts give 0.
    static float ParseTimezoneHours(std::string_view zzz);

    // Waits delay seconds of game time, then calls callback; iterations times, or without end
    // when iterations is 0 or less. No handle: CoroutineStarter::StopAllCoroutines ends them.
    static void WaitForSeconds(float delay, std::function<void()> callback, int iterations = 1);
    static void WaitForSecondsRealtime(float delay, std::function<void()> callback, int iterations = 1);
    // Calls callback after frames frames; at once, inside the call, when frames is 0 or less.
    static void WaitForFrames(int frames, std::function<void()> callback);
    static void WaitForEndOfFrame(std::function<void()> callback);
};

}  // namespace KXCommon
