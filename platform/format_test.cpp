#include "platform/application.h"
#include "platform/format.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/errors.h"

namespace kx {
namespace {

TEST(Format, CompositeFormatTable) {
    struct Case { std::string got; const char* want; } cases[] = {
        {Format("[{0}]:{1}", "UI", "ready"), "[UI]:ready"},
        {Format("{0}-{1}", 1, 2), "1-2"},
        {Format("{0:F1}", 2.25), "2.3"},
        {Format("{0:F2}", 1.0), "1.00"},
        {Format("{0:P1}", 0.5), "50.0%"},
        {Format("{0:N0}", 1234567.0), "1,234,567"},
        {Format("{0:D3}", 7), "007"},
        {Format("{0:X2}", 255), "FF"},
        {Format("{0,5}|{1,-3}|", "ab", 1), "   ab|1  |"},
        {Format("{{{0}}}", 3), "{3}"},
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}", 2.5), "2.5"},
        {Format("{0}", true), "True"},
        {Format("{0:0.00}", 3.14159), "3.14"},
        {Format("{0:yyyyMMdd}", DateTime::FromCivil(2026, 3, 9)), "20260309"},
        {Format("{0:MM-dd HH:mm}", DateTime::FromCivil(2026, 12, 30, 7, 5)), "12-30 07:05"},
    };
    for (auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Format, ErrorsTable) {
    const char* bad[] = {"{1}", "{0", "}", "{x}", "{0:Q}"};
    for (auto* f : bad) {
        SCOPED_TRACE(f);
        EXPECT_THROW(Format(f, 1), FormatError);
    }
}

TEST(DateTime, CivilRoundTripAndOffsets) {
    auto t = DateTime::FromCivil(2038, 1, 19, 3, 14, 8);
    EXPECT_EQ(t.UnixSeconds(), 2147483648LL);  // past the 32-bit limit
    DateTime shanghai{t.unixMilliseconds, 8 * 60};
    EXPECT_EQ(shanghai.Hour(), 11);
    DateTime west{DateTime::FromCivil(2026, 1, 1, 2, 0).unixMilliseconds, -5 * 60};
    EXPECT_EQ(west.ToString("yyyy-MM-dd HH"), "2025-12-31 21");
    EXPECT_EQ(DateTime::FromCivil(1969, 12, 31, 23, 59, 59).UnixSeconds(), -1);
    EXPECT_EQ(DateTime::FromCivil(2026, 12, 30).DayOfWeek(), 3);
}

TEST(DateTime, ZoneOffsetForms) {
    struct Case { int offset; const char* z; const char* zz; const char* zzz; } cases[] = {
        {330, "+5", "+05", "+05:30"}, {-210, "-3", "-03", "-03:30"}, {0, "+0", "+00", "+00:00"},
        {-30, "-0", "-00", "-00:30"}, {14 * 60, "+14", "+14", "+14:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        DateTime t{0, c.offset};
        EXPECT_EQ(t.ToString("z"), c.z);
        EXPECT_EQ(t.ToString("zz"), c.zz);
        EXPECT_EQ(t.ToString("zzz"), c.zzz);
        EXPECT_EQ(Format("{0:HH:mm zzz}", t), t.ToString("HH:mm ") + c.zzz);
    }
}

TEST(DateTime, ShortDateOfTheCurrentCulture) {
    Engine engine;
    auto t = DateTime::FromCivil(2026, 1, 5, 23, 0);
    struct Case { const char* culture; const char* want; } cases[] = {
        {"zh-CN", "2026/1/5"}, {"en-US", "1/5/2026"}, {"de-DE", "05.01.2026"}, {"xx-YY", "01/05/2026"},
    };
    for (const auto& c : cases) {
        engine.application().cultureName = c.culture;
        EXPECT_EQ(t.ToShortDateString(), c.want) << c.culture;
    }
}

}  // namespace
}  // namespace kx
