// Calendar time in .NET ticks: known dates, the calendar itself, spans, the stored text form, HTTP
// dates, time zones and the test clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {
// Sets TZ for one test and puts the old value back.
class TimeZone {
public:
    // The old value is copied into a string before setenv, which may invalidate the pointer getenv
    // returned. tzset then makes the C library take up the new zone.
    explicit TimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    // Restoring in the destructor lets objects nest: an inner zone gives way to the outer one when
    // its scope ends. The second tzset keeps the C library in step with the variable.
    ~TimeZone() {
        if (old_) setenv("TZ", old_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    // Empty means TZ was not set, which the destructor restores by unsetting it and not by storing
    // an empty text.
    std::optional<std::string> old_;
};

class TestClock : public ::testing::Test {
protected:
    // TearDown also runs when an assertion leaves the test early, so a fixed clock does not leak
    // into later tests.
    void TearDown() override { DateTime::ResetClockForTests(); }
};
}  // namespace

TEST(DateTime, TicksOfKnownDates) {
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    // 719162 days lie between 1 January of year 1 and this date; times 864000000000 ticks a day
    // that gives this number.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000);
    EXPECT_EQ(DateTime(1970, 1, 1), DateTime::UnixEpoch());
    EXPECT_EQ(DateTime(2000, 1, 1).Ticks(), 630822816000000000);
    // From .NET: DateTime.Parse("2024-03-05T14:03:09.1234567").Ticks
    EXPECT_EQ(DateTime(2024, 3, 5, 14, 3, 9).AddTicks(1234567).Ticks(), 638452441891234567);
    // 999 ms and 9999 ticks make 9999999 ticks, one short of a full second, so this is the last
    // tick of the calendar.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MaxValue().Ticks(), 3155378975999999999);

    const DateTime t = DateTime(2024, 3, 5, 14, 3, 9, 250);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 3);
    EXPECT_EQ(t.Day(), 5);
    EXPECT_EQ(t.Hour(), 14);
    EXPECT_EQ(t.Minute(), 3);
    EXPECT_EQ(t.Second(), 9);
    EXPECT_EQ(t.Millisecond(), 250);
    EXPECT_EQ(t.DayOfYear(), 31 + 29 + 5);
}

TEST(DateTime, EveryDayOfTheCalendarRoundTrips) {
    // Walks day by day beside a plain counter of year, month and day: a whole 400-year cycle from
    // the start, the years around now, and the last century of the calendar.
    const int spans[][2] = {{1, 401}, {1899, 2101}, {9900, 9999}};
    for (const auto& [first, last] : spans) {
        int year = first, month = 1, day = 1;
        // Tick 0 is the first day of year 1, so dividing by the ticks in a day gives a day number
        // starting at 0.
        int64_t days = DateTime(first, 1, 1).Ticks() / TimeSpan::TicksPerDay;
        for (; year <= last; ++days) {
            const DateTime d(days * TimeSpan::TicksPerDay);
            ASSERT_EQ(d.Year(), year) << days;
            ASSERT_EQ(d.Month(), month) << days;
            ASSERT_EQ(d.Day(), day) << days;
            ASSERT_EQ(DateTime(year, month, day).Ticks(), d.Ticks()) << days;
            // Day 0 is a Monday and Sunday counts as 0, hence the shift by one: day 0 gives 1, and
            // day 6 gives 0.
            ASSERT_EQ(static_cast<int>(d.DayOfWeek()), (days + 1) % 7) << days;
            if (++day > DateTime::DaysInMonth(year, month)) {
                day = 1;
                if (++month > 12) {
                    month = 1;
                    ++year;
                }
            }
        }
        if (last == 9999) {
            // The loop leaves days one past 9999-12-31, so its first tick must directly follow the
            // largest valid one.
            EXPECT_EQ(days * TimeSpan::TicksPerDay, DateTime::MaxTicks + 1);
        }
    }
}

