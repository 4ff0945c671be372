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
        // Section A leaves BlankLine at 80 blanks once it has been worked through, but still at 79
        // when it is left early with Esc or F10. Starting from 79 lets the tests below tell those
        // two ways out apart.
        p.BlankLine = std::string(79, ' ');
        p.BarString = std::string(10, '|');
        // Elements count from 1, like the rows of section D. Only the twelve ratings on that
        // screen are set; the report also has an element 13, which a section D test uses to check
        // that the screen stays within its twelve.
        for (std::size_t i = 1; i <= 12; ++i) p.report.NeighborhoodRating[i] = 2;
        p.CurrentFileName = "DEFAULT.RPT";
        InstallGeneralErrorHandler(p);
        StandardKeyLabels(p.ui);
        p.ui.console.Keys().shown = true;
        p.ui.console.Color(7, 1, 1);
    }
    // Enters section n (1 = A) as the selector does, and runs until the keys run out.
    bool Open(int n) {
        // The section number is set in the program as well as in the destination, so both must
        // carry the same n. The program's copy moves on by itself afterwards: after section H it
        // reads 9.
        p.CurrentSection = n;
        // The keys must be queued before Open is called, because the run ends when the queue is
        // empty. What a test reads afterwards is the screen and report as they stood at that
        // moment.
        return Run(Destination::ToSection(n));
    }
    // The selector's box and the letter it offers, once a screen has ended.
    std::string Offer() const { return At(12, 29, 27); }
    // Zero queues nothing, and callers count on that: a case for field 1 asks for field - 1 = 0
    // Enters before it, and one for field 16 asks for 16 - 16 = 0 after it.
    void Enters(int n) {
        for (int i = 0; i < n; ++i) Enter();
    }
};

// The result is 27 characters long, three for the bracketed letter, four blanks and twenty for the
// words. That is the length Offer reads, so a comparison covers the whole text.
std::string Offering(char letter) {
    return std::string("[") + letter + "]    Enter Report Section";
}
// n must not be negative. The cast would turn -1 into an enormous count and the string constructor
// would throw, so callers pass a width less the length of a text already cut to fit it.
std::string Under(int n) {
    return std::string(static_cast<std::size_t>(n), '_');
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// All eight screens

TEST(SectionsAH, EachScreenHasItsTitleAndTheStatusLine) {
    // The uneven blanks after the colons are part of the expected text. Index 0 belongs to section
    // 1, which is why the loop subtracts one.
    const std::vector<std::string> titles = {
        "A:   LENDER INFORMATION", "B:   NEIGHBORHOOD DATA",     "C: PRESENT LAND USE",
        "D:  NEIGHBORHOOD RATING", "E:  NEIGHBORHOOD COMMENTS:", "F:  SITE DATA",
        "G:   SITE IMPROVEMENTS",  "H:  SITE COMMENTS"};
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(titles[static_cast<std::size_t>(n - 1)]);
        SectionScreen s;
        s.p.CurrentFileName = "SMITH.RPT";
        ASSERT_TRUE(s.Open(n));
        const std::string& title = titles[static_cast<std::size_t>(n - 1)];
        // One column more than the title is read, so a title with something directly behind it
        // fails as well.
        EXPECT_EQ(s.At(1, 1, static_cast<int>(title.size()) + 1), title + " ");
        EXPECT_EQ(s.Fg(1, 1), 15);
        EXPECT_EQ(s.Bg(1, 1), 1);
        // "File:  " takes seven columns from 55, which puts the file name at column 62. The two
        // colour checks below therefore look at the label and at the name.
        EXPECT_EQ(s.At(1, 55, 17), "File:  SMITH.RPT ");
        EXPECT_EQ(s.Fg(1, 55), 3);
        EXPECT_EQ(s.Fg(1, 62), 14);
    }
}

