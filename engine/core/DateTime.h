#pragma once
// Calendar time as the game stores it: ticks of 100 ns since 0001-01-01 00:00:00 in the proleptic
// Gregorian calendar, the same numbers .NET's DateTime and TimeSpan hold, so stored values stay
// comparable with the save file's `dateTicks` and friends.
//
// A DateTime carries no time-zone kind: UtcNow() and Now() differ only in the value. ToLocalTime()
// reads its value as UTC, ToUniversalTime() as local time. Arithmetic that would leave the range
// 0001-01-01 .. 9999-12-31 clamps to MinValue / MaxValue instead of failing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A signed length of time in ticks.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds)
        : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

    // Rounded to the nearest tick; NaN gives Zero, out-of-range values clamp.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    static constexpr TimeSpan Zero() { return TimeSpan(0); }

    constexpr int64_t Ticks() const { return ticks_; }
    // Parts, each carrying the sign of the span (-1.5 s has Seconds -1, Milliseconds -500).
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
    constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }
    TimeSpan Duration() const;  // the absolute length

    TimeSpan operator+(TimeSpan o) const;
    TimeSpan operator-(TimeSpan o) const;
    TimeSpan operator-() const;
    TimeSpan& operator+=(TimeSpan o) { return *this = *this + o; }
    TimeSpan& operator-=(TimeSpan o) { return *this = *this - o; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]", as .NET's constant format ("1.02:30:00", "-00:00:01.5000000").
    static constexpr size_t kMaxTextLength = 26;
    size_t WriteTo(char* out) const;  // at least kMaxTextLength bytes; no terminator
    std::string ToString() const;

private:
    int64_t ticks_ = 0;
};

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;
    // Ticks outside the range clamp to it.
    constexpr explicit DateTime(int64_t ticks)
        : ticks_(ticks < MinTicks ? MinTicks : ticks > MaxTicks ? MaxTicks : ticks) {}
    // From calendar parts. Parts that name no real moment (month 13, 30 February, hour 24) give
    // MinValue and log an error; check with IsValid or use TryCreate when the parts come from outside.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0);
    static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0);

    static constexpr DateTime MinValue() { return DateTime(MinTicks); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
    static constexpr DateTime UnixEpoch() { return DateTime(621'355'968'000'000'000); }

    // The clock: the system's, or the one a test set.
    static DateTime UtcNow();
    static DateTime Now();    // local time in the system time zone
    static DateTime Today();  // Now().Date()
    // Tests: UtcNow() answers `utcTicks` (and Now() its local time) until ResetClockForTests().
    static void SetClockForTests(int64_t utcTicks);
    static void SetClockForTests(DateTime utc) { SetClockForTests(utc.Ticks()); }
    static void ResetClockForTests();

    static constexpr bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }
    static int DaysInMonth(int year, int month);  // 0 for a month outside 1-12

    constexpr int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    engine::DayOfWeek DayOfWeek() const;
    constexpr int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    constexpr int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    constexpr int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    constexpr int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    constexpr DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay); }
    constexpr TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(int64_t ticks) const { return Add(TimeSpan(ticks)); }
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime Subtract(TimeSpan span) const { return Add(-span); }
    TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Subtract(span); }
    TimeSpan operator-(DateTime other) const { return Subtract(other); }
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = Subtract(span); }
    constexpr auto operator<=>(const DateTime&) const = default;

    // Time-zone conversions through the system time zone (the TZ environment variable).
    DateTime ToLocalTime() const;      // this value read as UTC
    DateTime ToUniversalTime() const;  // this value read as local time

    static DateTime FromUnixTimeSeconds(int64_t seconds);
    int64_t ToUnixTimeSeconds() const;  // rounded towards the past

    // The form stored in preferences, "yyyy-MM-ddTHH:mm:ss.fffffff" (27 characters), which .NET's
    // DateTime.Parse reads back to the same ticks.
    static constexpr size_t kTextLength = 27;
    size_t WriteTo(char* out) const;  // exactly kTextLength bytes; no terminator
    std::string ToString() const;
    // Reads "yyyy-MM-dd", optionally followed by 'T' or ' ' and "HH:mm", ":ss", ".f" to ".fffffff"
    // and a final 'Z'. Nothing for any other text or a date that does not exist.
    static std::optional<DateTime> Parse(std::string_view text);

    // HTTP dates, "ddd, dd MMM yyyy HH:mm:ss 'GMT'" exactly ("Tue, 22 Dec 2026 19:20:29 GMT"), names
    // in any case; nothing when a field is out of range or the day name does not fit the date.
    static std::optional<DateTime> ParseHttpDate(std::string_view text);
    // "ddd, dd MMM yyyy HH:mm:ss zzzz" exactly: the same date with a numeric zone offset instead of
    // "GMT", a sign, one or two hour digits up to 14, an optional ':' and two minute digits
    // ("Tue, 05 Mar 2024 14:03:09 +01:00", "... -0530"). The answer is the moment in UTC.
    static std::optional<DateTime> ParseHttpDateWithZone(std::string_view text);
    std::string ToHttpDate() const;

private:
    int64_t ticks_ = 0;
};

}  // namespace engine
