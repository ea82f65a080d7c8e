/*
 * Keeps dates and spans as counts of 100 ns ticks, dates from 0001-01-01, and converts them to and
 * from calendar fields, text, Unix seconds and local time. CivilFromDays turns a day count into
 * fields, and DaysFromCivil goes the other way, reached through TicksFromParts once the fields
 * have been checked. Adding spans saturates instead of wrapping. Two pieces of state are shared:
 * the atomic test clock, which UtcNow reads and Now and Today therefore follow, and the last seen
 * TZ value, guarded by a mutex.
 */
#include "engine/core/DateTime.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
// Ticks from 0001-01-01 to 1970-01-01: 719162 days of 864,000,000,000 ticks.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// The second row is for leap years. The 13th entry is the length of the year, so that
// before[month] - before[month - 1] works for December too.
constexpr int kDaysBeforeMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};
constexpr const char* kDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// No test clock while it holds this value.
constexpr int64_t kNoTestClock = -1;
std::atomic<int64_t> g_testClock{kNoTestClock};

// localtime_r reads the zone once; tzset re-reads it, but with TZ unset the C library copies the default
// zone's name on every call (one malloc, one stat), and Now() runs every frame. So the zone is re-read only
// when TZ itself changes.
void ReadTimeZoneIfChanged() {
    static std::mutex mutex;
    static bool read = false, wasSet = false;
    static char last[256];
    const std::lock_guard lock(mutex);
    const char* tz = std::getenv("TZ");
    const bool set = tz != nullptr;
    // A TZ value of 256 characters or more never equals its shortened copy, so it is read again on
    // each call.
    if (read && set == wasSet && (!set || std::strncmp(tz, last, sizeof last) == 0)) return;
    tzset();
    read = true;
    wasSet = set;
    if (set) {
        std::strncpy(last, tz, sizeof last - 1);
        last[sizeof last - 1] = '\0';
    }
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t r;
    // A sum can only overflow when both operands have the same sign, so the sign of `b` tells
    // which end was passed.
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? kInt64Max : kInt64Min;
    return r;
}

TimeSpan FromScaled(double value, double ticksPerUnit) {
    double ticks = value * ticksPerUnit;
    if (std::isnan(ticks)) return TimeSpan::Zero();
    // 2^63 is exactly representable; anything at or past it does not fit.
    if (ticks >= 9223372036854775808.0) return TimeSpan(kInt64Max);
    if (ticks <= -9223372036854775808.0) return TimeSpan(kInt64Min);
    return TimeSpan(std::llround(ticks));
}

// C++ division truncates toward zero; this takes one off when the signs differ and a remainder is
// left, so -1 / 10 gives -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

struct Civil {
    int year, month, day, dayOfYear;
};

// Days since 0001-01-01 to the calendar date, in 400-, 100-, 4- and 1-year cycles.
Civil CivilFromDays(int64_t days) {
    int64_t n400 = days / 146097;
    days %= 146097;
    int64_t n100 = days / 36524;
    // Centuries have 36524 days but the fourth has one more. Day 146096 gives 146096 / 36524 = 4;
    // capped at 3, it leaves 36524 days, then 24 four-year cycles and 1460 days, which the cap
    // below turns into 3 years and 365 days: 31 December 400.
    if (n100 == 4) n100 = 3;  // the last day of a 400-year cycle
    days -= n100 * 36524;
    int64_t n4 = days / 1461;
    days %= 1461;
    int64_t n1 = days / 365;
    if (n1 == 4) n1 = 3;  // the last day of a leap cycle
    days -= n1 * 365;
    Civil c{};
    c.year = static_cast<int>(n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1);
    c.dayOfYear = static_cast<int>(days) + 1;
    const int* before = kDaysBeforeMonth[DateTime::IsLeapYear(c.year)];
    // Finds the first month whose end lies past `days`. Zero-based day 59 is 1 March in a common
    // year (59 >= 59) and 29 February in a leap year (59 < 60). The 13th entry stops the search at
    // December.
    int month = 1;
    while (days >= before[month]) ++month;
    c.month = month;
    c.day = static_cast<int>(days - before[month - 1]) + 1;
    return c;
}