// A single run passes through all eight screens, so the number of keys for each must be exact. One
// Enter too many or too few would be taken by the following screen or selector and shift the
// answers after it.
TEST(SectionsAH, TheSelectorOffersEachNextLetterFromAToI) {
    SectionScreen s;
    s.Enters(16);
    s.Type("1").Enter().Enter();  // A, then B from the selector
    // A code question takes its digit at once, without Enter. The 3 answers question 1 and the
    // seven Enters keep the other codes.
    s.Type("3");
    s.Enters(7);  // B
    s.Enter();    // C
    s.Type("100").Enter();
    // Five percentages are left after the first, then come three prices and three ages. The 100
    // typed above makes the total by itself, so the screen lets the run go on to the ranges.
    s.Enters(5 + 6);
    s.Enter();  // D
    s.Type("4");
    s.Enters(11);
    s.Enter();  // E
    s.Type("QUIET STREETS").Enter();
    s.Enters(3);
    s.Enter();  // F
    s.Enters(11);
    s.Enter();  // G
    s.Type("1").Type("ASPHALT").Enter();
    // Each of the four remaining improvements asks twice, for a code and for a type text, which
    // makes 8. The other 10 Enters pass the features.
    s.Enters(8 + 10);
    s.Enter();  // H
    s.Type("NONE").Enter();
    s.Enters(2);
    ASSERT_TRUE(s.Open(1));
    EXPECT_EQ(s.Offer(), Offering('I'));
    // The selector is waiting and no key has been pressed in it, yet the current section already
    // is 9, the number of the letter on offer.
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
        int field;  // SubjectText element
        std::string typed;
        std::string stored;
        int row, column;  // where typing starts
        int refusals;     // 999 Hz tones for the characters past the field
    };
    // A stored entry has its commas turned into semicolons and its colons into bars. Characters
    // past the field's width are refused one by one: 35 letters in field 12 leave 33 and sound two
    // tones, while the 11 digits of field 2 just fit and sound none.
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
        // The Enters before the field, the entry itself and the Enters after it add up to 16 in
        // each case, for field 4 as 3 + 1 + 12. That is what brings the "2" to the rights
        // question.
        s.Enters(c.field - 1);
        s.Type(c.typed).Enter();
        s.Enters(16 - c.field);
        s.Type("2").Enter();
        ASSERT_TRUE(s.Open(1));
        const Report& r = s.p.report;
        EXPECT_EQ(r.SubjectText[static_cast<std::size_t>(c.field)], c.stored);
        // The loop includes element 0 and the fields on either side, so a value stored one element
        // off is caught.
        for (std::size_t i = 0; i < r.SubjectText.size(); ++i)
            if (static_cast<int>(i) != c.field) {
                EXPECT_EQ(r.SubjectText[i], "") << i;
            }
        // The editor shows what was typed; the replacement happens in the stored value only.
        EXPECT_EQ(s.At(c.row, c.column, static_cast<int>(c.stored.size())),
                  c.typed.substr(0, c.stored.size()));
        // Typed text stays on the screen in colour 11. A value drawn from the report stands in 15
        // on this screen, so the colour shows that the entry was not redrawn after Enter.
        EXPECT_EQ(s.Fg(c.row, c.column), 11);
        EXPECT_EQ(s.TonesOf(tone::Refused), c.refusals);
        EXPECT_EQ(r.PropertyRightsCode, 2);
        EXPECT_EQ(s.Offer(), Offering('B'));
    }
}

TEST(SectionA, DrawsEveryFieldWithItsFillAndEnterKeepsEverything) {
    SectionScreen s;
    Report& r = s.p.report;
    // The empty first element only makes the indexes match the report, whose fields count from 1.
    // The comma in "2,100" is there to show that replacement applies to typed text: a value kept
    // with Enter stays as it is.
    const std::vector<std::string> values = {
        "",      "J SMITH", "0042.01", "MAP 7", "90210", "1 MAIN", "ANYTOWN", "ORANGE", "CA",
        "LOT 4", "250000",  "0193",    "BANK",  "1 WAY", "2,100",  "1993",    "45"};
    for (std::size_t i = 1; i <= 16; ++i) r.SubjectText[i] = values[i];
    r.PropertyRightsCode = 3;
    s.Enters(16);
    // Enter alone answers the rights question here because a code of 3 is already stored. With a
    // code of 0 it would be refused and the question asked again.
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
    // The same rule of width plus one gives the tract, 11 wide, 7 characters and 5 underscores,
    // and the ZIP, 6 wide, 5 characters and 2 underscores. The trailing blanks complete the row to
    // 80 columns.
    EXPECT_EQ(s.At(6, 1, 80), "CENSUS TRACT|0042.01" + Under(5) + "  MAP REFERENCE|MAP 7" +
                                  Under(6) + "  ZIP|90210" + Under(2) + std::string(15, ' '));
    EXPECT_EQ(s.At(9, 1, 62), "CITY   |ANYTOWN" + Under(5) + "       COUNTY|ORANGE" + Under(10) +
                                  "    ST|CA" + Under(2) + " ");
    EXPECT_EQ(s.At(18, 1, 55),
              "R.E.TAXES|2,100" + Under(6) + "  TAX YEAR|1993_   HOA $/MO.|45" + Under(2) + " ");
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
    // Sixteen Enters pass the fields and the seventeenth keeps the rights code of 1.
    s.Enters(17);
    ASSERT_TRUE(s.Open(1));
    // A value cut to its 30 characters still leaves one underscore, because the fill runs one
    // column past the width.
    EXPECT_EQ(s.At(4, 1, 38), "OWNER|" + std::string(30, 'O') + "_ ");
    EXPECT_EQ(s.At(6, 1, 44), "CENSUS TRACT|TRACT-01234_  MAP REFERENCE|MAP");
    // Cutting is a matter of display only. Enter on a value that is too long must leave the stored
    // text whole, or looking through an old report would shorten it.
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
    // An empty entry passes only when a code is already stored: it is refused at 0 and keeps a 3.
    // Blanks count as characters, so "2 " and " 2" are refused like "12"; in the third case six of
    // the seven entries are refused before the 4. A refused entry does not touch the old code, as
    // the last case shows.
    const std::vector<Case> cases = {
        {0, {"2"}, 2, 0}, {0, {"", "2"}, 2, 1}, {0, {"5", "0", "12", "2 ", " 2", "x", "4"}, 4, 6},
        {3, {""}, 3, 0},  {3, {"1"}, 1, 0},     {3, {"9", ""}, 3, 1},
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
    // The whole row is compared to show that nothing of "12345" is left behind the bracket. The
    // code stays 0 because no answer has been accepted.
    EXPECT_EQ(s.Row(21),
              "[0] Property Rights   1=Fee  2=Leasehold  3=Condominium (FHA/VA)  4=DeMinimus   ");
    EXPECT_EQ(s.Fg(21, 2), 15);
    EXPECT_EQ(s.Fg(21, 5), 7);
    // The cursor waits on the code inside the brackets, so the next answer is typed over it.
    EXPECT_EQ(s.p.ui.console.CursorRow(), 21);
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 2);
    EXPECT_EQ(s.p.ui.console.Foreground(), 11);
    // Five characters bring one tone, not four: the entry is judged as a whole on Enter and its
    // characters are not refused singly as in the fields above it.
    EXPECT_EQ(s.TonesOf(tone::Refused), 1);
    EXPECT_EQ(s.p.report.PropertyRightsCode, 0);
}

