// Section screens A to H on the headless backend: what each draws, what its keys store in the
// report, and where it leaves for.
#include <string>
#include <vector>

#include "app/frame.h"
#include "core/number_text.h"
#include "tests/harness.h"
#include "ui/boxes.h"

namespace vedo::test {

namespace {

// A program as start-up leaves it with DEFAULT.RPT in memory, made without start-up's data
// files so that these tests hold whatever the installed files contain: ratings of 2, the
// standard traps, the key line shown.
struct SectionScreen : Scenario {
    SectionScreen() : Scenario(false) {
        p.BlankLine = std::string(79, ' ');
        p.BarString = std::string(10, '|');
        for (std::size_t i = 1; i <= 12; ++i) p.report.NeighborhoodRating[i] = 2;
        p.CurrentFileName = "DEFAULT.RPT";
        InstallGeneralErrorHandler(p);
        StandardKeyLabels(p.ui);
        p.ui.console.Keys().shown = true;
        p.ui.console.Color(7, 1, 1);
    }
    // Enters section n (1 = A) as the selector does, and runs until the keys run out.
    bool Open(int n) {
        p.CurrentSection = n;
        return Run(Destination::ToSection(n));
    }
    // The selector's box and the letter it offers, once a screen has ended.
    std::string Offer() const { return At(12, 29, 27); }
    void Enters(int n) {
        for (int i = 0; i < n; ++i) Enter();
    }
};

std::string Offering(char letter) { return std::string("[") + letter + "]    Enter Report Section"; }
std::string Under(int n) { return std::string(static_cast<std::size_t>(n), '_'); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// All eight screens

TEST(SectionsAH, EachScreenHasItsTitleAndTheStatusLine) {
    const std::vector<std::string> titles = {
        "A:   LENDER INFORMATION",   "B:   NEIGHBORHOOD DATA", "C: PRESENT LAND USE",
        "D:  NEIGHBORHOOD RATING",   "E:  NEIGHBORHOOD COMMENTS:", "F:  SITE DATA",
        "G:   SITE IMPROVEMENTS",    "H:  SITE COMMENTS"};
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(titles[static_cast<std::size_t>(n - 1)]);
        SectionScreen s;
        s.p.CurrentFileName = "SMITH.RPT";
        ASSERT_TRUE(s.Open(n));
        const std::string& title = titles[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(s.At(1, 1, static_cast<int>(title.size()) + 1), title + " ");
        EXPECT_EQ(s.Fg(1, 1), 15);
        EXPECT_EQ(s.Bg(1, 1), 1);
        EXPECT_EQ(s.At(1, 55, 17), "File:  SMITH.RPT ");
        EXPECT_EQ(s.Fg(1, 55), 3);
        EXPECT_EQ(s.Fg(1, 62), 14);
    }
}

TEST(SectionsAH, TheSelectorOffersEachNextLetterFromAToI) {
    SectionScreen s;
    s.Enters(16);
    s.Type("1").Enter().Enter();          // A, then B from the selector
    s.Type("3");
    s.Enters(7);                           // B
    s.Enter();                             // C
    s.Type("100").Enter();
    s.Enters(5 + 6);
    s.Enter();                             // D
    s.Type("4");
    s.Enters(11);
    s.Enter();                             // E
    s.Type("QUIET STREETS").Enter();
    s.Enters(3);
    s.Enter();                             // F
    s.Enters(11);
    s.Enter();                             // G
    s.Type("1").Type("ASPHALT").Enter();
    s.Enters(8 + 10);
    s.Enter();                             // H
    s.Type("NONE").Enter();
    s.Enters(2);
    ASSERT_TRUE(s.Open(1));
    EXPECT_EQ(s.Offer(), Offering('I'));
    EXPECT_EQ(s.p.CurrentSection, 9);
    const Report& r = s.p.report;
    EXPECT_EQ(r.PropertyRightsCode, 1);
    EXPECT_EQ(r.NeighborhoodCode[1], 3);
    EXPECT_EQ(r.LandUseText[1], "100");
    EXPECT_EQ(r.NeighborhoodRating[1], 4);
    EXPECT_EQ(r.NeighborhoodComment[1], "QUIET STREETS");
    EXPECT_EQ(r.SiteImprovementCode[1], 1);
    EXPECT_EQ(r.SiteText[12], "ASPHALT");
    EXPECT_EQ(r.SiteComment[1], "NONE");
}

// ---------------------------------------------------------------------------------------------
// A: lender and subject

TEST(SectionA, EntriesAreStoredWithinTheirFieldsTypingWhereTheTableSays) {
    struct Case {
        int field;            // SubjectText element
        std::string typed;
        std::string stored;
        int row, column;      // where typing starts
        int refusals;         // 999 Hz tones for the characters past the field
    };
    const std::vector<Case> cases = {
        {1, "ABC:D,E", "ABC|D;E", 4, 7, 0},
        {2, "12345678901", "12345678901", 6, 14, 0},
        {4, "1234567", "123456", 6, 59, 1},
        {5, "12 ELM ST", "12 ELM ST", 8, 9, 0},
        {6, "SPRINGFIELD", "SPRINGFIELD", 9, 9, 0},
        {8, "ABCD", "ABC", 9, 58, 1},
        {10, "125,000", "125;000", 13, 7, 0},
        {12, std::string(35, 'L'), std::string(33, 'L'), 15, 9, 2},
        {14, "1,234.56", "1;234.56", 18, 11, 0},
        {15, "20245", "2024", 18, 33, 1},
        {16, "1234", "123", 18, 51, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SectionScreen s;
        s.Enters(c.field - 1);
        s.Type(c.typed).Enter();
        s.Enters(16 - c.field);
        s.Type("2").Enter();
        ASSERT_TRUE(s.Open(1));
        const Report& r = s.p.report;
        EXPECT_EQ(r.SubjectText[static_cast<std::size_t>(c.field)], c.stored);
        for (std::size_t i = 0; i < r.SubjectText.size(); ++i)
            if (static_cast<int>(i) != c.field) EXPECT_EQ(r.SubjectText[i], "") << i;
        // The editor shows what was typed; the replacement happens in the stored value only.
        EXPECT_EQ(s.At(c.row, c.column, static_cast<int>(c.stored.size())),
                  c.typed.substr(0, c.stored.size()));
        EXPECT_EQ(s.Fg(c.row, c.column), 11);
        EXPECT_EQ(s.TonesOf(tone::Refused), c.refusals);
        EXPECT_EQ(r.PropertyRightsCode, 2);
        EXPECT_EQ(s.Offer(), Offering('B'));
    }
}

TEST(SectionA, DrawsEveryFieldWithItsFillAndEnterKeepsEverything) {
    SectionScreen s;
    Report& r = s.p.report;
    const std::vector<std::string> values = {"",        "J SMITH", "0042.01", "MAP 7",   "90210",
                                             "1 MAIN",  "ANYTOWN", "ORANGE",  "CA",      "LOT 4",
                                             "250000",  "0193",    "BANK",    "1 WAY",   "2,100",
                                             "1993",    "45"};
    for (std::size_t i = 1; i <= 16; ++i) r.SubjectText[i] = values[i];
    r.PropertyRightsCode = 3;
    s.Enters(16);
    s.Enter();
    ASSERT_TRUE(s.Open(1));
    for (std::size_t i = 1; i <= 16; ++i) EXPECT_EQ(r.SubjectText[i], values[i]);
    EXPECT_EQ(r.PropertyRightsCode, 3);
    EXPECT_EQ(s.io.Tones().size(), 0u);
    EXPECT_EQ(s.Offer(), Offering('B'));

    // Label, value, and underscores up to width + 1 columns, then nothing.
    EXPECT_EQ(s.At(4, 1, 38), "OWNER|J SMITH" + Under(37 - 6 - 7) + " ");
    EXPECT_EQ(s.Fg(4, 1), 7);
    EXPECT_EQ(s.Fg(4, 7), 15);
    EXPECT_EQ(s.Fg(4, 14), 7);
    EXPECT_EQ(s.At(6, 1, 80), "CENSUS TRACT|0042.01" + Under(5) + "  MAP REFERENCE|MAP 7" +
                                  Under(6) + "  ZIP|90210" + Under(2) + std::string(15, ' '));
    EXPECT_EQ(s.At(9, 1, 62), "CITY   |ANYTOWN" + Under(5) + "       COUNTY|ORANGE" + Under(10) +
                                  "    ST|CA" + Under(2) + " ");
    EXPECT_EQ(s.At(18, 1, 55), "R.E.TAXES|2,100" + Under(6) + "  TAX YEAR|1993_   HOA $/MO.|45" +
                                   Under(2) + " ");
    EXPECT_EQ(s.At(21, 1, 77),
              "[3] Property Rights   1=Fee  2=Leasehold  3=Condominium (FHA/VA)  4=DeMinimus");
    EXPECT_EQ(s.p.BlankLine, std::string(80, ' '));
}

TEST(SectionA, ValuesLongerThanTheirFieldsAreShownCutAndKept) {
    SectionScreen s;
    Report& r = s.p.report;
    const std::string owner(40, 'O');
    const std::string tract = "TRACT-0123456789";  // 16 characters in a field of 11
    r.SubjectText[1] = owner;
    r.SubjectText[2] = tract;
    r.SubjectText[3] = "MAP";
    r.PropertyRightsCode = 1;
    s.Enters(17);
    ASSERT_TRUE(s.Open(1));
    EXPECT_EQ(s.At(4, 1, 38), "OWNER|" + std::string(30, 'O') + "_ ");
    EXPECT_EQ(s.At(6, 1, 44), "CENSUS TRACT|TRACT-01234_  MAP REFERENCE|MAP");
    EXPECT_EQ(r.SubjectText[1], owner);
    EXPECT_EQ(r.SubjectText[2], tract);
}

TEST(SectionA, TheRightsQuestionTakesOnlyOneDigitFromOneToFour) {
    struct Case {
        float before;
        std::vector<std::string> entries;  // each ended with Enter
        float after;
        int refusals;
    };
    const std::vector<Case> cases = {
        {0, {"2"}, 2, 0},
        {0, {"", "2"}, 2, 1},
        {0, {"5", "0", "12", "2 ", " 2", "x", "4"}, 4, 6},
        {3, {""}, 3, 0},
        {3, {"1"}, 1, 0},
        {3, {"9", ""}, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.entries));
        SectionScreen s;
        s.p.report.PropertyRightsCode = c.before;
        s.Enters(16);
        for (const std::string& e : c.entries) s.Type(e).Enter();
        ASSERT_TRUE(s.Open(1));
        EXPECT_EQ(s.p.report.PropertyRightsCode, c.after);
        EXPECT_EQ(s.TonesOf(tone::Refused), c.refusals);
        EXPECT_EQ(s.Offer(), Offering('B'));
    }
}

TEST(SectionA, TheRightsQuestionShowsTheCodeAndAsksAgainOverWhatWasTyped) {
    SectionScreen s;
    s.Enters(16);
    s.Type("12345").Enter();
    ASSERT_TRUE(s.Open(1));  // the keys run out at the question asked again
    EXPECT_EQ(s.Row(21),
              "[0] Property Rights   1=Fee  2=Leasehold  3=Condominium (FHA/VA)  4=DeMinimus   ");
    EXPECT_EQ(s.Fg(21, 2), 15);
    EXPECT_EQ(s.Fg(21, 5), 7);
    EXPECT_EQ(s.p.ui.console.CursorRow(), 21);
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 2);
    EXPECT_EQ(s.p.ui.console.Foreground(), 11);
    EXPECT_EQ(s.TonesOf(tone::Refused), 1);
    EXPECT_EQ(s.p.report.PropertyRightsCode, 0);
}

TEST(SectionA, LeavingEarlyKeepsWhatWasAcceptedAndTheCode) {
    struct Case {
        std::vector<std::string> accepted;  // entries ended with Enter before the leaving key
        bool f10;                           // F10 instead of Esc
    };
    const std::vector<Case> cases = {{{}, false}, {{"SMITH", "12"}, false}, {{"SMITH"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accepted.size());
        SectionScreen s;
        s.p.report.SubjectText[1] = "OLD OWNER";
        s.p.report.SubjectText[3] = "OLD MAP";
        for (const std::string& e : c.accepted) s.Type(e).Enter();
        s.Type("TYPED");
        if (c.f10) s.F(10).Type("C");  // from the main menu, C offers the letter after A
        else s.Esc();
        ASSERT_TRUE(s.Open(1));
        const Report& r = s.p.report;
        EXPECT_EQ(r.SubjectText[1], c.accepted.size() > 0 ? c.accepted[0] : "OLD OWNER");
        EXPECT_EQ(r.SubjectText[2], c.accepted.size() > 1 ? c.accepted[1] : "");
        EXPECT_EQ(r.SubjectText[3], "OLD MAP");
        EXPECT_EQ(r.PropertyRightsCode, 0);
        EXPECT_EQ(s.p.BlankLine, std::string(79, ' '));
        EXPECT_EQ(s.Offer(), Offering('B'));
    }
}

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
        {1, "1", 1},  {2, "3", 3},    {3, "!", 4},   {1, "4x0\x7f" "2", 2},
        {7, "!", 4},  {8, "!x4", 4},  {8, "\r", 2},  {8, "5=3", 3},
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
            EXPECT_EQ(s.p.report.NeighborhoodCode[i], static_cast<int>(i) == c.question ? c.code : 2) << i;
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
        EXPECT_EQ(s.At(row, 6, 79 - 5), kQuestionTexts[i - 1] + std::string(74 - kQuestionTexts[i - 1].size(), ' '));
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
    r.LandUseText[1] = "40", r.LandUseText[2] = "30", r.LandUseText[3] = "20", r.LandUseText[4] = "10";
    s.Enters(3);
    s.Type(".").Enter();  // COMMERCIAL emptied: 90
    s.Enters(2);
    s.Type("anything").Enter();  // the prompt's entry is not used
    s.Enters(5);
    s.Type("10").Enter();  // VACANT 10: 100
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
    EXPECT_EQ(s.Fg(8, 15), 11);  // the VACANT value as typed
    EXPECT_EQ(s.Row(22), std::string(80, ' '));  // the screen was drawn again
}

TEST(SectionC, TheRangesFollowOnTheSameScreenAndEmptyEntriesKeepThem) {
    SectionScreen s;
    Report& r = s.p.report;
    r.LandUseText[1] = "100";
    const char* before[16] = {"", "", "", "", "", "", "", "", "", "", "90000", "10", "150000", "40", "120000", "25"};
    for (std::size_t i = 10; i <= 15; ++i) r.NeighborhoodText[i] = before[i];
    s.Enters(6);
    s.Enter();                             // low price kept
    s.Type("  250000  ").Enter();          // blanks around dropped
    s.Type("\"1,5 MIL\"").Enter();         // a quoted comma must not reach the report
    s.Type(".").Enter();                   // low age emptied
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
    // Each "? " stands two columns left of its value, typing echoes from the value's column.
    EXPECT_EQ(s.At(11, 1, 22), "PRICE RANGE:   ? 90000");
    EXPECT_EQ(s.At(11, 30, 12), "?   250000  ");
    EXPECT_EQ(s.At(11, 42, 11), "? \"1,5 MIL\"");
    EXPECT_EQ(s.At(12, 1, 48), "AGE   RANGE:   ? .0          ? a:b       ? 25   ");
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