TEST(DateTime, LeapYearsAndDaysThatDoNotExist) {
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2100));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    // A month that does not exist has 0 days; it is not an error that stops the caller.
    EXPECT_EQ(DateTime::DaysInMonth(2024, 13), 0);
    EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2023, 2, 28).AddDays(1), DateTime(2023, 3, 1));
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);

    EXPECT_FALSE(DateTime::TryCreate(2023, 2, 29));
    EXPECT_FALSE(DateTime::TryCreate(2024, 4, 31));
    EXPECT_FALSE(DateTime::TryCreate(0, 1, 1));
    EXPECT_FALSE(DateTime::TryCreate(2024, 1, 1, 24));
    EXPECT_FALSE(DateTime::TryCreate(2024, 1, 1, 0, 0, 60));
    LogCapture log;
    // TryCreate reports a bad date by returning nothing, while the constructor falls back to
    // MinValue and logs. The capture starts after the TryCreate calls, so the single entry belongs
    // to the constructor.
    EXPECT_EQ(DateTime(2023, 2, 29), DateTime::MinValue());
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST(DateTime, DayNamesOfKnownDates) {
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(1970, 1, 1).DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(DateTime(2026, 12, 22).DayOfWeek(), DayOfWeek::Tuesday);
}

TEST(DateTime, DatePartAndTimeOfDay) {
    const DateTime t = DateTime(2024, 3, 5, 14, 3, 9).AddTicks(42);
    EXPECT_EQ(t.Date(), DateTime(2024, 3, 5));
    EXPECT_EQ(t.TimeOfDay(), TimeSpan(14, 3, 9) + TimeSpan(42));
    EXPECT_EQ(t.Date() + t.TimeOfDay(), t);  // how the save record's two parts add up again
    EXPECT_EQ(DateTime(2024, 3, 5).TimeOfDay(), TimeSpan::Zero());
}

TEST(DateTime, TwentyFourHourSpans) {
    // A set of missions drawn at 20:30 runs out at 20:30 the next day, over the month's end.
    const DateTime start(2024, 1, 31, 20, 30, 0);
    const DateTime end = start + TimeSpan::FromHours(24);
    EXPECT_EQ(end, DateTime(2024, 2, 1, 20, 30, 0));
    EXPECT_EQ(end, start.AddDays(1));

    const DateTime now = start + TimeSpan(2, 15, 30);
    const TimeSpan cooldown = end - now;
    // 24:00:00 less 2:15:30 is 21:44:30. TotalHours is about 21.74 and the cast drops the
    // fraction, while Minutes and Seconds give the parts left over.
    EXPECT_EQ(static_cast<int>(cooldown.TotalHours()), 21);
    EXPECT_EQ(cooldown.Minutes(), 44);
    EXPECT_EQ(cooldown.Seconds(), 30);
    EXPECT_LT(now - start, TimeSpan::FromDays(1));

    const DateTime later = end + TimeSpan::FromSeconds(1);
    // Once the end has passed, the remaining time turns negative instead of stopping at zero, so
    // callers can test its sign.
    EXPECT_LT(end - later, TimeSpan::Zero());
    EXPECT_GE(later - start, TimeSpan::FromDays(1));
    EXPECT_EQ((later - start).TotalSeconds(), 86401.0);
}