TEST(SectionA, LeavingEarlyKeepsWhatWasAcceptedAndTheCode) {
    struct Case {
        std::vector<std::string> accepted;  // entries ended with Enter before the leaving key
        bool f10;                           // F10 instead of Esc
    };
    // The unfinished "TYPED" falls in field 1, field 3 and field 2 in turn. These must keep what
    // they held before: OLD OWNER, OLD MAP and the empty text.
    const std::vector<Case> cases = {{{}, false}, {{"SMITH", "12"}, false}, {{"SMITH"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accepted.size());
        SectionScreen s;
        s.p.report.SubjectText[1] = "OLD OWNER";
        s.p.report.SubjectText[3] = "OLD MAP";
        for (const std::string& e : c.accepted) s.Type(e).Enter();
        s.Type("TYPED");
        if (c.f10)
            s.F(10).Type("C");  // from the main menu, C offers the letter after A
        else
            s.Esc();
        ASSERT_TRUE(s.Open(1));
        const Report& r = s.p.report;
        EXPECT_EQ(r.SubjectText[1], c.accepted.size() > 0 ? c.accepted[0] : "OLD OWNER");
        EXPECT_EQ(r.SubjectText[2], c.accepted.size() > 1 ? c.accepted[1] : "");
        EXPECT_EQ(r.SubjectText[3], "OLD MAP");
        EXPECT_EQ(r.PropertyRightsCode, 0);
        EXPECT_EQ(s.p.BlankLine, std::string(79, ' '));
        // Leaving early moves on to the following letter just as finishing the screen does,
        // whether by Esc or by way of the main menu.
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
    // The string with \x7f is split because a hex escape swallows the hex digits behind it, and
    // the 2 would become part of the character. At question 1 the 4, x, 0 and \x7f count for
    // nothing and the 2 answers. Questions 3 and 7 list three answers, but "!" stores 4 there.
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
        // With all eight codes at 2, an answer stored under the wrong question shows up in the
        // loop below.
        for (std::size_t i = 1; i <= 8; ++i) s.p.report.NeighborhoodCode[i] = 2;
        s.Enters(c.question - 1);
        s.Type(c.keys);
        // For questions 1 to 7 Esc ends the screen at the question after. The answer to question 8
        // has already ended it, so there Esc reaches the selector, and the offer of C must still
        // be on the screen.
        s.Esc();
        ASSERT_TRUE(s.Open(2));
        for (std::size_t i = 1; i <= 8; ++i)
            EXPECT_EQ(s.p.report.NeighborhoodCode[i],
                      static_cast<int>(i) == c.question ? c.code : 2)
                << i;
        // Question n stands on row n + 1. NumberText puts a blank on each side of a digit, hence
        // three columns for one code.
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
        // Columns 6 to 79 make 74 characters. Padding the expected text to that length checks that
        // the rest of the list's row is blank.
        EXPECT_EQ(s.At(row, 6, 79 - 5),
                  kQuestionTexts[i - 1] + std::string(74 - kQuestionTexts[i - 1].size(), ' '));
        // The pointer must stand at question 8, where the keys ran out, and must have been wiped
        // from the rows it passed, including those revisited with Up.
        EXPECT_EQ(static_cast<int>(s.p.ui.console.Char(row, 1)), i == 8 ? 16 : ' ') << i;
    }
    EXPECT_EQ(s.Fg(9, 1), 22);
    // CodeScratch has to agree with the codes after the run for all eight questions, also for
    // those that were only passed with Enter or Down and for the last, which was not answered.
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
    // An entry counts by the number it begins with: "25%" is 25 and "ABC" is 0, so both cases
    // reach 100. Signs and fractions count too, and -10 + 110 + .5 gives 100.5, which is refused.
    // The two blanks before a total come from the message and from the number's own leading blank.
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
        // Each case sends six Enters. A typed entry ends with its Enter, while a loaded or missing
        // one gets Enter alone, which keeps what the report holds.
        for (std::size_t i = 0; i < 6; ++i) {
            if (i < c.typed.size() && c.loaded) s.p.report.LandUseText[i + 1] = c.typed[i];
            if (i < c.typed.size() && !c.loaded) s.Type(c.typed[i]);
            s.Enter();
        }
        // Only a total of 100 leads on to the six ranges. In a failing case further Enters would
        // answer the prompt and start another round, and the checks on the message below would
        // find a different screen.
        if (!c.total) s.Enters(6);  // the ranges
        ASSERT_TRUE(s.Open(3));
        // The texts stay as entered, "25%" and "ABC" included, and also when the total is refused.
        // The check reads numbers from them but does not rewrite them.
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
    // These add up to 100 before the run. The dot takes away the 10 of COMMERCIAL, so the first
    // check finds 90 and sounds the tone; in the second round 10 for VACANT brings the total back
    // to 100.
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
    // A dot is needed to empty a field, since an empty entry keeps the old value.
    EXPECT_EQ(r.LandUseText[4], "");
    EXPECT_EQ(r.LandUseText[6], "10");
    const std::vector<std::string> labels = {"SINGLE FAMILY|", "2-4 FAMILY   |", "MULTI-FAMILY |",
                                             "COMMERCIAL   |", "INDUSTRIAL   |", "VACANT       |"};
    const std::vector<std::string> shown = {"40 ", "30 ", "20 ", "   ", "   ", "10 "};
    for (int i = 0; i < 6; ++i) {
        // The label takes 14 columns, the value 3 and " % " the last 3, so values start in column
        // 15 and the percent sign stands in column 19.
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
    // Prices have the even elements and ages the odd ones: 10, 12 and 14 are low, high and
    // dominant price, 11, 13 and 15 the same for age. The screen asks for the three prices first,
    // so the order of the keys differs from the order of the elements.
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
    // The quotes let the comma through as part of a single value and are dropped; the comma is
    // then stored as a semicolon.
    EXPECT_EQ(r.NeighborhoodText[14], "1;5 MIL");
    EXPECT_EQ(r.NeighborhoodText[11], "");
    EXPECT_EQ(r.NeighborhoodText[13], "a|b");
    EXPECT_EQ(r.NeighborhoodText[15], "25");
    EXPECT_EQ(s.Row(10).substr(0, 47), "                 Low          High     Dominant");
    // Low values start in column 18, high ones in 32 and dominant ones in 44. For the price row
    // that is 13 + 4 columns before "90000", 9 blanks after it and 6 after "250000".
    EXPECT_EQ(s.Fg(10, 18), 15);
    // Each "? " stands two columns left of its value, typing echoes from the value's column;
    // once an entry is taken the row shows the stored texts again and nothing of the typing
    // (the "." that emptied the low age no longer stands before the old "0").
    EXPECT_EQ(s.Row(11), "PRICE RANGE: " + std::string(4, ' ') + "90000" + std::string(9, ' ') +
                             "250000" + std::string(6, ' ') + "1;5 MIL" + std::string(30, ' '));
    // After 12 + 19 columns "a|b" fills 32 to 34, the question mark stands in 42 and the
    // unanswered 25 in 44. The low age in column 18 is blank because its dot was stored as the
    // empty text.
    EXPECT_EQ(s.At(12, 1, 48),
              "AGE   RANGE:" + std::string(19, ' ') + "a|b" + std::string(7, ' ') + "? 25   ");
    EXPECT_EQ(s.p.ui.console.CursorRow(), 12);
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 44);

    SectionScreen t;  // the whole way through
    // The copied report already holds the 100 per cent, so six Enters pass the check and five more
    // lead to the dominant age, the only range typed here.
    t.p.report = r;
    t.Enters(6 + 5);
    t.Type("30").Enter();
    ASSERT_TRUE(t.Open(3));
    EXPECT_EQ(t.p.report.NeighborhoodText[15], "30");
    // Enter keeps an emptied range empty; it does not bring back the "10" it once held.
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
    // The refused "1,2" does not use up the question, so 90000 still answers the low price.
    EXPECT_EQ(r.NeighborhoodText[10], "90000");
    EXPECT_EQ(s.TonesOf(tone::Refused), 1);
    // The high price is now being asked: 13 + 4 + 5 + 7 columns put its question mark in column
    // 30, two to the left of the old value in 32.
    EXPECT_EQ(s.At(11, 1, 40), "PRICE RANGE: " + std::string(4, ' ') + "90000" +
                                   std::string(7, ' ') + "? 150000   ");
    for (int row = 13; row <= 24; ++row) EXPECT_EQ(s.Row(row), std::string(80, ' ')) << row;
}

TEST(SectionC, LeavingBeforeTheCheckKeepsThePercentagesAsEntered) {
    SectionScreen s;
    // The 60 has been accepted and the 5 is still being typed when Esc comes. The total is not
    // checked on this way out, so 60 stands in the report without a tone.
    s.Type("60").Enter().Type("5").Esc();
    ASSERT_TRUE(s.Open(3));
    EXPECT_EQ(s.p.report.LandUseText[1], "60");
    EXPECT_EQ(s.p.report.LandUseText[2], "");
    EXPECT_EQ(s.TonesOf(tone::Refused), 0);
    EXPECT_EQ(s.Offer(), Offering('D'));
}

// ---------------------------------------------------------------------------------------------
// D: neighbourhood rating

TEST(SectionD, ShowsTheTwelveRatingsWithTheLegend) {
    const std::vector<std::string> labels = {"EMPLOYMENT STABILITY",
                                             "CONVENIENCE TO EMPLOYMENT",
                                             "CONVENIENCE TO SHOPPING",
                                             "CONVENIENCE TO SCHOOLS",
                                             "PUBLIC TRANSPORTATION",
                                             "RECREATIONAL FACILITIES",
                                             "UTILITIES",
                                             "COMPATIBILITY",
                                             "PROTECTION FROM DETRIMENTAL COND.",
                                             "POLICE AND FIRE",
                                             "APPEARANCE OF PROPERTIES",
                                             "APPEAL TO MARKET"};
    SectionScreen s;  // ratings as start-up leaves them: 2 (Average)
    // With no keys queued the run stops at the first wait for input, which leaves the screen as
    // first drawn.
    ASSERT_TRUE(s.Open(4));
    for (int i = 1; i <= 12; ++i) {
        const std::string& label = labels[static_cast<std::size_t>(i - 1)];
        // Item i stands on row i + 1. Its rating takes three columns from column 2, then a blank,
        // so labels start in column 6; the extra blank at the end shows that nothing follows the
        // label.
        EXPECT_EQ(s.At(i + 1, 2, 4 + static_cast<int>(label.size()) + 1), " 2  " + label + " ")
            << i;
        EXPECT_EQ(s.Fg(i + 1, 6), 7);
    }
    EXPECT_EQ(s.Row(16).substr(0, 48), "  1=Good   2=Average   3=Fair   4=Poor   5=None ");
    EXPECT_EQ(s.Fg(16, 3), 14);
    EXPECT_EQ(static_cast<int>(s.p.ui.console.Char(2, 1)), 16);  // the pointer on the first item
    EXPECT_EQ(s.Fg(2, 1), 22);
}

TEST(SectionD, DigitsOneToFiveRateAndOtherKeysDoNothing) {
    SectionScreen s;
    Report& r = s.p.report;
    r.NeighborhoodRating[13] = 7;                 // outside the screen's twelve
    // The "!" that stores a 4 at some questions of section B has no meaning on this screen.
    s.Type("6x0!").Type("1");                     // item 1: only the 1 counts
    s.Enter();                                    // 2 keeps
    s.Ext(keys::Down);                            // 3 keeps
    s.Type("5");                                  // 4
    s.Ext(keys::Up);                              // from 5 back to 4
    s.Type("3");                                  // 4 again
    s.Ext(keys::Left).Ext(keys::Home).Type("4");  // 5
    s.Enters(6);
    s.Type("1");  // 12
    ASSERT_TRUE(s.Open(4));
    // Item 4 was given 5 and, after Up, 3; the later answer stands. Items 6 to 11 keep their 2
    // through the six Enters, which leads the final 1 to item 12.
    const float after[13] = {0, 1, 2, 2, 3, 4, 2, 2, 2, 2, 2, 2, 1};
    for (std::size_t i = 1; i <= 12; ++i) EXPECT_EQ(r.NeighborhoodRating[i], after[i]) << i;
    EXPECT_EQ(r.NeighborhoodRating[13], 7);
    // Keys that do not rate are passed over in silence, unlike the characters a text field refuses
    // with a tone.
    EXPECT_EQ(s.io.Tones().size(), 0u);
    EXPECT_EQ(s.At(5, 2, 3), " 3 ");
    EXPECT_EQ(s.Offer(), Offering('E'));
}

// ---------------------------------------------------------------------------------------------
// E and H: comment lines

struct CommentCase {
    int section;
    char next;
    std::vector<int> rules;   // underscores under line i
    std::vector<int> widths;  // most characters of line i
};
// On section 5 a line takes one character less than its rule is long, 69 against 70; on section 8
// it takes as many as the rule, 30 or 77. The length of these lists also tells the tests how many
// lines a screen has, four and three.
const std::vector<CommentCase> kCommentScreens = {
    {5, 'F', {70, 78, 78, 78}, {69, 77, 77, 77}},
    {8, 'I', {30, 77, 77}, {30, 77, 77}},
};
// A reference into the report is returned, so texts set through it before Open are what the screen
// shows, and what the screen stores can be read back through it. A section other than 5 gets the
// site comments.
Texts<11>& CommentLines(Report& r, int section) {
    return section == 5 ? r.NeighborhoodComment : r.SiteComment;
}

TEST(SectionsEH, CommentLinesShowTheirRulesAndTakeTheirWidths) {
    for (const CommentCase& c : kCommentScreens) {
        SCOPED_TRACE(c.section);
        const std::size_t lines = c.rules.size();
        {
            SectionScreen s;  // drawing: a line longer than its width is shown cut
            Texts<11>& text = CommentLines(s.p.report, c.section);
            text[1] = "FIRST";
            text[2] = std::string(100, 'L');
            ASSERT_TRUE(s.Open(c.section));
            for (std::size_t i = 1; i <= lines; ++i) {
                const int row = static_cast<int>(i) + 2;
                const int rule = c.rules[i - 1];
                const std::string shown =
                    text[i].substr(0, static_cast<std::size_t>(c.widths[i - 1]));
                // The text is cut to its width, underscores run on to the end of the rule and one
                // blank follows. The long second line shows 77 letters and one underscore on
                // section 5, and 77 letters without any on section 8.
                EXPECT_EQ(s.At(row, 1, rule + 1),
                          shown + Under(rule - static_cast<int>(shown.size())) + " ")
                    << i;
                // The line stands in the white of its rule.
                if (!shown.empty()) {
                    EXPECT_EQ(s.Fg(row, 1), 7);
                }
                // A text as long as its rule leaves no underscore whose colour could be checked,
                // as with the second line of section 8.
                if (static_cast<int>(shown.size()) < rule) {
                    EXPECT_EQ(s.Fg(row, rule), 7);
                }
            }
            EXPECT_EQ(s.Row(static_cast<int>(lines) + 3), std::string(80, ' '));
            EXPECT_EQ(text[2], std::string(100, 'L'));
        }
        {
            SectionScreen s;  // typing one character too many into every line
            // Each line is typed with a letter of its own, beginning with b, so text stored under
            // the wrong line is noticed. The one character above the width brings exactly one
            // refusal per line.
            for (std::size_t i = 1; i <= lines; ++i)
                s.Type(std::string(static_cast<std::size_t>(c.widths[i - 1]) + 1,
                                   'a' + static_cast<char>(i)))
                    .Enter();
            ASSERT_TRUE(s.Open(c.section));
            Texts<11>& text = CommentLines(s.p.report, c.section);
            for (std::size_t i = 1; i <= lines; ++i)
                EXPECT_EQ(text[i], std::string(static_cast<std::size_t>(c.widths[i - 1]),
                                               'a' + static_cast<char>(i)));
            EXPECT_EQ(s.TonesOf(tone::Refused), static_cast<int>(lines));
            EXPECT_EQ(s.Offer(), Offering(c.next));
        }
    }
}

TEST(SectionsEH, EscOnTheThirdLineKeepsTheLinesBeforeItAsEdited) {
    for (const CommentCase& c : kCommentScreens) {
        SCOPED_TRACE(c.section);
        SectionScreen s;
        Texts<11>& text = CommentLines(s.p.report, c.section);
        // Elements 0 and 4 are filled as well. Element 0 is on neither screen and element 4 only
        // on section 5, so they show whether the run writes outside the lines it visited.
        for (std::size_t i = 0; i <= 4; ++i) text[i] = "OLD" + std::to_string(i);
        s.Type("NEW, ONE: ").Enter();
        s.Enter();
        s.Type("NEW3").Esc();
        ASSERT_TRUE(s.Open(c.section));
        EXPECT_EQ(text[0], "OLD0");
        // The blank at the end is stored with the rest, unlike in the ranges of section C, where
        // blanks around a value are dropped.
        EXPECT_EQ(text[1], "NEW; ONE| ");
        EXPECT_EQ(text[2], "OLD2");
        EXPECT_EQ(text[3], "OLD3");
        EXPECT_EQ(text[4], "OLD4");
        EXPECT_EQ(s.At(3, 1, 10), "NEW, ONE: ");  // typed over the old line
        EXPECT_EQ(s.Fg(3, 1), 11);
        // Sections count from 1, so adding the number to 'A' gives the letter after the section's
        // own: 5 leads to F and 8 to I.
        EXPECT_EQ(s.Offer(), Offering(static_cast<char>('A' + c.section)));
    }
}

// ---------------------------------------------------------------------------------------------
// F: site data

TEST(SectionF, ElevenLabelledFieldsWithTheirWidths) {
    struct Field {
        std::string label;
        int width;
    };
    const std::vector<Field> fields = {
        {"DIMENSIONS      |", 42}, {"SITE AREA       |", 25}, {"CORNER          |", 10},
        {"ZONING CLASS    |", 19}, {"COMPLIANCE      |", 7},  {"HIGH/BEST USE   |", 10},
        {"ELECTRIC        |", 10}, {"GAS             |", 10}, {"WATER           |", 10},
        {"SAN. SEWER      |", 10}, {"STORM SEWER     |", 10}};
    SectionScreen s;
    Report& r = s.p.report;
    r.SiteText[1] = "60 X 120";
    r.SiteText[2] = "7200 SF";
    r.SiteText[6] = std::string(14, 'H');  // longer than its field
    ASSERT_TRUE(s.Open(6));
    for (std::size_t i = 1; i <= 11; ++i) {
        const Field& f = fields[i - 1];
        const int row = static_cast<int>(i) + 2;
        const std::string shown = r.SiteText[i].substr(0, static_cast<std::size_t>(f.width));
        // Labels take 17 columns, the fill runs to width + 1 and a blank ends it. For the fourteen
        // H in field 6 that is ten letters and one underscore.
        EXPECT_EQ(s.At(row, 1, 17 + f.width + 2),
                  f.label + shown + Under(f.width + 1 - static_cast<int>(shown.size())) + " ")
            << i;
        EXPECT_EQ(s.Fg(row, 1), 7);
        if (!shown.empty()) {
            EXPECT_EQ(s.Fg(row, 18), 15);
        }
        // A shown text is at most as long as its width, so the last column of the fill is an
        // underscore in each field, even behind a cut value.
        EXPECT_EQ(s.Fg(row, 17 + f.width + 1), 7);
    }
    EXPECT_EQ(s.p.ui.console.CursorRow(), 3);
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 18);

    SectionScreen t;
    t.p.report.SiteText = r.SiteText;
    t.Type("65 X 130").Enter();     // 1
    t.Enter();                      // 2 keeps
    t.Type("YES, INSIDE").Enter();  // 3: ten characters
    t.Type("R-1: SINGLE").Enter();  // 4
    t.Type("LEGAL NO").Enter();     // 5: seven characters
    t.Enter();                      // 6 keeps the long text
    t.Type("PUBLIC").Enter();       // 7
    t.Enters(4);
    ASSERT_TRUE(t.Open(6));
    const Report& after = t.p.report;
    EXPECT_EQ(after.SiteText[1], "65 X 130");
    EXPECT_EQ(after.SiteText[2], "7200 SF");
    EXPECT_EQ(after.SiteText[3], "YES; INSID");
    EXPECT_EQ(after.SiteText[4], "R-1| SINGLE");
    EXPECT_EQ(after.SiteText[5], "LEGAL N");
    EXPECT_EQ(after.SiteText[6], std::string(14, 'H'));
    EXPECT_EQ(after.SiteText[7], "PUBLIC");
    EXPECT_EQ(after.SiteText[8], "");
    // "YES, INSIDE" has 11 characters for a field of 10 and "LEGAL NO" has 8 for 7, one tone each.
    // Keeping the overlong field 6 with Enter sounds none.
    EXPECT_EQ(t.TonesOf(tone::Refused), 2);
    EXPECT_EQ(t.Offer(), Offering('G'));
}