int64_t DaysFromCivil(int year, int month, int day) {
    int64_t y = year - 1;
    // Counts the days of the finished years, with their leap days, then those of this year. For
    // 1970-01-01: 1969 * 365 + 492 - 19 + 4 = 719162.
    return y * 365 + y / 4 - y / 100 + y / 400 + kDaysBeforeMonth[DateTime::IsLeapYear(year)][month - 1] + day - 1;
}

int64_t TicksFromParts(int year, int month, int day, int hour, int minute, int second, int64_t fraction) {
    // Nothing is checked here: a month outside 1 to 12 would read past the table, so callers
    // validate the parts before or right away.
    return DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond + fraction;
}

// Fills from the right with leading zeros, so 5 in width 2 is "05". Digits beyond the width are
// dropped, and a negative value would not give digits.
void WriteDigits(char* out, int64_t value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

// Reads exactly `width` decimal digits.
bool ReadDigits(std::string_view text, size_t at, int width, int& value) {
    if (at + static_cast<size_t>(width) > text.size()) return false;
    value = 0;
    for (int i = 0; i < width; ++i) {
        char c = text[at + static_cast<size_t>(i)];
        // Signs and spaces are refused as well, so "+5" is not a two-digit number. `value` may be
        // partly filled after a failure.
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Reads three characters of `text` unchecked; callers test the length first.
bool SameNameIgnoringCase(std::string_view text, const char* name) {
    for (size_t i = 0; i < 3; ++i)
        if (Lower(text[i]) != Lower(name[i])) return false;
    return true;
}
}  // namespace

// ---- TimeSpan ----

TimeSpan TimeSpan::FromDays(double days) { return FromScaled(days, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double hours) { return FromScaled(hours, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromScaled(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromScaled(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double ms) { return FromScaled(ms, TicksPerMillisecond); }

TimeSpan TimeSpan::operator+(TimeSpan o) const { return TimeSpan(SaturatingAdd(ticks_, o.ticks_)); }
TimeSpan TimeSpan::operator-(TimeSpan o) const { return *this + -o; }
// The most negative count has no positive counterpart, so it becomes the maximum, one tick short
// of its magnitude.
TimeSpan TimeSpan::operator-() const { return TimeSpan(ticks_ == kInt64Min ? kInt64Max : -ticks_); }
TimeSpan TimeSpan::Duration() const { return ticks_ < 0 ? -*this : *this; }

// Writes [-][days.]hh:mm:ss[.fffffff] without a terminator and returns the length; 36 hours become
// "1.12:00:00". `out` needs room for kMaxTextLength characters.
size_t TimeSpan::WriteTo(char* out) const {
    size_t n = 0;
    // Work on the magnitude as unsigned so that the most negative span has one too.
    uint64_t t = ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    if (ticks_ < 0) out[n++] = '-';
    uint64_t days = t / TicksPerDay;
    if (days > 0) {
        // The digits come out lowest first, so they are collected here and then copied in reverse.
        char digits[20];
        int count = 0;
        for (; days > 0; days /= 10) digits[count++] = static_cast<char>('0' + days % 10);
        while (count > 0) out[n++] = digits[--count];
        out[n++] = '.';
    }
    WriteDigits(out + n, static_cast<int64_t>(t / TicksPerHour % 24), 2);
    out[n + 2] = ':';
    WriteDigits(out + n + 3, static_cast<int64_t>(t / TicksPerMinute % 60), 2);
    out[n + 5] = ':';
    WriteDigits(out + n + 6, static_cast<int64_t>(t / TicksPerSecond % 60), 2);
    n += 8;
    // A zero fraction is left out; otherwise all seven digits are written, half a second as
    // ".5000000".
    if (uint64_t fraction = t % TicksPerSecond; fraction != 0) {
        out[n++] = '.';
        WriteDigits(out + n, static_cast<int64_t>(fraction), 7);
        n += 7;
    }
    return n;
}

std::string TimeSpan::ToString() const {
    char buf[kMaxTextLength];
    return std::string(buf, WriteTo(buf));
}

// ---- DateTime ----

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // The month is tested before the day, whose limit depends on it. A second of 60 is refused, so
    // leap seconds can't be represented.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
           hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 &&
           millisecond < 1000;
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
    if (!IsValid(year, month, day, hour, minute, second, millisecond)) return std::nullopt;
    return DateTime(TicksFromParts(year, month, day, hour, minute, second, millisecond * TimeSpan::TicksPerMillisecond));
}

// A constructor can't return an empty result as TryCreate does, so bad parts are logged and ticks_
// keeps its initial value.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    if (auto d = TryCreate(year, month, day, hour, minute, second, millisecond)) {
        ticks_ = d->ticks_;
        return;
    }
    Log::Error("DateTime: no such date or time (" + std::to_string(year) + "-" + std::to_string(month) + "-" +
               std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
               std::to_string(second) + "." + std::to_string(millisecond) + "), using 0001-01-01");
}

int DateTime::DaysInMonth(int year, int month) {
    // Zero lets no day pass a range check, and the early return keeps the month inside the table.
    if (month < 1 || month > 12) return 0;
    const int* before = kDaysBeforeMonth[IsLeapYear(year)];
    return before[month] - before[month - 1];
}

DateTime DateTime::UtcNow() {
    // Relaxed order is enough, as the value stands alone and no other data is published with it.
    int64_t test = g_testClock.load(std::memory_order_relaxed);
    if (test != kNoTestClock) return DateTime(test);
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    // Nanoseconds are divided by 100 to make ticks; the remainder is dropped.
    return DateTime(kUnixEpochTicks + static_cast<int64_t>(ts.tv_sec) * TimeSpan::TicksPerSecond + ts.tv_nsec / 100);
}
DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }
DateTime DateTime::Today() { return Now().Date(); }

void DateTime::SetClockForTests(int64_t utcTicks) {
    // The clock then stands still at this instant for every thread until it is set again or reset.
    g_testClock.store(DateTime(utcTicks).ticks_, std::memory_order_relaxed);
}
void DateTime::ResetClockForTests() { g_testClock.store(kNoTestClock, std::memory_order_relaxed); }

// Each of these getters repeats the whole calendar conversion; code that needs several fields
// calls CivilFromDays once, as WriteTo does.
int DateTime::Year() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).day; }
int DateTime::DayOfYear() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).dayOfYear; }
// Day 0 gives (0 + 1) % 7 = 1. Sunday is 0, the order that kDayNames relies on.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Add(TimeSpan span) const { return DateTime(SaturatingAdd(ticks_, span.Ticks())); }

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds) {
    // The limits are compared in seconds, before the multiplication, which could overflow for a
    // large argument.
    constexpr int64_t lo = (MinTicks - kUnixEpochTicks) / TimeSpan::TicksPerSecond;
    constexpr int64_t hi = (MaxTicks - kUnixEpochTicks) / TimeSpan::TicksPerSecond;
    if (seconds < lo) return MinValue();
    if (seconds > hi) return MaxValue();
    return DateTime(kUnixEpochTicks + seconds * TimeSpan::TicksPerSecond);
}