TEST(TimeSpan, PartsTotalsAndLimits) {
    const TimeSpan t(1, 2, 3, 4);
    // 86400 + 7200 + 180 + 4 = 93784.
    EXPECT_EQ(t.TotalSeconds(), 93784.0);
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 2);
    EXPECT_EQ(t.Minutes(), 3);
    EXPECT_EQ(t.Seconds(), 4);

    const TimeSpan back = TimeSpan::FromSeconds(-1.5);
    // The parts of a negative span carry the sign and round toward zero: -1.5 s is -1 second and
    // -500 milliseconds, not -2 and 500.
    EXPECT_EQ(back.Seconds(), -1);
    EXPECT_EQ(back.Milliseconds(), -500);
    EXPECT_EQ(back.Duration(), TimeSpan::FromMilliseconds(1500));
    EXPECT_EQ(TimeSpan::FromSeconds(0.0004).Ticks(), 4000);  // to the tick, not the millisecond

    // NaN becomes a zero span, while values too large for 64-bit ticks stop at the nearest limit.
    EXPECT_EQ(TimeSpan::FromHours(std::numeric_limits<double>::quiet_NaN()), TimeSpan::Zero());
    EXPECT_EQ(TimeSpan::FromDays(1e300).Ticks(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(TimeSpan::FromDays(-1e300).Ticks(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ((TimeSpan(std::numeric_limits<int64_t>::max()) + TimeSpan(1)).Ticks(), std::numeric_limits<int64_t>::max());
    // The smallest 64-bit value has no positive counterpart, so negating it gives the largest
    // value, one tick less in size.
    EXPECT_EQ((-TimeSpan(std::numeric_limits<int64_t>::min())).Ticks(), std::numeric_limits<int64_t>::max());

    // Here the text must show the full size of the smallest value, so formatting cannot go through
    // the clamped negation above.
    EXPECT_EQ(TimeSpan(std::numeric_limits<int64_t>::min()).ToString(), "-10675199.02:48:05.4775808");
    EXPECT_EQ(TimeSpan(0).ToString(), "00:00:00");
}

TEST(DateTime, ArithmeticClampsToTheCalendar) {
    EXPECT_EQ(DateTime::MaxValue() + TimeSpan::FromDays(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue() - TimeSpan(1), DateTime::MinValue());
    // The sum of the ticks stays within 64 bits here but lies far past year 9999, so it is the
    // calendar limit that applies.
    EXPECT_EQ(DateTime::MinValue() + TimeSpan(std::numeric_limits<int64_t>::max()), DateTime::MaxValue());
    EXPECT_EQ(DateTime(-5), DateTime::MinValue());
}

TEST(DateTime, StoredTextRoundTrips) {
    const DateTime t = DateTime(2024, 3, 5, 14, 3, 9).AddTicks(1234567);
    // The fraction is written with seven digits, one per tick position, even when it is zero, as
    // the 1999 date below shows.
    EXPECT_EQ(t.ToString(), "2024-03-05T14:03:09.1234567");
    EXPECT_EQ(DateTime::Parse(t.ToString()), t);
    EXPECT_EQ(DateTime::Parse(DateTime::MinValue().ToString()), DateTime::MinValue());
    EXPECT_EQ(DateTime::Parse(DateTime::MaxValue().ToString()), DateTime::MaxValue());
    EXPECT_EQ(DateTime(1999, 1, 1).ToString(), "1999-01-01T00:00:00.0000000");

    // An empty expected value means the text must be refused.
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    // Accepted are a date alone, a time without seconds, a space in place of T, a short fraction
    // and a closing Z. A fraction is read as decimal places, so .5 is 500 ms. The Z shifts
    // nothing. Missing digits, an eighth fraction digit, signs and trailing spaces are refused.
    const Case cases[] = {
        {"2024-03-05", DateTime(2024, 3, 5)},
        {"2024-03-05T14:03", DateTime(2024, 3, 5, 14, 3)},
        {"2024-03-05 14:03:09", DateTime(2024, 3, 5, 14, 3, 9)},
        {"2024-03-05T14:03:09.5", DateTime(2024, 3, 5, 14, 3, 9, 500)},
        {"2024-03-05T14:03:09Z", DateTime(2024, 3, 5, 14, 3, 9)},
        {"2024-02-29T00:00:00", DateTime(2024, 2, 29)},
        {"", std::nullopt},
        {"garbage", std::nullopt},
        {"2023-02-29", std::nullopt},
        {"2024-3-05", std::nullopt},
        {"2024-03-05T24:00:00", std::nullopt},
        {"2024-03-05T14:60", std::nullopt},
        {"2024-03-05T14:03:09.", std::nullopt},
        {"2024-03-05T14:03:09.12345678", std::nullopt},
        {"2024-03-05T14:03:09 ", std::nullopt},
        {"2024-03-05T14", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"+024-03-05", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DateTime::Parse(c.text), c.expected) << c.text;
}

TEST(DateTime, HttpDates) {
    EXPECT_EQ(DateTime::ParseHttpDate("Tue, 22 Dec 2026 19:20:29 GMT"), DateTime(2026, 12, 22, 19, 20, 29));
    // Day and month names match in either case, unlike the zone, which the list below shows to be
    // exact.
    EXPECT_EQ(DateTime::ParseHttpDate("tue, 22 dec 2026 19:20:29 GMT"), DateTime(2026, 12, 22, 19, 20, 29));
    EXPECT_EQ(DateTime::ParseHttpDate("Thu, 29 Feb 2024 00:00:00 GMT"), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2026, 12, 22, 19, 20, 29).ToHttpDate(), "Tue, 22 Dec 2026 19:20:29 GMT");

    // Apart from the empty text and the old form, the rows stay close to a valid date and spoil
    // one detail, so a refusal points at one rule.
    const char* bad[] = {
        "",
        "Tue, 22 Dec 2026 19:20:29",        // no zone
        "Tue, 22 Dec 2026 19:20:29 gmt",    // the zone is matched exactly
        "Tue, 22 Dec 2026 19:20:29 UTC",
        "Mon, 22 Dec 2026 19:20:29 GMT",    // the day name does not fit the date
        "Tue, 2 Dec 2026 19:20:29 GMT",     // two digits for the day
        "Tue, 32 Dec 2026 19:20:29 GMT",
        "Thu, 29 Feb 2023 00:00:00 GMT",    // no 29 February that year
        "Tue, 22 Dex 2026 19:20:29 GMT",
        "Tue, 22 Dec 2026 24:20:29 GMT",
        "Tue, 22 Dec 2026 19:60:29 GMT",
        "Tue, 22 Dec 2026 19:20:60 GMT",
        "Tue, 22 Dec 0000 19:20:29 GMT",
        "Tue, 22 Dec 2026 19:20:29 GMT ",
        " Tue, 22 Dec 2026 19:20:29 GMT",
        "Tuesday, 22-Dec-26 19:20:29 GMT",  // the old RFC 850 form
        "Tue, 22 Dec 2026 19:2a:29 GMT",
        "Tue,+22 Dec 2026 19:20:29 GMT",
    };
    for (const char* text : bad) EXPECT_FALSE(DateTime::ParseHttpDate(text)) << text;
}

TEST(DateTime, UnixSeconds) {
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0), DateTime::UnixEpoch());
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(1'700'000'000), DateTime(2023, 11, 14, 22, 13, 20));
    // Half a second before the epoch rounds down to -1. Rounding toward zero would give 0 and
    // merge it with the first second after the epoch.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixTimeSeconds(), -1);
    // The extreme inputs would overflow when scaled to ticks, so they have to end at the
    // calendar's limits.
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(std::numeric_limits<int64_t>::max()), DateTime::MaxValue());
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(std::numeric_limits<int64_t>::min()), DateTime::MinValue());
}

TEST_F(TestClock, SetClockDrivesUtcNowAndNow) {
    // The string carries its own rules, so the test does not depend on an installed zone database.
    // The sign is reversed in this notation: CET-1 is one hour ahead of UTC, and summer time runs
    // from the last Sunday of March to the last Sunday of October.
    TimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    DateTime::SetClockForTests(DateTime(2024, 7, 1, 12, 0, 0));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 7, 1, 12, 0, 0));
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 7, 1, 14, 0, 0));  // summer time
    DateTime::SetClockForTests(DateTime(2024, 1, 15, 23, 30, 0).AddTicks(5));
    // 23:30 UTC is 0:30 on the next local day, so Today must give the 16th. The 5 ticks have to
    // survive a conversion whose C library part knows whole seconds.
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 1, 16, 0, 30, 0).AddTicks(5));
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 1, 16));

    DateTime::ResetClockForTests();
    // Two readings of the system clock enclose the one under test, so the check holds even if a
    // second passes in between.
    const int64_t before = std::time(nullptr);
    const int64_t now = DateTime::UtcNow().ToUnixTimeSeconds();
    const int64_t after = std::time(nullptr);
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

