// Composite format strings: the game's own strings, .NET's rounding, the edges of numbers, the
// caller-buffer variant, and broken format strings. The expected texts are what Mono's String.Format
// writes for the same calls in the invariant culture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {
// Formats values through composite format strings and compares the text, mostly in tables of named
// rows. A row holds a callable instead of finished text, so that the formatting happens inside
// RunTable while a log capture is listening. The tables cover strings that must format without a
// log entry. Broken strings and caller-supplied buffers have tests of their own, because those
// also check the warning that was logged or the memory that was written.
struct Case {
    const char* name;
    std::function<std::string()> format;
    const char* expected;
};

// The capture is rebuilt for each row, so a log entry is charged to the row that caused it. Both
// checks are EXPECT and not ASSERT, so one failing row does not hide the results of the rows after
// it, and the row's name is printed with the failure.
void RunTable(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // Must exist before c.format() runs, or a warning from that call would be missed.
        LogCapture log;  // none of these may warn
        EXPECT_EQ(c.format(), c.expected) << c.name;
        EXPECT_TRUE(log.entries().empty()) << c.name;
    }
}
}  // namespace

// Zeros in a format are a minimum width, not a limit: with {0:000}, 7 gives 007 but 1234 keeps its
// four digits. A TimeSpan carries hours into days, so 26.5 hours reads 1.02:30:00. A number format
// on a text argument is ignored without a warning.
TEST(Format, TheGamesStrings) {
    RunTable({
        {"event name", [] { return Format("Level_{0:000}_{1}", 7, 2); }, "Level_007_2"},
        {"three digits, wider", [] { return Format("Skip_Level_{0:000}", 1234); }, "Skip_Level_1234"},
        {"skin name", [] { return Format("{0:00}", 1); }, "01"},
        {"countdown", [] { return Format("{0:00}:{1:00}:{2:00}", 5, 7, 123); }, "05:07:123"},
        {"per cent text", [] { return Format("{0:0.0}%", 45.25f); }, "45.3%"},
        {"kill count", [] { return Format("{0:0}", 12); }, "12"},
        {"bonus with a newline", [] { return Format("X{0}\nFree", 3); }, "X3\nFree"},
        {"gold", [] { return Format("+{0}", 1500); }, "+1500"},
        {"mission", [] { return Format("{0}/{1}", 2, 3); }, "2/3"},
        {"markup kept", [] { return Format("Please wait <size=50><color=#FF1719>{0}</size></color>", "1:00"); },
         "Please wait <size=50><color=#FF1719>1:00</size></color>"},
        {"texts", [] { return Format("{0} {1} {2}", "a", std::string("b"), std::string_view("c")); }, "a b c"},
        {"the same field twice", [] { return Format("{0}-{0}", 4); }, "4-4"},
        {"bool", [] { return Format("{0},{1}", true, false); }, "True,False"},
        {"time scale", [] { return Format("Resume Game: {0}", 0.25f); }, "Resume Game: 0.25"},
        {"vector", [] { return Format("Add Force: {0}", Vector2(1, -2.5f)); }, "Add Force: (1.00, -2.50)"},
        {"span", [] { return Format("{0}", TimeSpan::FromHours(26.5)); }, "1.02:30:00"},
        {"negative span", [] { return Format("{0}", TimeSpan::FromSeconds(-1.5)); }, "-00:00:01.5000000"},
        {"date", [] { return Format("{0}", DateTime(2024, 3, 5, 14, 3, 9)); }, "2024-03-05T14:03:09.0000000"},
        {"escaped braces", [] { return Format("{{x}} {0}}}", 1); }, "{x} 1}"},
        {"no fields", [] { return Format("plain"); }, "plain"},
        {"formats do not apply to text", [] { return Format("{0:000}", "abc"); }, "abc"},
    });
}

