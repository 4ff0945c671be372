#include "core/number_text.h"

#include <gtest/gtest.h>

namespace vedo {

TEST(NumberText, WritesSinglePrecisionDigits) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {0, " 0 "},
        {263, " 263 "},
        {10.5f, " 10.5 "},
        {0.5f, " .5 "},
        {-3, "-3 "},
        {-0.25f, "-.25 "},
        {97500, " 97500 "},
        {1234567, " 1234567 "},
        {12345678, " 1.234568E+07 "},
        {1e7f, " 1E+07 "},
        {2500.75f, " 2500.75 "},
        {0.1f, " .1 "},
        {1.0f / 3, " .3333333 "},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
    EXPECT_EQ(NumberStoredText(750), " 750");
    EXPECT_EQ(NumberStoredText(-2), "-2");
}

TEST(NumberText, NumericValueReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"450", 450}, {"300 sf", 300}, {"x", 0},         {"", 0},       {"  12.5", 12.5},
        {"1,200", 1}, {"-3", -3},      {".5", 0.5},      {"1E3", 1000}, {"1e", 1},
        {"+7", 7},    {"- 3", 0},      {"10.5.3", 10.5}, {"2D2", 200},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value) << c.text;
    EXPECT_TRUE(IsNumberText(" 12 "));
    EXPECT_FALSE(IsNumberText("12abc"));
    EXPECT_FALSE(IsNumberText(""));
}

TEST(NumberText, WritesThroughPrintMasks) {
    struct Case {
        const char* mask;
        double value;
        const char* text;
    } cases[] = {
        {"#######", 263, "    263"},
        {"#######", 10000000, "%10000000"},
        {"###", 12.5, " 13"},
        {"###", -5, " -5"},
        {"##.#", 0.5, " 0.5"},
        {"#,###,###", 1000000, "1,000,000"},
        {"###,###", 1000000, "%1,000,000"},
        {"+####", 250, " +250"},
        {"+####", -250, " -250"},
        {"###%", 12, " 12%"},
        {"$###", 7, "$  7"},
        {"###-", -4, "  4-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatUsing(c.mask, c.value), c.text) << c.mask << " " << c.value;
}

// A screen's number in its room: the mask's form while it fits the mask, the "%" form while that
// fits the room, the room's width of "*" when nothing fits.
TEST(NumberText, NumbersTooWideForTheirMaskTakeTheirRoom) {
    struct Case {
        const char* mask;
        double value;
        std::size_t room;
        const char* text;
    } cases[] = {
        {"#######", 263, 7, "    263"},          // fits the mask: the room does not matter
        {"#######", 263, 31, "    263"},         // and the blanks after it stay the row's
        {"#######", 9999999, 7, "9999999"},      // the widest that fits the mask
        {"#######", -999999, 7, "-999999"},      // a minus sign takes a place
        {"#######", 10000000, 7, "*******"},     // no room beyond the mask
        {"#######", 10000000, 8, "********"},    // "%10000000" needs 9: the room is filled
        {"#######", 10000000, 9, "%10000000"},   // just fits
        {"#######", 10000000, 31, "%10000000"},  // the text, not the room: no blanks after it
        {"#######", -10000000, 10, "%-10000000"},
        {"#######", 1e9, 10, "**********"},  // wider than the room by one
        {"#######", 1e9, 11, "%1000000000"},
        {"######", 1000000, 6, "******"},  // a cell closed by a line right after it
        {"###", 1000, 17, "%1000"},
        {"###", 1000, 4, "****"},
        {"###,###", 999999, 7, "999,999"},
        {"###,###", 1000000, 13, "%1,000,000"},  // with the mask's commas
        {"###,###", -1000000, 13, "%-1,000,000"},
        {"###,###", 1e9, 13, "*************"},  // "%1,000,000,000" needs 14
        {"###,###", 1e9, 14, "%1,000,000,000"},
        {"###,###", 1000000, 3, "*******"},  // a room narrower than the mask is the mask's
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatInRoom(c.mask, c.value, c.room), c.text)
            << c.mask << " " << c.value << " in " << c.room;
}

TEST(NumberText, TextHelpers) {
    EXPECT_EQ(ReplaceCommaColon("A,B:C"), "A;B|C");
    EXPECT_EQ(FitText("abcdef", 4), "abcd");
    EXPECT_EQ(FitText("ab", 4), "ab  ");
    EXPECT_EQ(UpperCase("c:\\reports\x84"), "C:\\REPORTS\x84");
    EXPECT_EQ(Trim("  a b  "), "a b");
}

}  // namespace vedo