// Rounds down, so that an instant half a second before 1970 is second -1 and not 0.
int64_t DateTime::ToUnixTimeSeconds() const { return FloorDiv(ticks_ - kUnixEpochTicks, TimeSpan::TicksPerSecond); }

DateTime DateTime::ToLocalTime() const {
    const time_t t = static_cast<time_t>(ToUnixTimeSeconds());
    tm local{};
    ReadTimeZoneIfChanged();  // localtime_r need not notice a changed TZ by itself
    // When the zone can't be applied, the time comes back unshifted.
    if (!localtime_r(&t, &local)) return *this;
    // Shifting by the offset rather than rebuilding from the parts keeps the fraction and clamps at
    // the ends of the range.
    return Add(TimeSpan(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond));
}

DateTime DateTime::ToUniversalTime() const {
    // The fields are taken as local wall-clock time, and mktime finds the matching instant. It
    // consults TZ itself, so ReadTimeZoneIfChanged isn't needed here.
    const Civil c = CivilFromDays(ticks_ / TimeSpan::TicksPerDay);
    tm local{};
    // tm counts years from 1900 and months from 0.
    local.tm_year = c.year - 1900;
    local.tm_mon = c.month - 1;
    local.tm_mday = c.day;
    local.tm_hour = Hour();
    local.tm_min = Minute();
    local.tm_sec = Second();
    local.tm_isdst = -1;  // let the zone's rules decide
    // -1 is also the valid result for one second before 1970, so a cleared errno is needed to tell
    // a failure apart.
    errno = 0;
    const time_t t = mktime(&local);
    if (t == static_cast<time_t>(-1) && errno != 0) return *this;
    // mktime knows whole seconds only, so the ticks below a second are added back.
    return FromUnixTimeSeconds(static_cast<int64_t>(t)).AddTicks(ticks_ % TimeSpan::TicksPerSecond);
}