// ---------------------------------------------------------------------------------------------
// G: site improvements

TEST(SectionG, DrawsTheCodedListTheTypesAndTheFeatures) {
    SectionScreen s;
    Report& r = s.p.report;
    r.SiteImprovementCode[1] = 1, r.SiteImprovementCode[2] = 2, r.SiteImprovementCode[5] = 4;
    // SiteText carries on from section F, whose fields are 1 to 11. Elements 12 to 16 are the type
    // texts of the five improvements and 17 to 26 the ten features.
    r.SiteText[12] = "ASPHALT";
    r.SiteText[13] = std::string(12, 'C');  // longer than the type's ten
    r.SiteText[17] = "LEVEL";
    r.SiteText[26] = "ZONE X";
    ASSERT_TRUE(s.Open(7));
    EXPECT_EQ(s.At(1, 1, 44), "G:   SITE IMPROVEMENTS                 TYPE ");
    EXPECT_EQ(s.Fg(1, 40), 15);
    const std::vector<std::string> labels = {"STREET", "CURB/GUTTER", "SIDEWALK", "STREET LIGHTS",
                                             "ALLEY"};
    const std::vector<std::string> codes = {" 1 ", " 2 ", " 0 ", " 0 ", " 4 "};
    const std::vector<std::string> types = {"ASPHALT___", "CCCCCCCCCC", "__________", "__________",
                                            "__________"};
    for (std::size_t i = 0; i < 5; ++i) {
        const int row = static_cast<int>(i) + 2;
        EXPECT_EQ(s.At(row, 2, 4 + static_cast<int>(labels[i].size()) + 1),
                  codes[i] + "|" + labels[i] + " ");
        // The fill here is exactly as wide as the type text, ten columns, without the extra
        // underscore found in sections A and F. A text cut to ten therefore leaves none.
        EXPECT_EQ(s.At(row, 40, 11), types[i] + " ");
    }
    EXPECT_EQ(s.Fg(2, 40), 7);  // type texts and features in white, like their fills
    EXPECT_EQ(s.Fg(2, 47), 7);
    EXPECT_EQ(s.Fg(10, 25), 7);
    EXPECT_EQ(s.At(7, 1, 32), "1= Public  2= Private   3= None ");
    EXPECT_EQ(s.Fg(7, 1), 14);
    EXPECT_EQ(s.Row(8), std::string(79, '\xCD') + " ");
    const std::vector<std::string> features = {"TOPOGRAPHY",
                                               "SIZE",
                                               "SHAPE",
                                               "DRAINAGE",
                                               "VIEW",
                                               "LANDSCAPING",
                                               "DRIVEWAY",
                                               "APPARENT EASEMENTS",
                                               "FEMA FLOOD HAZARD AREA",
                                               "FEMA MAP ZONE"};
    for (std::size_t k = 17; k <= 26; ++k) {
        const std::string& label = features[k - 17];
        const std::string shown =
            r.SiteText[k] + Under(15 - static_cast<int>(r.SiteText[k].size()));
        // Feature k stands on row k - 7, from row 10 for element 17 to row 19 for element 26. The
        // label is padded to 23 columns and the bar takes the next, so values start in column 25
        // and are 15 wide.
        EXPECT_EQ(s.At(static_cast<int>(k) - 7, 1, 40),
                  label + std::string(23 - label.size(), ' ') + "|" + shown + " ")
            << k;
    }
    EXPECT_EQ(static_cast<int>(s.p.ui.console.Char(2, 1)), 16);
}