// A value is first cut to its reliable decimal digits, 15 for a double and 7 for a float, and only
// then rounded half away from zero. The double 1.005 is stored slightly below 1.005, but its 15
// digits read 1.00500000000000, so two decimals give 1.01. In the same way 0.49999999999999994
// becomes 0.5 and then 1. The minus sign is dropped when only zeros remain (-0.4 gives 0) and kept
// otherwise (-0.05 gives -00.1).
TEST(Format, RoundingIsHalfAwayFromZeroOnFifteenDigits) {
    RunTable({
        {"2.5", [] { return Format("{0:0}", 2.5); }, "3"},
        {"-2.5", [] { return Format("{0:0}", -2.5); }, "-3"},
        {"0.5", [] { return Format("{0:0}", 0.5); }, "1"},
        {"1.5", [] { return Format("{0:0}", 1.5); }, "2"},
        {"just under a half", [] { return Format("{0:0}", 0.49999999999999994); }, "1"},
        {"-0.4 has no minus", [] { return Format("{0:0}", -0.4); }, "0"},
        {"-0.04", [] { return Format("{0:0.0}", -0.04); }, "0.0"},
        {"-0.05", [] { return Format("{0:00.0}", -0.05); }, "-00.1"},
        {"float on seven digits", [] { return Format("{0:0.0}", 0.45f); }, "0.5"},
        {"carry into a new digit", [] { return Format("{0:0.0}", 0.95f); }, "1.0"},
        {"1.005", [] { return Format("{0:0.00}", 1.005); }, "1.01"},
        {"F", [] { return Format("{0:F1}", 2.25); }, "2.3"},
        {"F0", [] { return Format("{0:F0}", 2.5); }, "3"},
        {"N0", [] { return Format("{0:N0}", -1234.5); }, "-1,235"},
        {"N0 carry", [] { return Format("{0:N0}", 999.5); }, "1,000"},
        {"N2", [] { return Format("{0:N2}", 1234.565); }, "1,234.57"},
        {"float 2.0005", [] { return Format("{0:0.000}", 2.0005f); }, "2.001"},
    });
}

// Standard letters and custom patterns side by side. A comma after the last digit place divides by
// a thousand: 1234567 becomes 1234.567 and prints 1235. An escaped point is a plain character, so
// 12 under 0\.0 puts its two digits around it and gives 1.2. X follows the argument's width, with
// 8 digits for an int of -1 and 16 for an int64_t. A positive field width aligns right and a
// negative one aligns left.
TEST(Format, NumberFormats) {
    RunTable({
        {"negative padded", [] { return Format("{0:000}", -5); }, "-005"},
        {"D", [] { return Format("{0:D5}", -42); }, "-00042"},
        {"F on an int", [] { return Format("{0:F3}", 5); }, "5.000"},
        {"N0", [] { return Format("{0:N0}", 1234567); }, "1,234,567"},
        {"N1", [] { return Format("{0:N1}", 1234567.25); }, "1,234,567.3"},
        {"P", [] { return Format("{0:P1}", 0.1234); }, "12.3 %"},
        {"X", [] { return Format("{0:X}", -1); }, "FFFFFFFF"},
        {"X long", [] { return Format("{0:X}", int64_t{-1}); }, "FFFFFFFFFFFFFFFF"},
        {"x4", [] { return Format("{0:x4}", 255); }, "00ff"},
        {"G3 int", [] { return Format("{0:G3}", 12345); }, "1.23E+04"},
        {"G3 small", [] { return Format("{0:G3}", 0.00012345); }, "0.000123"},
        {"G at the edge", [] { return Format("{0:G} {1:G}", 0.0001, 0.00001); }, "0.0001 1E-05"},
        {"grouped custom", [] { return Format("{0:#,##0.00}", -1234567.891); }, "-1,234,567.89"},
        {"grouped zero", [] { return Format("{0:#,##0}", 0); }, "0"},
        {"optional decimals", [] { return Format("{0:#,##0.##} {1:0.##}", 1234.5, 1.0); }, "1,234.5 1"},
        {"no integer places", [] { return Format("{0:.00} {1:.00}", 0.5, 1.5); }, ".50 1.50"},
        {"empty for zero", [] { return Format("[{0:#}]", 0); }, "[]"},
        {"leading #", [] { return Format("{0:#0} {0:0#}", 7); }, "7 07"},
        {"thousands scaling", [] { return Format("{0:0,}", 1234567); }, "1235"},
        {"per cent sign", [] { return Format("{0:0%}", 0.256); }, "26%"},
        {"quoted literal", [] { return Format("{0:0'%'}", 5); }, "5%"},
        {"literals between digits", [] { return Format("{0:[0]} {1:0\\.0}", 5, 12); }, "[5] 1.2"},
        {"no digit places", [] { return Format("{0:abc} {1:abc} {2:a.b}", 5, -5, 5.5); }, "abc -abc a6b"},
        {"big", [] { return Format("{0:0}", 1e20); }, "100000000000000000000"},
        {"fifteen digits, then zeros", [] { return Format("{0:0.0}", 123456789012345.678); }, "123456789012346.0"},
        {"all a double has", [] { return Format("{0:G17} {0:G25} {0:F20}", 0.1); },
         "0.10000000000000001 0.10000000000000001 0.10000000000000000000"},
        {"null text", [] { return Format("[{0}]", static_cast<const char*>(nullptr)); }, "[]"},
        {"extremes", [] { return Format("{0} {1}", std::numeric_limits<int64_t>::min(), UINT64_MAX); },
         "-9223372036854775808 18446744073709551615"},
        {"width", [] { return Format("[{0,5}][{0,-5}][{1,6:0.0}]", 42, 3.14159); }, "[   42][42   ][   3.1]"},
        {"protected int stand-in", [] {
             // A class that is no number itself but converts implicitly to int64_t has to accept
             // integer formats as a plain integer does, so 9 becomes 009.
             struct Wrapped {
                 int v;
                 operator int64_t() const { return v; }
             };
             return Format("{0:000}", Wrapped{9});
         }, "009"},
    });
}

