// Screens B and C, the neighbourhood codes and the present land use with the price and age
// ranges, on the headless backend: what each draws, what its keys store in the report, and
// where it leaves for.
#include <string>
#include <vector>

#include "app/frame.h"
#include "core/number_text.h"
#include "tests/support/harness.h"
#include "tests/support/screens.h"
#include "ui/boxes.h"

namespace vedo::test {

// ---------------------------------------------------------------------------------------------
// B: neighbourhood codes

const std::vector<std::string> kQuestionTexts = {
    "LOCATION               1=URBAN       2=SUBURBAN     3=RURAL",
    "BUILT UP               1 > 75        2= 75-25       3=< 25",
    "GROWTH                 1=RAPID       2=STEADY       3=SLOW",
    "PROPERTY VALUE         1=INCREASE    2=STABLE       3=DECLINE",
    "DEMAND/SUPPLY          1=SHORTAGE    2=IN BALANCE   3=OVERAGE",
    "MARKETING TIME         1=< 3 MO.     2= 4-6 MO.     3=> 6 MO.",
    "LAND USE CHANGE        1=NOT LIKELY  2=LIKELY       3=IN PROCESS",
    "OCCUPANCY    1=OWNER   2=TENANT      3=VACANT <5%   4=VACANT >5%"};

TEST(SectionB, EachQuestionTakesTheKeysOfItsList) {
    struct Case {
        int question;
        std::string keys;  // typed at the question, then Esc at the next one
        float code;
    };
    const std::vector<Case> cases = {
        {1, "1", 1},
        {2, "3", 3},
        {3, "!", 4},
        {1,
         "4x0\x7f"
         "2",
         2},
        {7, "!", 4},
        {8, "!x4", 4},
        {8, "\r", 2},
        {8, "5=3", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.question) + " " + c.keys);
        SectionScreen s;
        for (std::size_t i = 1; i <= 8; ++i) s.p.report.NeighborhoodCode[i] = 2;
        s.Enters(c.question - 1);
        s.Type(c.keys);
        s.Esc();
        ASSERT_TRUE(s.Open(2));
        for (std::size_t i = 1; i <= 8; ++i)
            EXPECT_EQ(s.p.report.NeighborhoodCode[i],
                      static_cast<int>(i) == c.question ? c.code : 2)
                << i;
        EXPECT_EQ(s.At(c.question + 1, 2, 3), NumberText(c.code));
        EXPECT_EQ(s.Offer(), Offering('C'));
    }
}

TEST(SectionB, ShowsTheListAndUpGoesBackButNotBeforeTheFirstQuestion) {
    SectionScreen s;
    Report& r = s.p.report;
    const float before[9] = {0, 1, 2, 3, 0, 1, 2, 3, 4};
    for (std::size_t i = 1; i <= 8; ++i) r.NeighborhoodCode[i] = before[i];
    s.Ext(keys::Up);         // on the first question: nothing
    s.Type("3");             // 1 -> 3
    s.Type("1");             // 2 -> 1
    s.Ext(keys::Up);         // from the third back to the second
    s.Type("2");             // 2 -> 2 again
    s.Ext(keys::Down);       // 3 keeps 3
    s.Type("!");             // 4 -> 4
    s.Enters(3);             // 5 to 7 keep
    ASSERT_TRUE(s.Open(2));  // the keys run out at question 8
    const float after[9] = {0, 3, 2, 3, 4, 1, 2, 3, 4};
    for (std::size_t i = 1; i <= 8; ++i) {
        EXPECT_EQ(r.NeighborhoodCode[i], after[i]) << i;
        const int row = static_cast<int>(i) + 1;
        EXPECT_EQ(s.At(row, 2, 4), NumberText(after[i]) + "|") << i;
        EXPECT_EQ(s.At(row, 6, 79 - 5),
                  kQuestionTexts[i - 1] + std::string(74 - kQuestionTexts[i - 1].size(), ' '));
        EXPECT_EQ(static_cast<int>(s.p.ui.console.Char(row, 1)), i == 8 ? 16 : ' ') << i;
    }
    EXPECT_EQ(s.Fg(9, 1), 22);
    for (std::size_t i = 1; i <= 8; ++i) EXPECT_EQ(r.CodeScratch[i], after[i]) << i;
}

