// The one reader of dates as appraisers write them.
#include "report/written_date.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vedo::test {

namespace {

struct DateCase {
    const char* text;
    const char* iso;  // nullptr: no date
};

class WrittenDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(WrittenDateTest, ReadsAsTheAppraiserMeantOrNotAtAll) {
    const DateCase& c = GetParam();
    const std::optional<WrittenDate> d = ReadWrittenDate(c.text);
    if (!c.iso) {
        EXPECT_FALSE(d) << c.text << " read as " << d->Iso();
        return;
    }
    ASSERT_TRUE(d) << c.text;
    EXPECT_EQ(d->Iso(), c.iso) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, WrittenDateTest,
    ::testing::Values(
        // Month and year.
        DateCase{"5/2026", "2026-05"}, DateCase{"05/26", "2026-05"}, DateCase{"12/87", "1987-12"},
        DateCase{"2026-05", "2026-05"}, DateCase{"May 2026", "2026-05"},
        DateCase{"sept. 2025", "2025-09"},
        // Whole dates, the year of two digits by the pivot.
        DateCase{"05/14/26", "2026-05-14"}, DateCase{"5/14/2026", "2026-05-14"},
        DateCase{"5-14-26", "2026-05-14"}, DateCase{"5.14.26", "2026-05-14"},
        DateCase{"May 14, 2026", "2026-05-14"}, DateCase{"14 May 2026", "2026-05-14"},
        DateCase{"DECEMBER 1 1999", "1999-12-01"}, DateCase{"2026-05-14", "2026-05-14"},
        DateCase{"01/01/49", "2049-01-01"}, DateCase{"01/01/50", "1950-01-01"},
        DateCase{"2/29/2024", "2024-02-29"}, DateCase{"  5/14/26. ", "2026-05-14"},
        // The six characters of a date of sale, and a year alone.
        DateCase{"051426", "2026-05-14"}, DateCase{"2026", "2026"},
        // No date at all.
        DateCase{"", nullptr}, DateCase{"   ", nullptr}, DateCase{"soon", nullptr},
        DateCase{"13/2026", nullptr}, DateCase{"0/2026", nullptr}, DateCase{"4/31/26", nullptr},
        DateCase{"2/29/2025", nullptr}, DateCase{"5/0/26", nullptr}, DateCase{"5/14/026", nullptr},
        DateCase{"5/14/26/1", nullptr}, DateCase{"Ma 2026", nullptr}, DateCase{"May", nullptr},
        DateCase{"5;14;26", nullptr}, DateCase{"123/2026", nullptr}, DateCase{"26", nullptr},
        DateCase{"0999", nullptr}, DateCase{"May 14, 2026 and more", nullptr},
        DateCase{"5/14/26xyz", nullptr}, DateCase{"99999999999999999999/1/2026", nullptr}));

}  // namespace

}  // namespace vedo::test