// Without a format, a float shows up to 7 significant digits and a double up to 15, which is why
// 0.1 + 0.2 prints 0.3 and not 0.30000000000000004. Exponent form starts once the integer part
// needs more digits than that: 1234567.0f stays fixed while 1e7f becomes 1E+07. Small values
// switch at an exponent of -5, as 3.0e-5f shows.
TEST(Format, DefaultTextOfFloatsAndDoubles) {
    RunTable({
        {"float sum", [] { return Format("{0}", 0.1f + 0.2f); }, "0.3"},
        {"double sum", [] { return Format("{0}", 0.1 + 0.2); }, "0.3"},
        {"a third", [] { return Format("{0}", 1.0f / 3); }, "0.3333333"},
        {"negative", [] { return Format("{0}", -1.5f); }, "-1.5"},
        {"float exponent", [] { return Format("{0} {1} {2}", 1e7f, 123456789.0f, 12345678.0f); },
         "1E+07 1.234568E+08 1.234568E+07"},
        {"seven digits stay fixed", [] { return Format("{0}", 1234567.0f); }, "1234567"},
        {"small", [] { return Format("{0} {1}", 1.5e-7, 3.0e-5f); }, "1.5E-07 3E-05"},
        {"double exponent", [] { return Format("{0} {1}", 1e15, 123456789012345678.0); }, "1E+15 1.23456789012346E+17"},
        {"negative zero", [] { return Format("{0}", -0.0); }, "0"},
        {"limits", [] { return Format("{0} {1}", std::numeric_limits<float>::max(), std::numeric_limits<double>::denorm_min()); },
         "3.402823E+38 4.94065645841247E-324"},
        {"not numbers", [] {
             // The third field carries a 0.0 pattern, yet infinity still prints as a word:
             // patterns apply to finite values only.
             return Format("{0} {1} {2:0.0}", std::nan(""), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<float>::infinity());
         }, "NaN -Infinity Infinity"},
    });
}