// ---------------------------------------------------------------------------------------------
// C: present land use, price and age ranges

TEST(SectionC, TheSixPercentagesMustTotalExactlyOneHundred) {
    struct Case {
        std::vector<std::string> typed;  // the six entries (missing ones: Enter)
        const char* total;               // the row 22 text, or nullptr when it passes
        bool loaded = false;             // the entries stand in the report; all six get Enter
    };
    const std::vector<Case> cases = {
        {{"50", "25", "25"}, nullptr},
        // Four characters do not fit a field of three, so only a loaded report holds these.
        {{"33.3", "33.3", "33.4"}, nullptr, true},
        {{"99.9", ".1"}, nullptr, true},
        {{"33.3", "33.3", "33.3"}, "TOTAL EQUALS  99.89999 ", true},  // single precision
        {{"25%", "75"}, nullptr},
        {{"ABC", "100"}, nullptr},
        {{"10", "10", "10", "10", "10", "50"}, nullptr},
        {{"50", "25", "20"}, "TOTAL EQUALS  95 "},
        {{"100", "1"}, "TOTAL EQUALS  101 "},
        {{}, "TOTAL EQUALS  0 "},
        {{"-10", "110", ".5"}, "TOTAL EQUALS  100.5 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.typed));
        SectionScreen s;
        for (std::size_t i = 0; i < 6; ++i) {
            if (i < c.typed.size() && c.loaded) s.p.report.LandUseText[i + 1] = c.typed[i];
            if (i < c.typed.size() && !c.loaded) s.Type(c.typed[i]);
            s.Enter();
        }
        if (!c.total) s.Enters(6);  // the ranges
        ASSERT_TRUE(s.Open(3));
        for (std::size_t i = 0; i < c.typed.size(); ++i)
            EXPECT_EQ(s.p.report.LandUseText[i + 1], c.typed[i]);
        if (!c.total) {
            EXPECT_EQ(s.TonesOf(tone::Refused), 0);
            EXPECT_EQ(s.Offer(), Offering('D'));
            continue;
        }
        // The keys ran out at the prompt under the message.
        EXPECT_EQ(s.TonesOf(tone::Refused), 1);
        EXPECT_EQ(s.Row(22), c.total + std::string(80 - std::string(c.total).size(), ' '));
        EXPECT_EQ(s.At(23, 1, 22), "TOTAL MUST EQUAL 100% ");
        EXPECT_EQ(s.Fg(23, 1), 30);
        EXPECT_EQ(s.At(24, 1, 21), "<ENTER> TO CONTINUE? ");
        EXPECT_EQ(s.Fg(24, 1), 7);
        EXPECT_EQ(s.p.ui.console.CursorRow(), 24);
        EXPECT_EQ(s.p.ui.console.CursorColumn(), 22);
    }
}

TEST(SectionC, AWrongTotalOffersAllSixAgainAndADotEmptiesAPercentage) {
    SectionScreen s;
    Report& r = s.p.report;
    r.LandUseText[1] = "40", r.LandUseText[2] = "30", r.LandUseText[3] = "20",
    r.LandUseText[4] = "10";
    s.Enters(3);
    s.Type(".").Enter();  // COMMERCIAL emptied: 90
    s.Enters(2);
    s.Type("anything").Enter();  // the prompt's entry is not used
    s.Enters(5);
    s.Type("10").Enter();    // VACANT 10: 100
    ASSERT_TRUE(s.Open(3));  // the keys run out at the first price
    EXPECT_EQ(s.TonesOf(tone::Refused), 1);
    EXPECT_EQ(r.LandUseText[4], "");
    EXPECT_EQ(r.LandUseText[6], "10");
    const std::vector<std::string> labels = {"SINGLE FAMILY|", "2-4 FAMILY   |", "MULTI-FAMILY |",
                                             "COMMERCIAL   |", "INDUSTRIAL   |", "VACANT       |"};
    const std::vector<std::string> shown = {"40 ", "30 ", "20 ", "   ", "   ", "10 "};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(s.At(i + 3, 1, 20), labels[i] + shown[i] + " % ") << i;
        EXPECT_EQ(s.Fg(i + 3, 1), 7);
        EXPECT_EQ(s.Fg(i + 3, 19), 15);
    }
    EXPECT_EQ(s.Fg(8, 15), 11);                  // the VACANT value as typed
    EXPECT_EQ(s.Row(22), std::string(80, ' '));  // the screen was drawn again
}