TEST(SectionG, CodesTypeTextsAndFeaturesAreCutAndReplaced) {
    SectionScreen s;
    Report& r = s.p.report;
    for (std::size_t i = 1; i <= 5; ++i) r.SiteImprovementCode[i] = 3;
    r.SiteText[13] = "CONCRETE";
    r.SiteText[18] = "TYPICAL";
    s.Ext(keys::Up);                              // item 1: Up is not accepted
    s.Type("4!").Type("=");                       // only "=" counts: code 4
    s.Type("ABCDEFGHIJKLMNOPQRSTUVWXY").Enter();  // 25 characters: the first 10
    s.Type("2");                                  // item 2
    s.Type("a,b:c").Enter();
    // Up goes from one code to the code before it and passes over the type text between them, so
    // item 2 asks for both again.
    s.Ext(keys::Up);                          // item 3 back to item 2's code
    s.Type("1");                              // item 2 again, then its type text
    s.Enter();                                // keeps "a;b|c"
    s.Enter().Enter();                        // item 3 keeps code and text
    s.Type("2").Type("X").Enter();            // item 4
    s.Ext(keys::Down).Enter();                // item 5
    s.Type("GENTLY ROLLING, SOUTH").Enter();  // 17: the first 15
    s.Enter();                                // 18 keeps
    s.Type("IRR:RECT").Enter();               // 19
    ASSERT_TRUE(s.Open(7));                   // the keys run out at 20
    EXPECT_EQ(r.SiteImprovementCode[1], 4);
    EXPECT_EQ(r.SiteImprovementCode[2], 1);
    EXPECT_EQ(r.SiteImprovementCode[3], 3);
    EXPECT_EQ(r.SiteImprovementCode[4], 2);
    EXPECT_EQ(r.SiteImprovementCode[5], 3);
    EXPECT_EQ(r.SiteText[12], "ABCDEFGHIJ");
    EXPECT_EQ(r.SiteText[13], "a;b|c");
    EXPECT_EQ(r.SiteText[14], "");
    EXPECT_EQ(r.SiteText[15], "X");
    // The cut at 15 characters falls just behind the comma, which is then stored as a semicolon.
    EXPECT_EQ(r.SiteText[17], "GENTLY ROLLING;");
    EXPECT_EQ(r.SiteText[18], "TYPICAL");
    EXPECT_EQ(r.SiteText[19], "IRR|RECT");
    // The list shows the codes; each field shows what was kept, and nothing typed beyond it.
    EXPECT_EQ(s.At(2, 2, 3), " 4 ");
    EXPECT_EQ(s.At(3, 2, 3), " 1 ");
    // Columns 40 to 80 are read to the end of the row to show that the 15 letters beyond the
    // field's width have been wiped from the screen.
    EXPECT_EQ(s.At(2, 40, 41), "ABCDEFGHIJ" + std::string(31, ' '));
    EXPECT_EQ(s.At(3, 40, 11), "a;b|c_____ ");
    EXPECT_EQ(s.At(5, 40, 11), "X_________ ");
    EXPECT_EQ(s.At(10, 25, 16), "GENTLY ROLLING; ");
    EXPECT_EQ(s.At(11, 25, 15), "TYPICAL________");
    EXPECT_EQ(s.Fg(10, 25), 7);
    // Text that is too long sounds no tone on this screen. The line entry accepts it, and it is
    // cut to the field's width afterwards, whereas sections A and F refuse each character past the
    // width.
    EXPECT_EQ(s.io.Tones().size(), 0u);
    // The cursor waits at feature 20, on row 20 - 7 = 13, in the column where the values start.
    EXPECT_EQ(s.p.ui.console.CursorRow(), 13);
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 25);
    EXPECT_EQ(s.p.ui.console.Foreground(), 11);
}

