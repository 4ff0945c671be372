// Screen A, lender and subject, on the headless backend: what it draws, what its keys store
// in the report, and where it leaves for.
#include <string>
#include <vector>

#include "app/frame.h"
#include "core/number_text.h"
#include "tests/support/harness.h"
#include "tests/support/screens.h"
#include "ui/boxes.h"

namespace vedo::test {

// ---------------------------------------------------------------------------------------------
// A: lender and subject

TEST(SectionA, EntriesAreStoredWithinTheirFieldsTypingWhereTheTableSays) {
    struct Case {
        int field;  // SubjectText element
        std::string typed;
        // What the report should hold once Enter is pressed: a comma becomes a semicolon and a
        // colon a vertical bar, so "ABC:D,E" gives "ABC|D;E", and characters past the field's
        // width are dropped.
        std::string stored;
        int row, column;  // where typing starts
        int refusals;     // 999 Hz tones for the characters past the field
    };
    // Entries of exactly the field's width mark the boundary: the eleven characters of
    // "SPRINGFIELD" raise no tone, while 35 of "L" in a field of 33 raise two. Each column is the
    // one right after the label, so "CENSUS TRACT|", 13 characters, puts typing at 14.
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
        // Sixteen entries must come before the rights question whichever field is tried: field 4
        // takes 3 empty ones, its own and 12 more. A wrong count would send the "2" below to a
        // text field.
        s.Enters(16 - c.field);
        s.Type("2").Enter();
        ASSERT_TRUE(s.Open(1));
        const Report& r = s.p.report;
        EXPECT_EQ(r.SubjectText[static_cast<std::size_t>(c.field)], c.stored);
        // The report starts out empty, so text in another element means the entry was stored in
        // the wrong place.
        for (std::size_t i = 0; i < r.SubjectText.size(); ++i)
            if (static_cast<int>(i) != c.field) {
                EXPECT_EQ(r.SubjectText[i], "") << i;
            }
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
    const std::vector<std::string> values = {
        "",      "J SMITH", "0042.01", "MAP 7", "90210", "1 MAIN", "ANYTOWN", "ORANGE", "CA",
        "LOT 4", "250000",  "0193",    "BANK",  "1 WAY", "2,100",  "1993",    "45"};
    // Element 0 is not a field, hence the empty first value that keeps both indexes in step.
    for (std::size_t i = 1; i <= 16; ++i) r.SubjectText[i] = values[i];
    r.PropertyRightsCode = 3;
    s.Enters(16);
    s.Enter();
    ASSERT_TRUE(s.Open(1));
    // "2,100" keeps its comma: the replacement applies to typed entries, and a bare Enter leaves
    // the stored text as it was.
    for (std::size_t i = 1; i <= 16; ++i) EXPECT_EQ(r.SubjectText[i], values[i]);
    EXPECT_EQ(r.PropertyRightsCode, 3);
    EXPECT_EQ(s.io.Tones().size(), 0u);
    EXPECT_EQ(s.Offer(), Offering('B'));

    // Label, value, and underscores up to width + 1 columns, then nothing.
    EXPECT_EQ(s.At(4, 1, 38), "OWNER|J SMITH" + Under(37 - 6 - 7) + " ");
    // The label takes columns 1 to 6 and "J SMITH" 7 to 13, so column 14 is the first underscore;
    // only the value is bright.
    EXPECT_EQ(s.Fg(4, 1), 7);
    EXPECT_EQ(s.Fg(4, 7), 15);
    EXPECT_EQ(s.Fg(4, 14), 7);
    // The widths can be checked from the fill: "0042.01" is 7 characters and 5 underscores follow,
    // making 12, one more than the tract's field of 11.
    EXPECT_EQ(s.At(6, 1, 80), "CENSUS TRACT|0042.01" + Under(5) + "  MAP REFERENCE|MAP 7" +
                                  Under(6) + "  ZIP|90210" + Under(2) + std::string(15, ' '));
    EXPECT_EQ(s.At(9, 1, 62), "CITY   |ANYTOWN" + Under(5) + "       COUNTY|ORANGE" + Under(10) +
                                  "    ST|CA" + Under(2) + " ");
    EXPECT_EQ(s.At(18, 1, 55),
              "R.E.TAXES|2,100" + Under(6) + "  TAX YEAR|1993_   HOA $/MO.|45" + Under(2) + " ");
    EXPECT_EQ(s.At(21, 1, 77),
              "[3] Property Rights   1=Fee  2=Leasehold  3=Condominium (FHA/VA)  4=DeMinimus");
    // A completed pass leaves 80 blanks here, while leaving during the text entries leaves 79.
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
    // Sixteen for the texts and one for the rights question, which accepts an empty entry because
    // a code is already set.
    s.Enters(17);
    ASSERT_TRUE(s.Open(1));
    // The owner's field shows 30 of the 40 characters, and the extra column still gets its
    // underscore.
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
    // An empty entry is refused while the code is 0 but keeps a code already set. A refused digit
    // does not disturb the old code either: after "9", Enter still keeps 3. Blanks are not
    // trimmed, so "2 " and " 2" are both refused.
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
    // The whole row is compared so that leftovers of "12345" would show; the code reads 0 because
    // the refused entry was not stored.
    EXPECT_EQ(s.Row(21),
              "[0] Property Rights   1=Fee  2=Leasehold  3=Condominium (FHA/VA)  4=DeMinimus   ");
    EXPECT_EQ(s.Fg(21, 2), 15);
    EXPECT_EQ(s.Fg(21, 5), 7);
    EXPECT_EQ(s.p.ui.console.CursorRow(), 21);
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 2);
    // The colour typed text is shown in, already set for the next answer.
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
        // Typed without Enter, so it must be lost. After "SMITH" and "12" it stands in field 3,
        // where "OLD MAP" has to survive.
        s.Type("TYPED");
        if (c.f10)
            s.F(10).Type("C");  // from the main menu, C offers the letter after A
        else
            s.Esc();
        ASSERT_TRUE(s.Open(1));
        const Report& r = s.p.report;
        // Accepted entries fill the fields from 1 upward; a field not reached keeps its earlier
        // text, which for field 2 is empty.
        EXPECT_EQ(r.SubjectText[1], c.accepted.size() > 0 ? c.accepted[0] : "OLD OWNER");
        EXPECT_EQ(r.SubjectText[2], c.accepted.size() > 1 ? c.accepted[1] : "");
        EXPECT_EQ(r.SubjectText[3], "OLD MAP");
        EXPECT_EQ(r.PropertyRightsCode, 0);
        EXPECT_EQ(s.p.BlankLine, std::string(79, ' '));
        EXPECT_EQ(s.Offer(), Offering('B'));
    }
}

}  // namespace vedo::test
