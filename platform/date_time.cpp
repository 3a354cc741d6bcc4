/*
 * Converts between an instant in milliseconds and calendar fields by pure integer arithmetic.
 * Getters shift the instant by the zone offset, floor it to days or smaller units and, for year,
 * month and day, run CivilFromDays on the day number. FromCivil goes the other way, and ToString
 * formats what the getters return. Division rounds down throughout the day arithmetic, so dates
 * before 1970 work too.
 */
#include "platform/date_time.h"

#include <cstdio>

namespace kx {

namespace {

// C++ division truncates toward zero; this subtracts one when the signs differ and a remainder is
// left, so -1 by 1000 gives -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 from a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Counts years from March, which puts January and February in the previous year and the leap
    // day at the very end.
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The fraction gives the days before a month counted from March: April is 1, (153 + 2) / 5 =
    // 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years hold 146097 days. For 1970-01-01 era is 4 and doe 135080, which sum to 719468
    // days, so the result is 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil { int64_t y; unsigned m, d; };

Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days so that 365 divides evenly. The last term matters on the era's final
    // day: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // Months 10 and 11 counted from March are January and February, which also belong to the next
    // calendar year, hence the added one below.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, int offsetMinutes) {
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // Hours, minutes and seconds are not range checked but carry over: 25:00 becomes 01:00 on the
    // next day.
    int64_t local = ((days * 24 + hour) * 60 + minute) * 60 + second;
    // Local time is UTC plus the offset, so 08:00 at +480 minutes is stored as 00:00 UTC.
    return {(local - int64_t(offsetMinutes) * 60) * 1000, offsetMinutes};
}

int64_t DateTime::UnixSeconds() const { return FloorDiv(unixMilliseconds, 1000); }

namespace {
int64_t LocalMs(const DateTime& t) { return t.unixMilliseconds + int64_t(t.offsetMinutes) * 60000; }
}  // namespace

int64_t DateTime::DayNumber() const { return FloorDiv(LocalMs(*this), 86400000); }
int DateTime::Year() const { return static_cast<int>(CivilFromDays(DayNumber()).y); }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(DayNumber()).m); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(DayNumber()).d); }
int DateTime::Hour() const { return static_cast<int>(FloorDiv(LocalMs(*this), 3600000) - DayNumber() * 24); }
// The remainder is negative before 1970, so 60 is added and reduced again: minute -1 becomes 59.
int DateTime::Minute() const { return static_cast<int>(FloorDiv(LocalMs(*this), 60000) % 60 + 60) % 60; }
int DateTime::Second() const { return static_cast<int>(FloorDiv(LocalMs(*this), 1000) % 60 + 60) % 60; }
int DateTime::Millisecond() const { return static_cast<int>((LocalMs(*this) % 1000 + 1000) % 1000); }
// Day 0 was a Thursday: (0 + 11) % 7 = 4. Adding 11 also keeps the sum positive for remainders
// down to -6.
int DateTime::DayOfWeek() const { return static_cast<int>(((DayNumber() % 7) + 11) % 7); }

std::string DateTime::ToString(std::string_view pattern) const {
    std::string out;
    auto pad = [&](int64_t v, int width) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(v));
        out += buf;
    };
    for (size_t i = 0; i < pattern.size();) {
        char ch = pattern[i];
        // A run of one character is one token, and its length selects the width.
        size_t n = 1;
        while (i + n < pattern.size() && pattern[i + n] == ch) ++n;
        switch (ch) {
            // Four or more letters pad the full year to that width, so "yyyyy" prints 02026; fewer
            // print the year modulo 100.
            case 'y': n >= 4 ? pad(Year(), static_cast<int>(n)) : pad(Year() % 100, n >= 2 ? 2 : 1); break;
            case 'M': pad(Month(), n >= 2 ? 2 : 1); break;
            case 'd': pad(Day(), n >= 2 ? 2 : 1); break;
            case 'H': pad(Hour(), n >= 2 ? 2 : 1); break;
            // Midnight and noon both leave 0 and are shown as 12.
            case 'h': pad(Hour() % 12 == 0 ? 12 : Hour() % 12, n >= 2 ? 2 : 1); break;
            case 'm': pad(Minute(), n >= 2 ? 2 : 1); break;
            case 's': pad(Second(), n >= 2 ? 2 : 1); break;
            case 'f': {
                int ms = Millisecond();
                int digits = static_cast<int>(n > 3 ? 3 : n);
                // Digits are cut, not rounded: 987 ms prints as 987, 98 or 9, and 45 ms as 045, 04
                // or 0.
                pad(digits == 3 ? ms : digits == 2 ? ms / 10 : ms / 100, digits);
                break;
            }
            case 'z': {
                // The sign is written once and the parts come from the absolute value, so -330
                // with zzz gives "-05:30".
                int offset = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
                out += offsetMinutes < 0 ? '-' : '+';
                pad(offset / 60, n >= 2 ? 2 : 1);
                if (n >= 3) {
                    out += ':';
                    pad(offset % 60, 2);
                }
                break;
            }
            case 't': out += Hour() < 12 ? (n >= 2 ? "AM" : "A") : (n >= 2 ? "PM" : "P"); break;
            case '\'': {
                size_t end = pattern.find('\'', i + 1);
                // An unclosed quote takes the rest of the pattern; i then lands one past the end,
                // which still stops the loop.
                if (end == std::string_view::npos) end = pattern.size();
                out += pattern.substr(i + 1, end - i - 1);
                n = end - i + 1;
                break;
            }
            default: out.append(n, ch);
        }
        i += n;
    }
    return out;
}

std::string_view DateTime::ShortDatePattern(std::string_view cultureName) {
    static constexpr std::pair<std::string_view, std::string_view> patterns[] = {
        {"zh-CN", "yyyy/M/d"},  {"zh-TW", "yyyy/M/d"},   {"ja-JP", "yyyy/MM/dd"}, {"ko-KR", "yyyy-MM-dd"},
        {"en-US", "M/d/yyyy"},  {"en-GB", "dd/MM/yyyy"}, {"fr-FR", "dd/MM/yyyy"}, {"es-ES", "dd/MM/yyyy"},
        {"it-IT", "dd/MM/yyyy"}, {"pt-PT", "dd/MM/yyyy"}, {"de-DE", "dd.MM.yyyy"}, {"ru-RU", "dd.MM.yyyy"},
        {"hi-IN", "dd-MM-yyyy"},
    };
    // The name must match exactly, case included. The returned view points at a literal and stays
    // valid.
    for (const auto& [name, pattern] : patterns)
        if (name == cultureName) return pattern;
    return "MM/dd/yyyy";
}

}  // namespace kx