TEST(SectionC, TheRangesFollowOnTheSameScreenAndEmptyEntriesKeepThem) {
    SectionScreen s;
    Report& r = s.p.report;
    r.LandUseText[1] = "100";
    const char* before[16] = {"", "", "",      "",   "",       "",   "",       "",
                              "", "", "90000", "10", "150000", "40", "120000", "25"};
    for (std::size_t i = 10; i <= 15; ++i) r.NeighborhoodText[i] = before[i];
    s.Enters(6);
    s.Enter();                      // low price kept
    s.Type("  250000  ").Enter();   // blanks around dropped
    s.Type("\"1,5 MIL\"").Enter();  // a quoted comma must not reach the report
    s.Type(".").Enter();            // low age emptied
    s.Type("a:b").Enter();
    ASSERT_TRUE(s.Open(3));  // the keys run out at the dominant age
    EXPECT_EQ(r.NeighborhoodText[10], "90000");
    EXPECT_EQ(r.NeighborhoodText[12], "250000");
    EXPECT_EQ(r.NeighborhoodText[14], "1;5 MIL");
    EXPECT_EQ(r.NeighborhoodText[11], "");
    EXPECT_EQ(r.NeighborhoodText[13], "a|b");
    EXPECT_EQ(r.NeighborhoodText[15], "25");
    EXPECT_EQ(s.Row(10).substr(0, 47), "                 Low          High     Dominant");
    EXPECT_EQ(s.Fg(10, 18), 15);
    // Each "? " stands two columns left of its value, typing echoes from the value's column;
    // once an entry is taken the row shows the stored texts again and nothing of the typing
    // (the "." that emptied the low age no longer stands before the old "0").
    EXPECT_EQ(s.Row(11), "PRICE RANGE: " + std::string(4, ' ') + "90000" + std::string(9, ' ') +
                             "250000" + std::string(6, ' ') + "1;5 MIL" + std::string(30, ' '));
    EXPECT_EQ(s.At(12, 1, 48),
              "AGE   RANGE:" + std::string(19, ' ') + "a|b" + std::string(7, ' ') + "? 25   ");
    EXPECT_EQ(s.p.ui.console.CursorRow(), 12);
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 44);

    SectionScreen t;  // the whole way through
    t.p.report = r;
    t.Enters(6 + 5);
    t.Type("30").Enter();
    ASSERT_TRUE(t.Open(3));
    EXPECT_EQ(t.p.report.NeighborhoodText[15], "30");
    EXPECT_EQ(t.p.report.NeighborhoodText[11], "");
    EXPECT_EQ(t.Offer(), Offering('D'));
}

// A range refused for its comma is asked again at its place; its reason goes away with the next
// key and leaves nothing on the rows below.
TEST(SectionC, ARefusedRangeIsAskedAgainInPlace) {
    SectionScreen s;
    Report& r = s.p.report;
    r.LandUseText[1] = "100";
    r.NeighborhoodText[12] = "150000";
    s.Enters(6);
    s.Type("1,2").Enter();  // a comma outside quotes: one value only
    s.Type("90000").Enter();
    ASSERT_TRUE(s.Open(3));  // the keys run out at the high price
    EXPECT_EQ(r.NeighborhoodText[10], "90000");
    EXPECT_EQ(s.TonesOf(tone::Refused), 1);
    EXPECT_EQ(s.At(11, 1, 40), "PRICE RANGE: " + std::string(4, ' ') + "90000" +
                                   std::string(7, ' ') + "? 150000   ");
    for (int row = 13; row <= 24; ++row) EXPECT_EQ(s.Row(row), std::string(80, ' ')) << row;
}

TEST(SectionC, LeavingBeforeTheCheckKeepsThePercentagesAsEntered) {
    SectionScreen s;
    s.Type("60").Enter().Type("5").Esc();
    ASSERT_TRUE(s.Open(3));
    EXPECT_EQ(s.p.report.LandUseText[1], "60");
    EXPECT_EQ(s.p.report.LandUseText[2], "");
    EXPECT_EQ(s.TonesOf(tone::Refused), 0);
    EXPECT_EQ(s.Offer(), Offering('D'));
}

}  // namespace vedo::test