// Fixed layout of 27 characters without a terminator or zone, such as
// "2024-03-05T14:03:09.0000000". The fraction is written even when zero.
size_t DateTime::WriteTo(char* out) const {
    const Civil c = CivilFromDays(ticks_ / TimeSpan::TicksPerDay);
    WriteDigits(out, c.year, 4);
    out[4] = '-';
    WriteDigits(out + 5, c.month, 2);
    out[7] = '-';
    WriteDigits(out + 8, c.day, 2);
    out[10] = 'T';
    WriteDigits(out + 11, Hour(), 2);
    out[13] = ':';
    WriteDigits(out + 14, Minute(), 2);
    out[16] = ':';
    WriteDigits(out + 17, Second(), 2);
    out[19] = '.';
    WriteDigits(out + 20, ticks_ % TimeSpan::TicksPerSecond, 7);
    return kTextLength;
}

std::string DateTime::ToString() const {
    char buf[kTextLength];
    return std::string(buf, WriteTo(buf));
}

// Accepts a date alone or followed by hh:mm, then optional seconds, fraction and 'Z'. The 'Z' is
// skipped and changes nothing, so the result doesn't tell whether it was there.
std::optional<DateTime> DateTime::Parse(std::string_view text) {
    int year, month, day, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    // The size test stands before the first direct index; ReadDigits checks its own bounds.
    if (!ReadDigits(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || !ReadDigits(text, 5, 2, month) ||
        text[7] != '-' || !ReadDigits(text, 8, 2, day))
        return std::nullopt;
    size_t at = 10;
    if (at < text.size() && (text[at] == 'T' || text[at] == ' ')) {
        if (!ReadDigits(text, at + 1, 2, hour) || at + 3 >= text.size() || text[at + 3] != ':' ||
            !ReadDigits(text, at + 4, 2, minute))
            return std::nullopt;
        // Steps over the separator and "hh:mm", six characters.
        at += 6;
        if (at < text.size() && text[at] == ':') {
            if (!ReadDigits(text, at + 1, 2, second)) return std::nullopt;
            at += 3;
            if (at < text.size() && text[at] == '.') {
                ++at;
                int digits = 0;
                // Stops after seven digits, one tick being the smallest step. An eighth digit
                // stays unread and fails the end-of-text test below.
                for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 7; ++at, ++digits)
                    fraction = fraction * 10 + (text[at] - '0');
                if (digits == 0) return std::nullopt;
                // Pads to seven places: ".25" is read as 25 and becomes 2,500,000 ticks, a quarter
                // of a second.
                for (int i = digits; i < 7; ++i) fraction *= 10;
            }
        }
        if (at < text.size() && text[at] == 'Z') ++at;
    }
    // The whole text must be used up, so trailing characters are refused. Ranges are checked
    // before the ticks are built.
    if (at != text.size() || !IsValid(year, month, day, hour, minute, second)) return std::nullopt;
    return DateTime(TicksFromParts(year, month, day, hour, minute, second, fraction));
}

