// Screen I, the improvements grid, on the headless backend, entered directly as the section
// selector leaves it.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/frame.h"
#include "tests/support/harness.h"
#include "tests/support/screens.h"
#include "ui/boxes.h"

namespace vedo::test {

namespace {

// ---- Screen I --------------------------------------------------------------------------------

constexpr int kCellColumn[] = {0, 9, 25, 41, 57, 73};
// Slot 0 is a filler so that grid columns 1 to 5 index directly. Each width stays below the 16
// columns between two cell starts, and the last cell, starting at 73 with width 6, ends at 78.
constexpr int kCellWidth[] = {0, 7, 9, 9, 8, 6};

// Fills the heading, the row captions and the hints with texts that name their own place, so a
// check on the screen shows which entry was drawn: "Hint 32" can only come from row 3, column 2.
void LoadDefinitions(Program& p) {
    p.ImprovementCaption[1] = "Improvements heading";
    for (int r = 1; r <= 9; ++r) {
        // Caption 1 is the heading, so row r takes caption r + 1, and row 9 takes caption 10.
        p.ImprovementCaption[static_cast<std::size_t>(r + 1)] = "Row " + std::to_string(r);
        for (int c = 1; c <= 5; ++c)
            p.ImprovementChoice[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                "Hint " + std::to_string(r) + std::to_string(c);
    }
}

// The highlighted cell (bright white on red), as (row, column) of the grid; (0, 0) if none.
std::pair<int, int> Highlight(const Scenario& s) {
    // Grid row r stands on screen row r + 5, so the scan covers screen rows 6 to 14. Only the
    // first column of each cell is tested, and the first red one in row order is returned.
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 5; ++c)
            if (s.Bg(r + 5, kCellColumn[c]) == 4) return {r, c};
    return {0, 0};
}

// How many columns the highlight covers from its cell's first column.
int HighlightWidth(const Scenario& s, int row, int column) {
    // Counts rightwards until the background is no longer red, so a cell that is not highlighted
    // gives 0.
    int n = 0;
    while (s.Bg(row + 5, kCellColumn[column] + n) == 4) ++n;
    return n;
}

// Every test starts with a report whose cells hold a column letter and a row digit, "A1" to "E9".
// This fill goes into s alone: a test that builds its own Scenario calls LoadDefinitions for the
// captions and hints, and sets the cells it needs itself.
struct SectionIGrid : ::testing::Test {
    Scenario s;
    void SetUp() override {
        LoadDefinitions(s.p);
        Report& r = s.p.report;
        for (int c = 1; c <= 5; ++c)
            for (int row = 1; row <= 9; ++row)
                r.ImprovementColumn(c)[static_cast<std::size_t>(row)] =
                    std::string(1, static_cast<char>('A' + c - 1)) + std::to_string(row);
    }
    // Takes the row first, as the screen is read, while the report is indexed by column first. It
    // reads the report of s, not that of a Scenario local to a test.
    const std::string& Cell(int row, int column) const {
        return s.p.report.ImprovementColumn(column)[static_cast<std::size_t>(row)];
    }
};

TEST_F(SectionIGrid, DrawsTheGridWithCaptionsRulesAndTheFirstCellHighlighted) {
    // No key is queued, so the checks below see the screen as it was first drawn.
    ASSERT_TRUE(RunScreen(s, 'I'));
    EXPECT_EQ(s.At(1, 1, 16), "I:  IMPROVEMENTS");
    EXPECT_EQ(s.Fg(1, 1), 15);
    // 17 blanks, 46 characters of text and 17 blanks make up the full 80 columns, so this also
    // proves that nothing else stands on the row.
    EXPECT_EQ(s.Row(20), std::string(17, ' ') + "Use Cursor Keys And Press <END> When Complete." +
                             std::string(80 - 17 - 46, ' '));
    EXPECT_EQ(s.Fg(20, 18), 14);
    for (int row : {3, 15, 17}) EXPECT_EQ(s.At(row, 1, 79), std::string(79, '\xCD')) << row;
    EXPECT_EQ(s.At(5, 1, 79), std::string(79, '\xC4'));
    EXPECT_EQ(s.At(4, 1, 20), "Improvements heading");
    EXPECT_EQ(s.Fg(4, 1), 15);
    EXPECT_EQ(s.At(14, 1, 5), "Row 9");
    EXPECT_EQ(s.Fg(14, 1), 7);
    // Cells in light cyan on blue, column c at 16c - 7; the cell of row 9, column 5 is emptied.
    EXPECT_EQ(s.At(8, 41, 2), "C3");
    EXPECT_EQ(s.Fg(8, 41), 11);
    EXPECT_EQ(s.Bg(8, 41), 1);
    // The fixture stored "E9" here, so the blanks show that the screen does not draw a value held
    // for the unused cell.
    EXPECT_EQ(s.At(14, 73, 2), "  ");
    // The highlight: bright white on red, padded to the width of column 1.
    EXPECT_EQ(Highlight(s), std::make_pair(1, 1));
    EXPECT_EQ(s.At(6, 9, 7), "A1     ");
    EXPECT_EQ(s.Fg(6, 9), 15);
    EXPECT_EQ(HighlightWidth(s, 1, 1), 7);
    EXPECT_FALSE(s.p.ui.console.CursorVisible());
}

// Captions from the definitions file that are longer than the row are cut, not wrapped onto the
// row below.
TEST_F(SectionIGrid, LongCaptionsAreCutToTheRow) {
    s.p.ImprovementCaption[1] = std::string(90, 'H');
    s.p.ImprovementCaption[2] = std::string(85, 'R');
    ASSERT_TRUE(RunScreen(s, 'I'));
    EXPECT_EQ(s.At(4, 1, 80), std::string(79, 'H') + " ");
    // Row 5 lies directly below the heading, so the eleven characters cut from it would have
    // damaged this rule had they wrapped.
    EXPECT_EQ(s.At(5, 1, 79), std::string(79, '\xC4'));
    EXPECT_EQ(s.At(6, 80, 1), " ");
    EXPECT_EQ(s.At(7, 1, 5), "Row 2");
}

// The halving is a whole-number division: "WOOD" (4) and "FRAME" (5) both give 40 - 2 = 38, and
// the 14 characters of "Concrete block" give 40 - 7 = 33.
TEST_F(SectionIGrid, HintLineIsFramedAndCentredOnColumn40) {
    // Hints of odd and even length; the hint starts at 40 - length/2, the frame two columns left.
    struct Case {
        std::string hint;
        int start;
    };
    for (const Case& c : {Case{"WOOD", 38}, Case{"SLAB", 38}, Case{"FRAME", 38}, Case{"X", 40},
                          Case{"Concrete block", 33}, Case{"", 40}}) {
        Scenario t;
        LoadDefinitions(t.p);
        t.p.ImprovementChoice[1][1] = c.hint;
        ASSERT_TRUE(RunScreen(t, 'I'));
        const int len = static_cast<int>(c.hint.size());
        // The four extra columns are a frame character and a blank on each side. The empty hint
        // keeps both blanks, so its frame stands at columns 38 and 41.
        EXPECT_EQ(t.At(16, c.start - 2, len + 4), "\xB6 " + c.hint + " \xC7") << c.hint;
        EXPECT_EQ(t.Fg(16, c.start - 2), 7);
        // An empty hint has no character of its own whose colour could be checked.
        if (len > 0) {
            EXPECT_EQ(t.Fg(16, c.start), 12) << c.hint;
        }
        EXPECT_EQ(t.At(16, 1, 2), "\xC4\xC4");
        EXPECT_EQ(t.At(16, 79, 2), "\xC4\x20");
    }
}

TEST_F(SectionIGrid, MovesWrapAndSkipTheUnusedCell) {
    using K = std::vector<std::uint8_t>;
    struct Case {
        const char* name;
        K keys;  // scan codes, or 13 for Enter
        int row, column;
    };
    const std::uint8_t Up = keys::Up, Down = keys::Down, Left = keys::Left, Right = keys::Right,
                       Home = keys::Home, PgUp = keys::PgUp, PgDn = keys::PgDn, Enter = 13;
    // Row 9 of column 5 is the unused cell, and a move that would land on it goes to row 1, column
    // 1 instead. Right from row 9 of column 4 is such a move. Enter on that same cell is not: it
    // goes to the top of the next column, row 1 of column 5.
    const Case cases[] = {
        {"up from row 1", {Up}, 9, 1},
        {"down from row 9", {PgDn, Down}, 1, 1},
        {"left from column 1", {Left}, 1, 5},
        {"right from column 5", {Left, Right}, 1, 1},
        {"right on row 9 column 4", {PgDn, Right, Right, Right, Right}, 1, 1},
        {"up from row 1 of column 5", {Left, Up}, 1, 1},
        {"pgdn in column 5", {Left, PgDn}, 1, 1},
        {"home", {Right, Down, Down, Home}, 1, 1},
        {"pgup", {Right, Down, Down, PgUp}, 1, 2},
        {"pgdn", {Right, Right, PgDn}, 9, 3},
        {"enter walks down", {Enter, Enter}, 3, 1},
        {"enter after row 9", {PgDn, Enter}, 1, 2},
        {"enter on row 8 of column 5",
         {Left, Down, Down, Down, Down, Down, Down, Down, Enter},
         1,
         1},
        {"enter after row 9 of column 4", {Left, Left, PgDn, Enter}, 1, 5},
    };
    for (const Case& c : cases) {
        Scenario t;
        LoadDefinitions(t.p);
        // Enter is sent as a character and the others as extended keys, which is why 13 is picked
        // out of the list.
        for (std::uint8_t k : c.keys) k == Enter ? (void)t.Enter() : (void)t.Ext(k);
        ASSERT_TRUE(RunScreen(t, 'I')) << c.name;
        EXPECT_EQ(Highlight(t), std::make_pair(c.row, c.column)) << c.name;
        // The highlight must take the width of the cell it arrives at: going from column 5 to
        // column 1 it has to grow from 6 to 7.
        EXPECT_EQ(HighlightWidth(t, c.row, c.column), kCellWidth[c.column]) << c.name;
    }
}

// Left goes to row 1 of column 5, seven times Down to row 8, and Enter then skips the unused cell.
// The stored value fills all seven places, so a width of 6 carried over from column 5 would lose
// its last character.
TEST_F(SectionIGrid, EnterOnRow8OfColumn5LandsOnRow1Column1WithWidth7) {
    s.p.report.ImprovementColumn1[1] = "1234567";
    s.Ext(keys::Left);
    for (int i = 0; i < 7; ++i) s.Ext(keys::Down);
    s.Enter();
    ASSERT_TRUE(RunScreen(s, 'I'));
    EXPECT_EQ(Highlight(s), std::make_pair(1, 1));
    EXPECT_EQ(s.At(6, 9, 7), "1234567");
    EXPECT_EQ(s.At(16, 35, 11), "\xB6 Hint 11 \xC7");
    // A typed value of 7 characters fits; the eighth is refused.
    Scenario t;
    LoadDefinitions(t.p);
    t.Ext(keys::Left);
    for (int i = 0; i < 7; ++i) t.Ext(keys::Down);
    t.Enter().Type("ABCDEFGH");
    t.Ext(keys::End);
    ASSERT_TRUE(RunScreen(t, 'I'));
    EXPECT_EQ(t.p.report.ImprovementColumn1[1], "ABCDEFG");
    EXPECT_EQ(t.TonesOf(tone::CellTooLong), 1);
}

TEST_F(SectionIGrid, TypingReplacesTheCellAndEndStoresIt) {
    s.p.report.ImprovementColumn2[1] = "LONGVALUE";
    s.Ext(keys::Right).Type("AB");
    ASSERT_TRUE(RunScreen(s, 'I'));
    // The first character blanks the cell, so nothing of the old value is left on the screen.
    EXPECT_EQ(s.At(6, 25, 9), "AB       ");
    EXPECT_EQ(s.Fg(6, 25), 15);
    // Column 31 is the seventh of the nine in this cell, well past "AB", so the highlight still
    // covers the full width while text is typed.
    EXPECT_EQ(s.Bg(6, 31), 4);

    Scenario t;
    LoadDefinitions(t.p);
    t.p.report.ImprovementColumn2[1] = "LONGVALUE";
    t.p.report.ImprovementColumn3[1] = "KEEP";
    // The second Right only passes through column 3 without typing, so "KEEP" must survive the
    // storing done by End.
    t.Ext(keys::Right).Type("AB").Ext(keys::Right).Ext(keys::End);
    ASSERT_TRUE(RunScreen(t, 'I'));
    EXPECT_EQ(t.p.report.ImprovementColumn2[1], "AB");
    EXPECT_EQ(t.p.report.ImprovementColumn3[1], "KEEP");
    // The left cell is redrawn in the grid colours, padded to its width.
    EXPECT_EQ(t.At(6, 25, 9), "AB       ");
    EXPECT_EQ(t.Fg(6, 25), 11);
    EXPECT_EQ(t.Bg(6, 25), 1);
    ExpectSelectorOffers(t, 'J');
}

TEST_F(SectionIGrid, BackspaceWorksOnlyOnWhatWasTyped) {
    struct Case {
        const char* name;
        std::string typed;  // '\b' is Backspace
        std::string stored;
        // The tones expected for a Backspace that finds no typed character to delete.
        int emptyTones;
    };
    // The first typed character discards the old value for good: deleting it again leaves the cell
    // empty and does not bring "A1" back. Without any typing, Backspace leaves "A1" alone.
    const Case cases[] = {
        {"backspace first keeps the old value", "\b", "A1", 1},
        {"one character deleted", "XY\b", "X", 0},
        {"typed and deleted empties the cell", "X\b", "", 0},
        {"deleting past the typed text", "X\b\b", "", 1},
    };
    for (const Case& c : cases) {
        Scenario t;
        LoadDefinitions(t.p);
        t.p.report.ImprovementColumn1[1] = "A1";
        for (char ch : c.typed) t.io.Press(Key::Char(static_cast<std::uint8_t>(ch)));
        t.Ext(keys::End);
        ASSERT_TRUE(RunScreen(t, 'I')) << c.name;
        EXPECT_EQ(t.p.report.ImprovementColumn1[1], c.stored) << c.name;
        EXPECT_EQ(t.TonesOf(tone::EmptyBackspace), c.emptyTones) << c.name;
    }
    // On the screen: the shortened text, a blank, and the cursor on that blank.
    s.Type("XY").io.Press(Key::Char(8));
    ASSERT_TRUE(RunScreen(s, 'I'));
    EXPECT_EQ(s.At(6, 9, 3), "X  ");
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 10);
}

TEST_F(SectionIGrid, OverlongTypingSoundsAndKeepsTheCellWidth) {
    for (int column = 1; column <= 5; ++column) {
        Scenario t;
        LoadDefinitions(t.p);
        for (int i = 1; i < column; ++i) t.Ext(keys::Right);
        t.Type("ABCDEFGHIJK").Ext(keys::End);
        ASSERT_TRUE(RunScreen(t, 'I'));
        EXPECT_EQ(
            t.p.report.ImprovementColumn(column)[1],
            std::string("ABCDEFGHIJK").substr(0, static_cast<std::size_t>(kCellWidth[column])));
        // Each letter past the width sounds once: of the eleven typed, column 1 refuses 4, columns
        // 2 and 3 refuse 2, column 4 refuses 3 and column 5 refuses 5.
        EXPECT_EQ(t.TonesOf(tone::CellTooLong), 11 - kCellWidth[column]) << column;
    }
}

// "⌂" is typed into a cell like any character; one the code page lacks is refused with the tone.
TEST_F(SectionIGrid, TheHouseGlyphIsTypedAndWhatTheCodePageLacksIsRefused) {
    s.Type("A").Ext(keys::NotInCodePage).Type("\x7F").Ext(keys::End);
    ASSERT_TRUE(RunScreen(s, 'I'));
    EXPECT_EQ(s.p.report.ImprovementColumn1[1], "A\x7F");
    EXPECT_EQ(s.TonesOf(tone::Refused), 1);
    EXPECT_EQ(s.At(6, 9, 3), "A\x7F ");
}

TEST_F(SectionIGrid, LongLoadedValuesAreCutOnOpeningAndStoredCutOnEndOrEsc) {
    for (const bool esc : {false, true}) {
        Scenario t;
        LoadDefinitions(t.p);
        t.p.report.ImprovementColumn1[3] = "123456789012";
        t.p.report.ImprovementColumn2[3] = "123456789012";
        t.p.report.ImprovementColumn5[9] = "LEFTOVER";
        esc ? (void)t.Esc() : (void)t.Ext(keys::End);
        ASSERT_TRUE(RunScreen(t, 'I'));
        // The 16 columns run from the start of column 1 to just before column 2, so no part of the
        // cut tail may remain in the gap.
        EXPECT_EQ(t.At(8, 9, 16), "1234567         ");
        EXPECT_EQ(t.p.report.ImprovementColumn1[3], "1234567");
        EXPECT_EQ(t.p.report.ImprovementColumn2[3], "123456789");
        EXPECT_EQ(t.p.report.ImprovementColumn5[9], "");
        ExpectSelectorOffers(t, 'J');
    }
}

TEST_F(SectionIGrid, F9AndF10LoseTheVisitsChanges) {
    for (const int f : {9, 10}) {
        Scenario t;
        LoadDefinitions(t.p);
        t.p.report.ImprovementColumn1[1] = "123456789012";
        t.p.report.ImprovementColumn5[9] = "LEFTOVER";
        t.p.report.ImprovementColumn2[2] = "OLD";
        // This types "NEW" in row 2 and "X" in row 3 of column 2, then leaves both cells before
        // the function key. Leaving a cell therefore must not write it to the report, and neither
        // may the cut or the emptying made on opening.
        t.Ext(keys::Down).Ext(keys::Right).Type("NEW").Ext(keys::Down).Type("X").Ext(keys::Home);
        t.F(f);
        ASSERT_TRUE(RunScreen(t, 'I'));
        EXPECT_EQ(t.p.report.ImprovementColumn1[1], "123456789012");
        EXPECT_EQ(t.p.report.ImprovementColumn2[2], "OLD");
        EXPECT_EQ(t.p.report.ImprovementColumn2[3], "");
        EXPECT_EQ(t.p.report.ImprovementColumn5[9], "LEFTOVER");
        // F9 goes on to the selector's next offer, F10 to the main menu.
        EXPECT_EQ(t.p.CurrentSection, f == 9 ? SectionNumber('J') : SectionNumber('I'));
    }
}

TEST_F(SectionIGrid, TypedCommaAndColonCannotReachTheReport) {
    s.Type("A,B:C").Ext(keys::End);
    ASSERT_TRUE(RunScreen(s, 'I'));
    // Each character is replaced one for one, so the five typed give five stored and the cell's
    // width is not affected.
    EXPECT_EQ(Cell(1, 1), "A;B|C");
}

// "AB" is typed first so that a key which added a character, deleted one or started the cell
// afresh would show in the stored value.
TEST_F(SectionIGrid, KeysWithoutACharacterChangeNothing) {
    s.Type("AB");
    s.io.Press(Key::Char(9));
    s.Ext(keys::Del).Ext(keys::F2);
    s.io.Press(Key::Char(1));
    s.Ext(keys::End);
    ASSERT_TRUE(RunScreen(s, 'I'));
    EXPECT_EQ(Cell(1, 1), "AB");
}

}  // namespace

}  // namespace vedo::test
