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

TEST(NumberText, TextHelpers) {
    EXPECT_EQ(ReplaceCommaColon("A,B:C"), "A;B|C");
    EXPECT_EQ(FitText("abcdef", 4), "abcd");
    EXPECT_EQ(FitText("ab", 4), "ab  ");
    EXPECT_EQ(UpperCase("c:\\reports\x84"), "C:\\REPORTS\x84");
    EXPECT_EQ(Trim("  a b  "), "a b");
}

}  // namespace vedo
