// A calendar date and time with a zone offset, from milliseconds since 1970-01-01 UTC.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

struct DateTime {
    int64_t unixMilliseconds = 0;  // the instant, UTC
    int offsetMinutes = 0;         // zone offset applied to the calendar fields

    static DateTime FromUnixSeconds(int64_t seconds, int offsetMinutes = 0) { return {seconds * 1000, offsetMinutes}; }
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int offsetMinutes = 0);
    // The current engine's wall clock (the system clock without an engine).
    static DateTime UtcNow();
    static DateTime Now();

    int64_t UnixSeconds() const;
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfWeek() const;  // 0 = Sunday
    // Days since 1970-01-01 of the calendar date in this offset.
    int64_t DayNumber() const;

    // Patterns: yyyy yy MM M dd d HH H hh h mm m ss s fff ff f tt, zone offset z ("+8"), zz ("+08")
    // and zzz ("+08:00"), 'literal', other characters as they are.
    std::string ToString(std::string_view pattern) const;
    // The date in the current culture's short form (zh-CN "2026/1/5", en-US "1/5/2026").
    std::string ToShortDateString() const;

    // The short date pattern of a culture; unknown cultures use the invariant "MM/dd/yyyy".
    static std::string_view ShortDatePattern(std::string_view cultureName);

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.unixMilliseconds == b.unixMilliseconds; }
};

}  // namespace kx