TEST(SectionG, EmptyEntriesKeepEverythingAndTheScreenEndsAtH) {
    SectionScreen s;
    Report& r = s.p.report;
    // The codes become 1, 2, 3, 0 and 1. Item 4 shows that a code of 0 can be kept with Enter
    // here, which the rights question of section A would refuse.
    for (std::size_t i = 1; i <= 5; ++i) r.SiteImprovementCode[i] = static_cast<float>(i % 4);
    for (std::size_t k = 12; k <= 26; ++k) r.SiteText[k] = "T" + std::to_string(k);
    // A copy is needed because r refers to the report the screen works on; comparing r with itself
    // would prove nothing.
    const Report before = r;
    s.Enters(2 * 5 + 10);
    ASSERT_TRUE(s.Open(7));
    for (std::size_t i = 1; i <= 5; ++i)
        EXPECT_EQ(r.SiteImprovementCode[i], before.SiteImprovementCode[i]);
    EXPECT_EQ(r.SiteText, before.SiteText);
    EXPECT_EQ(s.Offer(), Offering('H'));
}

TEST(SectionG, EscInThePickerLeavesKeepingWhatWasAccepted) {
    SectionScreen s;
    Report& r = s.p.report;
    // Item 3 is where the run leaves the screen, so its old code and type text must both survive.
    r.SiteImprovementCode[3] = 3;
    r.SiteText[14] = "OLD";
    s.Type("1").Type("PAVED").Enter();
    s.Type("2").Type("XYZ").Esc().Type("Q").Enter();  // in a line entry Esc clears the line
    // Esc depends on where it is pressed: in the type text above it cleared "XYZ" and left the
    // entry open for "Q", while at a code it ends the whole screen.
    s.Esc();                                          // at item 3's code
    ASSERT_TRUE(s.Open(7));
    EXPECT_EQ(r.SiteImprovementCode[1], 1);
    EXPECT_EQ(r.SiteText[12], "PAVED");
    EXPECT_EQ(r.SiteImprovementCode[2], 2);
    EXPECT_EQ(r.SiteText[13], "Q");
    EXPECT_EQ(r.SiteImprovementCode[3], 3);
    EXPECT_EQ(r.SiteText[14], "OLD");
    EXPECT_EQ(s.Offer(), Offering('H'));
}

}  // namespace vedo::test
