#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/net/WebRequest.h"

using engine::ParseHttpDate;

TEST(HttpDate, ReadsTheThreeFormsIntoUnixSeconds) {
    struct Case {
        const char* text;
        int64_t expected;
    };
    const Case cases[] = {
        // The three forms of the same moment.
        {"Sun, 06 Nov 1994 08:49:37 GMT", 784111777},
        {"Sunday, 06-Nov-94 08:49:37 GMT", 784111777},
        {"Sun Nov  6 08:49:37 1994", 784111777},
        {"Sun Nov 06 08:49:37 1994", 784111777},
        // Edges of the calendar and the clock.
        {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
        {"Wed, 31 Dec 1969 23:59:59 GMT", -1},
        {"Tue, 14 Nov 2023 22:13:20 GMT", 1700000000},
        {"Tue, 29 Feb 2000 12:00:00 GMT", 951825600},
        {"Thu, 29 Feb 2024 23:59:59 GMT", 1709251199},
        {"Sat, 31 Dec 2016 23:59:60 GMT", 1483228800},  // a leap second
        {"Tue, 19 Jan 2038 03:14:08 GMT", 2147483648},  // past 32-bit seconds
        // Two-digit years: 69-99 are 1969-1999, 00-68 are 2000-2068.
        {"Tuesday, 14-Nov-23 22:13:20 GMT", 1700000000},
        {"Monday, 31-Dec-68 00:00:00 GMT", 3124137600},
        {"Wednesday, 01-Jan-69 00:00:00 GMT", -31536000},
        // Surrounding white space and case of names are tolerated.
        {"  Tue, 14 Nov 2023 22:13:20 GMT\r\n", 1700000000},
        {"tue, 14 nov 2023 22:13:20 gmt", 1700000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto got = ParseHttpDate(c.text);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.expected);
    }
}

TEST(HttpDate, RejectsGarbageAndImpossibleDates) {
    const char* cases[] = {
        "",
        "   ",
        "garbage",
        "1700000000",
        "2023-11-14T22:13:20Z",
        "Tue, 14 Nov 2023 22:13:20",            // no zone
        "Tue, 14 Nov 2023 22:13:20 PST",        // not GMT
        "Tue, 14 Nov 2023 22:13:20 GMT extra",  // trailing text
        "Tue, 14 Nov 2023 22:13 GMT",           // no seconds
        "Tue, 14 Nov 23 22:13:20 GMT",          // two-digit year in the current form
        "Tue, 4 Nov 2023 22:13:20 GMT",         // one-digit day in the current form
        "Tux, 14 Nov 2023 22:13:20 GMT",        // no such day name
        "Tue, 14 Nox 2023 22:13:20 GMT",        // no such month
        "Tue, 32 Jan 2023 00:00:00 GMT",
        "Tue, 00 Jan 2023 00:00:00 GMT",
        "Tue, 29 Feb 2023 00:00:00 GMT",        // not a leap year
        "Tue, 29 Feb 1900 00:00:00 GMT",        // century, not a leap year
        "Tue, 31 Apr 2023 00:00:00 GMT",
        "Tue, 14 Nov 2023 24:00:00 GMT",
        "Tue, 14 Nov 2023 23:60:00 GMT",
        "Tue, 14 Nov 2023 23:59:61 GMT",
        "Tue, 14 Nov 0000 00:00:00 GMT",
        "Tue, 14 Nov 2023 2a:13:20 GMT",
        "Tue, 14 Nov -023 22:13:20 GMT",
        "Tue, 14 Nov 20233 22:13:20 GMT",
        "Tuesday, 32-Nov-23 22:13:20 GMT",
        "Tue Nov 14 22:13:20",                  // asctime without a year
        "Tue Nov 144 22:13:20 2023",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseHttpDate(text).has_value());
    }
}