namespace {
// "ddd, dd MMM yyyy HH:mm:ss" at the start of `text`, its 25 characters; the day name must fit the date.
std::optional<DateTime> ParseHttpDateParts(std::string_view text) {
    // "Tue, 22 Dec 2026 19:20:29"
    //  0123456789012345678901234
    if (text.size() < 25 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' ||
        text[19] != ':' || text[22] != ':')
        return std::nullopt;
    int day, year, hour, minute, second;
    if (!ReadDigits(text, 5, 2, day) || !ReadDigits(text, 12, 4, year) || !ReadDigits(text, 17, 2, hour) ||
        !ReadDigits(text, 20, 2, minute) || !ReadDigits(text, 23, 2, second))
        return std::nullopt;
    // Stays 0 when no name matches, and TryCreate then refuses the date.
    int month = 0;
    for (int m = 0; m < 12 && month == 0; ++m)
        if (SameNameIgnoringCase(text.substr(8, 3), kMonthNames[m])) month = m + 1;
    auto date = DateTime::TryCreate(year, month, day, hour, minute, second);
    if (!date || !SameNameIgnoringCase(text.substr(0, 3), kDayNames[static_cast<int>(date->DayOfWeek())]))
        return std::nullopt;
    return date;
}
}  // namespace

std::optional<DateTime> DateTime::ParseHttpDate(std::string_view text) {
    // The 25 characters of date and time plus " GMT" make exactly 29.
    if (text.size() != 29 || text.substr(25) != " GMT") return std::nullopt;
    return ParseHttpDateParts(text);
}

std::optional<DateTime> DateTime::ParseHttpDateWithZone(std::string_view text) {
    // "Tue, 05 Mar 2024 14:03:09 +01:00": the zone starts at 25 with a space and a sign.
    if (text.size() < 30 || text[25] != ' ' || (text[26] != '+' && text[26] != '-')) return std::nullopt;
    const std::string_view zone = text.substr(27);
    // One or two hour digits, read greedily, then an optional ':', then exactly two minute digits.
    const size_t hourDigits = zone.size() >= 2 && zone[1] >= '0' && zone[1] <= '9' ? 2 : 1;
    int hours = 0, minutes = 0;
    // "0130" and "1:30" both give 1 hour 30. "130" is refused: 13 is taken as the hour, leaving
    // only one minute digit.
    if (!ReadDigits(zone, 0, static_cast<int>(hourDigits), hours)) return std::nullopt;
    size_t at = hourDigits;
    if (at < zone.size() && zone[at] == ':') ++at;
    if (!ReadDigits(zone, at, 2, minutes) || at + 2 != zone.size() || hours > 14 || minutes >= 60) return std::nullopt;
    auto date = ParseHttpDateParts(text.substr(0, 25));
    if (!date) return std::nullopt;
    const TimeSpan offset(hours, minutes, 0);
    // Local time east of Greenwich is ahead, so a plus offset is subtracted: 14:03:09 +01:00
    // becomes 13:03:09 UTC.
    return text[26] == '+' ? *date - offset : *date + offset;
}

// Labels the fields GMT without converting them, so the value must already be in UTC. Ticks below
// a second are dropped, and ParseHttpDate can read the result back.
std::string DateTime::ToHttpDate() const {
    const Civil c = CivilFromDays(ticks_ / TimeSpan::TicksPerDay);
    char buf[29];
    std::string_view dayName = kDayNames[static_cast<int>(DayOfWeek())];
    std::string_view monthName = kMonthNames[c.month - 1];
    dayName.copy(buf, 3);
    buf[3] = ',';
    buf[4] = ' ';
    WriteDigits(buf + 5, c.day, 2);
    buf[7] = ' ';
    monthName.copy(buf + 8, 3);
    buf[11] = ' ';
    WriteDigits(buf + 12, c.year, 4);
    buf[16] = ' ';
    WriteDigits(buf + 17, Hour(), 2);
    buf[19] = ':';
    WriteDigits(buf + 20, Minute(), 2);
    buf[22] = ':';
    WriteDigits(buf + 23, Second(), 2);
    std::string_view(" GMT").copy(buf + 25, 4);
    return std::string(buf, sizeof buf);
}

}  // namespace engine