TEST(DateTime, LocalAndUniversalTime) {
    TimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const DateTime summerUtc(2024, 7, 1, 12, 0, 0, 250);
    // The 250 ms must come through the shift unchanged, in both directions.
    EXPECT_EQ(summerUtc.ToLocalTime(), DateTime(2024, 7, 1, 14, 0, 0, 250));
    EXPECT_EQ(summerUtc.ToLocalTime().ToUniversalTime(), summerUtc);
    const DateTime winterUtc(2024, 1, 15, 12, 0, 0);
    EXPECT_EQ(winterUtc.ToLocalTime(), DateTime(2024, 1, 15, 13, 0, 0));
    EXPECT_EQ(winterUtc.ToLocalTime().ToUniversalTime(), winterUtc);
    // Near the ends of the calendar the shift clamps rather than wrapping.
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime(), DateTime::MaxValue());
    {
        // XST5 lies five hours behind UTC, so the shift from MinValue would go below tick 0 and
        // has to clamp there. The ordinary date after it, moving from 12:00 to 7:00, proves that
        // the zone is really in force.
        TimeZone west("XST5");
        EXPECT_EQ(DateTime::MinValue().ToLocalTime(), DateTime::MinValue());
        EXPECT_EQ(DateTime(2024, 1, 15, 12, 0, 0).ToLocalTime(), DateTime(2024, 1, 15, 7, 0, 0));
    }
}