// A field that cannot be formatted is copied as written, and the fields around it still work. The
// arguments are 7 and 1.5, so {2} is out of range and stays, while {0} in the same string becomes
// 7.
TEST(Format, BrokenFormatStringsAreCopiedThroughAndLoggedOnce) {
    struct Bad {
        const char* fmt;
        const char* expected;
    };
    const Bad cases[] = {
        {"a {0", "a {0"},                     // unclosed
        {"{2} and {0}", "{2} and 7"},         // index past the arguments; the rest still formats
        {"a}b {0}", "a}b 7"},                 // lone closing brace
        {"{x} {0}", "{x} 7"},                 // not an index
        {"{0,} {0}", "{0,} 7"},               // width without digits
        {"{0:0;(0)}", "{0:0;(0)}"},           // sections are not supported
        {"{99999999999}", "{99999999999}"},   // an index too large to be real
        {"{1:D}|{0}", "{1:D}|7"},             // integer format on a double
    };
    // Warnings are once per format string and process: a tag keeps repeated runs apart.
    static int run = 0;
    // A first pass formats "run 1: a {0" and a repeat in the same process "run 2: a {0". With a
    // fixed text the repeat would find no warning and fail the size check below. The tag holds no
    // braces, so it passes through unchanged into the expected text.
    const std::string tag = "run " + std::to_string(++run) + ": ";
    for (const Bad& c : cases) {
        const std::string fmt = tag + c.fmt;
        LogCapture log;
        EXPECT_EQ(Format(fmt, 7, 1.5), tag + c.expected) << c.fmt;
        // ASSERT, because the next two checks read entry 0, which must exist.
        ASSERT_EQ(log.entries().size(), 1u) << c.fmt;
        EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
        // The warning has to quote the whole format string, so that the faulty call can be found
        // from the log.
        EXPECT_NE(log.entries()[0].text.find(fmt), std::string::npos);
    }
    // The same broken string again, as a HUD would every frame: no second warning.
    LogCapture log;
    // Relies on the first row of the loop having already warned about this string. The arguments
    // differ here (only one is passed), so the silence shows that the string alone decides whether
    // a warning is a repeat.
    EXPECT_EQ(Format(tag + "a {0", 1), tag + "a {0");
    EXPECT_TRUE(log.entries().empty());
}

// The size passed to FormatTo includes the terminator, and the returned view points into the
// caller's buffer, so it is valid only as long as that buffer is.
TEST(Format, IntoACallerBuffer) {
    char buf[16];
    std::string_view s = FormatTo(buf, sizeof buf, "+{0}", 1234);
    EXPECT_EQ(s, "+1234");
    EXPECT_EQ(s.data(), buf);
    EXPECT_EQ(buf[5], '\0');

    // Too long: cut to the buffer, terminated.
    char small[6];
    // Six bytes leave room for five characters and the terminator, so 1,234,567 is cut after
    // 1,234.
    EXPECT_EQ(FormatTo(small, sizeof small, "{0:N0}", 1234567), "1,234");
    EXPECT_EQ(small[5], '\0');

    // Never half of a UTF-8 character: "é" is two bytes and does not fit after "abcd".
    EXPECT_EQ(FormatTo(small, sizeof small, "abcd{0}", "\xC3\xA9"), "abcd");
    // Two ASCII bytes plus the three bytes of the euro sign make five, which leaves the sixth for
    // the terminator.
    EXPECT_EQ(FormatTo(small, sizeof small, "{0}", "ab\xE2\x82\xAC"), "ab\xE2\x82\xAC");  // "ab€" fits exactly

    // One byte holds only the terminator, and a null buffer of size 0 holds nothing; both must
    // give an empty view.
    EXPECT_EQ(FormatTo(small, 1, "{0}", 5), "");
    EXPECT_EQ(FormatTo(nullptr, 0, "{0}", 5), "");

    // Into a string whose capacity is reused.
    std::string out;
    out.reserve(64);
    // Kept to compare at the end: if either FormatInto call had reallocated, the address would
    // normally differ.
    const char* storage = out.data();
    FormatInto(out, "{0:00}:{1:00}", 3, 4);
    EXPECT_EQ(out, "03:04");
    // Replaces the earlier 03:04 instead of appending to it. The value also carries into a new
    // digit, from 99.95 to 100.0.
    FormatInto(out, "{0:0.0}%", 99.95f);
    EXPECT_EQ(out, "100.0%");
    EXPECT_EQ(out.data(), storage);
}
