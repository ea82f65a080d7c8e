/*
 * Runs DateTime::ParseHttpDateWithZone over two tables: dates with a numeric offset that must come
 * out as UTC, and near misses that must give no value.
 */
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"

using engine::DateTime;

TEST(HttpDateWithZone, ReadsTheOffsetAndAnswersUtc) {
    struct Case {
        const char* text;
        DateTime utc;
    };
    // UTC is the written time minus the offset, so 14:03:09 at -05:30 becomes 19:33:09. The colon
    // is optional, the hour may have one digit, and letter case does not matter.
    const Case cases[] = {
        {"Tue, 05 Mar 2024 14:03:09 +01:00", DateTime(2024, 3, 5, 13, 3, 9)},
        {"Tue, 05 Mar 2024 14:03:09 +0100", DateTime(2024, 3, 5, 13, 3, 9)},
        {"Tue, 05 Mar 2024 14:03:09 +1:00", DateTime(2024, 3, 5, 13, 3, 9)},
        {"Tue, 05 Mar 2024 14:03:09 -05:30", DateTime(2024, 3, 5, 19, 33, 9)},
        {"Tue, 05 Mar 2024 14:03:09 +00:00", DateTime(2024, 3, 5, 14, 3, 9)},
        {"tue, 05 mar 2024 00:30:00 +14:00", DateTime(2024, 3, 4, 10, 30, 0)},  // back over midnight
        {"Mon, 01 Jan 0001 00:00:00 +01:00", DateTime::MinValue()},            // clamps, never wraps
    };
    for (const Case& c : cases) EXPECT_EQ(DateTime::ParseHttpDateWithZone(c.text), c.utc) << c.text;
}

TEST(HttpDateWithZone, RefusesAnythingElse) {
    // For "+100" the hour takes 10 and leaves a single 0 where two minute digits are needed;
    // "+1:00" passes because the colon ends the hour.
    const char* bad[] = {
        "Tue, 05 Mar 2024 14:03:09 GMT",      // the usual header: no numeric zone
        "-1",
        "0",
        "",
        "Tue, 05 Mar 2024 14:03:09 +15:00",   // no such zone
        "Tue, 05 Mar 2024 14:03:09 +01:60",
        "Tue, 05 Mar 2024 14:03:09 +01:0",
        "Tue, 05 Mar 2024 14:03:09 +01:000",
        "Tue, 05 Mar 2024 14:03:09 +100",     // hour digits are read greedily, as the pattern does
        "Tue, 05 Mar 2024 14:03:09 01:00",
        "Tue, 05 Mar 2024 14:03:09  +01:00",
        "Wed, 05 Mar 2024 14:03:09 +01:00",   // the day name does not fit the date
        "Tue, 5 Mar 2024 14:03:09 +01:00",
        "Tue, 05 Mar 2024 24:03:09 +01:00",
        "Tue, 05 Mar 2024 14:03:09 +01:00 ",
    };
    for (const char* text : bad) EXPECT_FALSE(DateTime::ParseHttpDateWithZone(text)) << text;
}
