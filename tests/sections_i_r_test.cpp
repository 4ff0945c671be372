// Screens I to R on the headless backend. Each test sets up the program as start-up leaves it
// (blank line, key traps, error handler, white on blue) and enters the screen directly, so the
// tests do not depend on the installed data files.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/frame.h"
#include "tests/harness.h"
#include "ui/boxes.h"

namespace vedo::test {

namespace {

// Sections are numbered from 1, so 'A' gives 1, 'I' gives 9 and 'R' gives 18.
int SectionNumber(char letter) {
    return letter - 'A' + 1;
}

// Puts the program where the section selector leaves it and runs section `letter` until the key
// script runs out. Afterwards the selector (if reached) offers the next letter.
bool RunScreen(Scenario& s, char letter) {
    // A reference, so everything set here stays in the scenario and the test can inspect it after
    // the run. Report contents and the key script have to be in place before the call.
    Program& p = s.p;
    p.BlankLine = std::string(79, ' ');
    p.BarString = std::string(10, '|');
    p.CurrentFileName = "DEFAULT.RPT";
    StandardKeyLabels(p.ui);
    InstallGeneralErrorHandler(p);
    // Foreground 7 on background 1 is the base that the colour checks build on: plain labels are
    // expected in 7, and grid cells that are not highlighted on background 1.
    p.ui.console.Color(7, 1, 1);
    // Set before the run, so a test can tell whether the selector was reached: leaving with F10
    // leaves this number as it is, while a normal end raises it to the next section.
    p.CurrentSection = SectionNumber(letter);
    return s.Run(Destination::ToSection(SectionNumber(letter)));
}

// The screen ended normally: the selector's "next" entry ran and offers the following letter.
void ExpectSelectorOffers(const Scenario& s, char next) {
    // Checks the program state as well as the screen. For 'J' the section number must be 10 and
    // the three characters from row 12, column 29 must read "[J]".
    EXPECT_EQ(s.p.CurrentSection, SectionNumber(next));
    EXPECT_EQ(s.At(12, 29, 3), std::string("[") + next + "]");
}

// ---- Screen I --------------------------------------------------------------------------------

constexpr int kCellColumn[] = {0, 9, 25, 41, 57, 73};
// Widths that belong to the start columns above. Element 0 of both arrays is a filler so that grid
// columns 1 to 5 index directly. No cell reaches the next one: column 1 covers 9 to 15 and column
// 2 starts at 25, while column 5 covers 73 to 78.
constexpr int kCellWidth[] = {0, 7, 9, 9, 8, 6};

// Fills only captions and hints, not report cells. A test that makes its own scenario and calls
// this alone therefore starts with an empty grid.
void LoadDefinitions(Program& p) {
    p.ImprovementCaption[1] = "Improvements heading";
    for (int r = 1; r <= 9; ++r) {
        // Element 1 holds the heading, so the caption of grid row r sits one further on, in
        // element r + 1: "Row 9" is in element 10.
        p.ImprovementCaption[static_cast<std::size_t>(r + 1)] = "Row " + std::to_string(r);
        // The hint text carries its own position, row first: the cell in row 3, column 2 gets
        // "Hint 32". A hint on the screen thus tells which cell is current.
        for (int c = 1; c <= 5; ++c)
            p.ImprovementChoice[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                "Hint " + std::to_string(r) + std::to_string(c);
    }
}

// The highlighted cell (bright white on red), as (row, column) of the grid; (0, 0) if none.
std::pair<int, int> Highlight(const Scenario& s) {
    // Grid row r is drawn on screen row r + 5, so the scan covers rows 6 to 14. Only the first
    // column of each cell is tested for background 4, and the first match in row order is
    // returned.
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 5; ++c)
            if (s.Bg(r + 5, kCellColumn[c]) == 4) return {r, c};
    // Grid rows and columns start at 1, so this pair can never equal an expected cell and a
    // missing highlight fails the comparison.
    return {0, 0};
}

// How many columns the highlight covers from its cell's first column.
int HighlightWidth(const Scenario& s, int row, int column) {
    // Counts until the first column that is not red. The result is the width the screen really
    // painted, to be compared with kCellWidth.
    int n = 0;
    while (s.Bg(row + 5, kCellColumn[column] + n) == 4) ++n;
    return n;
}

// The fixture's own scenario s has a full grid. Many tests build further scenarios instead, one
// per case, because a scenario carries its key script, report and tones along; those do not get
// the cells loaded here.
struct SectionIGrid : ::testing::Test {
    Scenario s;
    void SetUp() override {
        LoadDefinitions(s.p);
        Report& r = s.p.report;
        // Each value names its cell by column letter and row digit, so column 3, row 3 holds "C3".
        // Row 9 of column 5 is loaded too, with "E9", which lets a test see that the screen
        // empties that cell.
        for (int c = 1; c <= 5; ++c)
            for (int row = 1; row <= 9; ++row)
                r.ImprovementColumn(c)[static_cast<std::size_t>(row)] =
                    std::string(1, static_cast<char>('A' + c - 1)) + std::to_string(row);
    }
    // Takes the row first, like Highlight, although the report keeps the grid as one array per
    // column. The reference points into the report, so it shows what was stored and not what is on
    // the screen.
    const std::string& Cell(int row, int column) const {
        return s.p.report.ImprovementColumn(column)[static_cast<std::size_t>(row)];
    }
};

// No keys are scripted, so the run stops at the first wait and the checks see the screen as it
// opens.
TEST_F(SectionIGrid, DrawsTheGridWithCaptionsRulesAndTheFirstCellHighlighted) {
    ASSERT_TRUE(RunScreen(s, 'I'));
    EXPECT_EQ(s.At(1, 1, 16), "I:  IMPROVEMENTS");
    EXPECT_EQ(s.Fg(1, 1), 15);
    // The prompt has 46 characters and is centred: 17 blanks before it and 80 - 17 - 46 = 17 after
    // it. It therefore begins in column 18, where its colour is read.
    EXPECT_EQ(s.Row(20), std::string(17, ' ') + "Use Cursor Keys And Press <END> When Complete." +
                             std::string(80 - 17 - 46, ' '));
    EXPECT_EQ(s.Fg(20, 18), 14);
    // The rules are 79 characters wide and leave column 80 out of the check. Rows 15 and 17
    // enclose row 16, which carries the hint line.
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
    // SetUp stored "E9" here; the blanks show that the value was dropped when the screen opened.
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
    // Both captions are longer than an 80-column row. Wrapped, the heading would put its last
    // characters on the rule in row 5, and the 85 characters of row 1's caption would run on into
    // row 7.
    s.p.ImprovementCaption[1] = std::string(90, 'H');
    s.p.ImprovementCaption[2] = std::string(85, 'R');
    ASSERT_TRUE(RunScreen(s, 'I'));
    EXPECT_EQ(s.At(4, 1, 80), std::string(79, 'H') + " ");
    EXPECT_EQ(s.At(5, 1, 79), std::string(79, '\xC4'));
    // Column 80 of the long caption's own row must stay blank, and the next row must still begin
    // with its own caption.
    EXPECT_EQ(s.At(6, 80, 1), " ");
    EXPECT_EQ(s.At(7, 1, 5), "Row 2");
}

// No key is needed to see a hint: the highlight opens on row 1, column 1, so the hint stored for
// that cell is shown at once.
TEST_F(SectionIGrid, HintLineIsFramedAndCentredOnColumn40) {
    // Hints of odd and even length; the hint starts at 40 - length/2, the frame two columns left.
    struct Case {
        std::string hint;
        int start;
    };
    // The halving is an integer division. "FRAME" has 5 characters, 5 / 2 = 2, and starts at 38
    // just like the four-letter hints; "Concrete block" has 14 and starts at 33; an empty hint
    // starts at 40.
    for (const Case& c : {Case{"WOOD", 38}, Case{"SLAB", 38}, Case{"FRAME", 38}, Case{"X", 40},
                          Case{"Concrete block", 33}, Case{"", 40}}) {
        Scenario t;
        LoadDefinitions(t.p);
        t.p.ImprovementChoice[1][1] = c.hint;
        ASSERT_TRUE(RunScreen(t, 'I'));
        const int len = static_cast<int>(c.hint.size());
        // The frame adds a sign and a blank on either side, hence len + 4 characters from two
        // columns before the start. With an empty hint that is the two signs with two blanks
        // between them, in columns 38 to 41.
        EXPECT_EQ(t.At(16, c.start - 2, len + 4), "\xB6 " + c.hint + " \xC7") << c.hint;
        EXPECT_EQ(t.Fg(16, c.start - 2), 7);
        // An empty hint has no character of its own whose colour could be read.
        if (len > 0) {
            EXPECT_EQ(t.Fg(16, c.start), 12) << c.hint;
        }
        // Outside the frame the rule goes on to both ends of the row: columns 1 and 2 have it,
        // column 79 still has it, and column 80 is blank.
        EXPECT_EQ(t.At(16, 1, 2), "\xC4\xC4");
        EXPECT_EQ(t.At(16, 79, 2), "\xC4\x20");
    }
}

// Row 9 of column 5 cannot be entered. A move that would land there goes to row 1, column 1
// instead, whether it comes from the left, from above by wrapping, by PgDn or by Enter.
TEST_F(SectionIGrid, MovesWrapAndSkipTheUnusedCell) {
    using K = std::vector<std::uint8_t>;
    struct Case {
        const char* name;
        K keys;  // scan codes, or 13 for Enter
        int row, column;
    };
    const std::uint8_t Up = keys::Up, Down = keys::Down, Left = keys::Left, Right = keys::Right,
                       Home = keys::Home, PgUp = keys::PgUp, PgDn = keys::PgDn, Enter = 13;
    // For example, "right on row 9 column 4" goes from (1,1) by PgDn to (9,1), by three Rights to
    // (9,4), and the fourth Right would reach the unused cell, so it ends on (1,1). "enter after
    // row 9 of column 4" goes (1,5), (1,4), (9,4) and then to the top of the next column, (1,5).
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
        // Enter is a plain character and the others are extended keys, so they go into the script
        // by different calls. The casts to void discard the results of both branches.
        for (std::uint8_t k : c.keys) k == Enter ? (void)t.Enter() : (void)t.Ext(k);
        ASSERT_TRUE(RunScreen(t, 'I')) << c.name;
        EXPECT_EQ(Highlight(t), std::make_pair(c.row, c.column)) << c.name;
        // The width must be that of the column arrived at, not of the one left: a move from column
        // 1 to column 5 has to shrink the highlight from 7 to 6.
        EXPECT_EQ(HighlightWidth(t, c.row, c.column), kCellWidth[c.column]) << c.name;
    }
}

// Left wraps to (1,5) and seven Downs lead to (8,5). Enter would step onto the unused cell and
// goes to (1,1), from a column 6 wide to one 7 wide.
TEST_F(SectionIGrid, EnterOnRow8OfColumn5LandsOnRow1Column1WithWidth7) {
    // Seven characters fill column 1 exactly, so a width left over from column 5 would show as a
    // missing last digit.
    s.p.report.ImprovementColumn1[1] = "1234567";
    s.Ext(keys::Left);
    for (int i = 0; i < 7; ++i) s.Ext(keys::Down);
    s.Enter();
    ASSERT_TRUE(RunScreen(s, 'I'));
    EXPECT_EQ(Highlight(s), std::make_pair(1, 1));
    EXPECT_EQ(s.At(6, 9, 7), "1234567");
    // "Hint 11" has 7 characters and starts at 40 - 3 = 37; its frame begins two columns earlier,
    // at 35, and is 11 long.
    EXPECT_EQ(s.At(16, 35, 11), "\xB6 Hint 11 \xC7");
    // A typed value of 7 characters fits; the eighth is refused.
    Scenario t;
    LoadDefinitions(t.p);
    t.Ext(keys::Left);
    for (int i = 0; i < 7; ++i) t.Ext(keys::Down);
    t.Enter().Type("ABCDEFGH");
    t.Ext(keys::End);
    ASSERT_TRUE(RunScreen(t, 'I'));
    // Seven stored characters prove that typing is limited by the new column. With column 5's
    // limit of 6 the text would end at "F" and two keys would be refused instead of one.
    EXPECT_EQ(t.p.report.ImprovementColumn1[1], "ABCDEFG");
    EXPECT_EQ(t.TonesOf(tone::CellTooLong), 1);
}

TEST_F(SectionIGrid, TypingReplacesTheCellAndEndStoresIt) {
    s.p.report.ImprovementColumn2[1] = "LONGVALUE";
    // The script ends without leaving the cell, so the checks below see it while it is still being
    // edited.
    s.Ext(keys::Right).Type("AB");
    ASSERT_TRUE(RunScreen(s, 'I'));
    // The first character blanks the cell, so nothing of the old value is left on the screen.
    EXPECT_EQ(s.At(6, 25, 9), "AB       ");
    EXPECT_EQ(s.Fg(6, 25), 15);
    // Column 31 lies behind the typed text but inside the cell's columns 25 to 33. The highlight
    // has to stay at full width while the text is short.
    EXPECT_EQ(s.Bg(6, 31), 4);

    Scenario t;
    LoadDefinitions(t.p);
    t.p.report.ImprovementColumn2[1] = "LONGVALUE";
    t.p.report.ImprovementColumn3[1] = "KEEP";
    // The second Right only passes onto column 3 and nothing is typed there. End must store the
    // new value of column 2 and leave the value of column 3 as it was.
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

// Backspace shortens only the text typed since the cell was entered; it never eats into the stored
// value. With "A1" stored, a first Backspace sounds a tone and changes nothing, while "X" and one
// Backspace leave the cell empty without a tone.
TEST_F(SectionIGrid, BackspaceWorksOnlyOnWhatWasTyped) {
    struct Case {
        const char* name;
        std::string typed;  // '\b' is Backspace
        std::string stored;
        int emptyTones;
    };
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
        // '\b' is character code 8, the same key as the Key::Char(8) pressed further down.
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
    // The cell starts in column 9 and one character is left, so the cursor is in column 10.
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 10);
}

// Eleven characters are more than any column holds. Each one past the width sounds once and is
// dropped, giving 4, 2, 2, 3 and 5 tones for columns 1 to 5.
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
        EXPECT_EQ(t.TonesOf(tone::CellTooLong), 11 - kCellWidth[column]) << column;
    }
}

// End and Esc do the same here: both store the grid, and with it the cuts made when the screen
// opened. A value too long for its column is shortened in the report even if the user never goes
// to it.
TEST_F(SectionIGrid, LongLoadedValuesAreCutOnOpeningAndStoredCutOnEndOrEsc) {
    for (const bool esc : {false, true}) {
        Scenario t;
        LoadDefinitions(t.p);
        t.p.report.ImprovementColumn1[3] = "123456789012";
        t.p.report.ImprovementColumn2[3] = "123456789012";
        t.p.report.ImprovementColumn5[9] = "LEFTOVER";
        esc ? (void)t.Esc() : (void)t.Ext(keys::End);
        ASSERT_TRUE(RunScreen(t, 'I'));
        // The sixteen columns from 9 to 24 are the seven of the cell and the gap up to column 2.
        // Were the value not cut, its eighth digit would stand in column 16.
        EXPECT_EQ(t.At(8, 9, 16), "1234567         ");
        EXPECT_EQ(t.p.report.ImprovementColumn1[3], "1234567");
        EXPECT_EQ(t.p.report.ImprovementColumn2[3], "123456789");
        EXPECT_EQ(t.p.report.ImprovementColumn5[9], "");
        ExpectSelectorOffers(t, 'J');
    }
}

// The opposite of End and Esc: nothing of the visit reaches the report. That covers typed text,
// also in cells already left, the cuts to the column widths and the emptied cell in row 9 of
// column 5.
TEST_F(SectionIGrid, F9AndF10LoseTheVisitsChanges) {
    for (const int f : {9, 10}) {
        Scenario t;
        LoadDefinitions(t.p);
        t.p.report.ImprovementColumn1[1] = "123456789012";
        t.p.report.ImprovementColumn5[9] = "LEFTOVER";
        t.p.report.ImprovementColumn2[2] = "OLD";
        // The path is (2,1), (2,2) where "NEW" is typed, (3,2) where "X" is typed, and back to
        // (1,1). Both edited cells have thus been left before the function key comes.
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

// A comma is taken as a semicolon and a colon as a vertical bar. The same replacement is checked
// on the text entries of the later screens.
TEST_F(SectionIGrid, TypedCommaAndColonCannotReachTheReport) {
    s.Type("A,B:C").Ext(keys::End);
    ASSERT_TRUE(RunScreen(s, 'I'));
    EXPECT_EQ(Cell(1, 1), "A;B|C");
}

// These keys come between the typed text and End. None may add a character, move the highlight or
// shorten the text, so the cell must hold exactly "AB".
TEST_F(SectionIGrid, KeysWithoutACharacterChangeNothing) {
    s.Type("AB");
    s.io.Press(Key::Char(9));
    s.Ext(keys::Del).Ext(keys::F2);
    s.io.Press(Key::Char(1));
    s.Ext(keys::End);
    ASSERT_TRUE(RunScreen(s, 'I'));
    EXPECT_EQ(Cell(1, 1), "AB");
}

// ---- Screen J --------------------------------------------------------------------------------

std::string& RoomCell(Scenario& s, int level, int column) {
    // Levels count from 0 for Bsmt to 3 for Lv 3, columns from 1 for Foyer to 12 for Area. The
    // returned reference serves both to load a cell before the run and to read it afterwards.
    return s.p.report.RoomGrid[static_cast<std::size_t>(level)][static_cast<std::size_t>(column)];
}

TEST(SectionJRooms, DrawsHeadingsLabelsAndStoredCells) {
    Scenario s;
    RoomCell(s, 0, 1) = "1";
    RoomCell(s, 3, 12) = "850";
    RoomCell(s, 2, 8) = "3";
    ASSERT_TRUE(RunScreen(s, 'J'));
    EXPECT_EQ(s.At(1, 1, 13), "J:  ROOM LIST");
    EXPECT_EQ(s.Fg(1, 1), 15);
    EXPECT_EQ(s.At(2, 1, 77),
              "Room  Foyer Liv   Din   Kit   Den   FamRm RecRm BdRm  Bath  Wash  Other Area ");
    EXPECT_EQ(s.Fg(2, 1), 10);
    EXPECT_EQ(s.At(3, 1, 4), "Bsmt");
    EXPECT_EQ(s.At(6, 1, 4), "Lv 3");
    EXPECT_EQ(s.Fg(5, 1), 10);
    EXPECT_EQ(s.At(8, 1, 46), "Use Cursor Keys And Press <END> When Complete.");
    EXPECT_EQ(s.Fg(8, 1), 14);
    // A level is drawn on row level + 3 and a column starts at 8 + 6 * (column - 1). Column 12 of
    // level 3 is therefore on row 6 at 74, and column 8 of level 2 on row 5 at 50.
    EXPECT_EQ(s.At(3, 8, 1), "1");
    EXPECT_EQ(s.At(6, 74, 3), "850");
    EXPECT_EQ(s.At(5, 50, 1), "3");
    EXPECT_EQ(s.Fg(6, 74), 7);
    // The block cursor waits on the first cell.
    const Console& con = s.p.ui.console;
    EXPECT_TRUE(con.CursorVisible());
    EXPECT_EQ(con.CursorRow(), 3);
    EXPECT_EQ(con.CursorColumn(), 8);
    EXPECT_EQ(con.CursorFirstLine(), 0);
    EXPECT_EQ(con.CursorLastLine(), 6);
}

// Moving past an edge comes back on the opposite side in the same row or column. Enter reads the
// grid like text: right along a level, then to Foyer of the next level, and from the last cell to
// the first.
TEST(SectionJRooms, MovesWrapAroundTheGrid) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> keys;  // scan codes, or 13 for Enter
        int level, column;
    };
    const std::uint8_t Enter = 13;
    const Case cases[] = {
        {"up on Bsmt", {keys::Up}, 3, 1},
        {"down on Lv 3", {keys::Up, keys::Down}, 0, 1},
        {"left on Foyer", {keys::Left}, 0, 12},
        {"right on Area", {keys::Left, keys::Right}, 0, 1},
        {"enter moves right", {Enter}, 0, 2},
        {"enter on Area goes to the next level", {keys::Left, Enter}, 1, 1},
        {"enter on Lv 3 Area", {keys::Up, keys::Left, Enter}, 0, 1},
    };
    for (const Case& c : cases) {
        Scenario t;
        for (std::uint8_t k : c.keys) k == Enter ? (void)t.Enter() : (void)t.Ext(k);
        // This screen has no red highlight to search for. A "Z" typed after the moves marks the
        // cell they ended on, and Esc stores it along with the rest.
        t.Type("Z").Esc();
        ASSERT_TRUE(RunScreen(t, 'J')) << c.name;
        EXPECT_EQ(RoomCell(t, c.level, c.column), "Z") << c.name;
        ExpectSelectorOffers(t, 'K');
    }
}

// The cell's value changes only when something is typed into it. Text typed and fully deleted
// counts as a change and leaves it empty, while a Backspace pressed first leaves the old value.
TEST(SectionJRooms, TypingReplacesBackspaceShortensPassingKeeps) {
    struct Case {
        const char* name;
        std::string typed;  // '\b' is Backspace
        std::string stored;
    };
    const Case cases[] = {
        {"passing through", "", "12"},
        {"typing replaces", "3", "3"},
        {"typed and deleted", "3\b", ""},
        {"backspace first", "\b", "12"},
        {"comma and colon", "a,b:c", "a;b|c"},
        {"long text", "a very long room text", "a very long room text"},
    };
    for (const Case& c : cases) {
        Scenario t;
        RoomCell(t, 1, 2) = "12";
        // From Bsmt, Foyer these two moves lead to level 1, column 2, the cell loaded above.
        t.Ext(keys::Down).Ext(keys::Right);
        for (char ch : c.typed) t.io.Press(Key::Char(static_cast<std::uint8_t>(ch)));
        // Enter moves on to column 3, and the three moves after it cross the tested cell and
        // return to it. Passing over it twice more must neither bring back the old value nor lose
        // the new one.
        t.Enter().Ext(keys::Left).Ext(keys::Up).Ext(keys::Down).Esc();
        ASSERT_TRUE(RunScreen(t, 'J')) << c.name;
        EXPECT_EQ(RoomCell(t, 1, 2), c.stored) << c.name;
    }
}

// Unlike the grid of screen I, the first typed character does not blank the cell. "ab" over "1234"
// shows "ab34", and Backspace puts a blank over the "b".
TEST(SectionJRooms, TypedCharactersOverwriteInLightCyanAndBackspaceRestsOnTheBlank) {
    Scenario s;
    RoomCell(s, 0, 1) = "1234";
    s.Type("ab").io.Press(Key::Char(8));
    ASSERT_TRUE(RunScreen(s, 'J'));
    // The old text beyond the typed one stays on the screen until it is next drawn.
    EXPECT_EQ(s.At(3, 8, 4), "a 34");
    EXPECT_EQ(s.Fg(3, 8), 11);
    // The cell starts in column 8 and one character is left, so the cursor rests in column 9, on
    // the blank.
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 9);
    // Backspace stores at once.
    EXPECT_EQ(RoomCell(s, 0, 1), "a");
}

TEST(SectionJRooms, BackspaceAsFirstKeyChangesNothingOnTheScreen) {
    Scenario s;
    Snapshots snaps(s);
    RoomCell(s, 0, 1) = "1234";
    s.io.Press(Key::Char(8));
    s.io.Press(Key::Char(8));
    ASSERT_TRUE(RunScreen(s, 'J'));
    // Two keys give three pictures: one at the wait before each key and one at the wait where the
    // script runs out.
    ASSERT_EQ(snaps.shots.size(), 3u);
    // The 4000 bytes are a whole text page of 80 by 25 places with a character and an attribute
    // each, so a changed colour would be noticed as well.
    EXPECT_EQ(0, std::memcmp(snaps.shots[0].Page(0), snaps.shots[2].Page(0), 4000));
    EXPECT_EQ(s.TonesOf(tone::EmptyBackspace), 0);
}

// The proposal adds up the numbers at the beginning of the four Area texts. A text that starts
// with no number counts 0, and what follows a number is ignored. A sum that is not negative gets a
// leading blank in the place of the sign.
TEST(SectionJRooms, EndProposesTheSumOfTheAreaColumn) {
    struct Case {
        std::vector<std::string> area;  // Bsmt, Lv 1, Lv 2, Lv 3
        std::string proposed;
    };
    // 450 and "300 sf" make 750, and "x" adds nothing. "1;200" counts only the 1 before the
    // semicolon. The last two show the limit of seven digits: 9999999 + 1 becomes 1E+07, and
    // 1234567 + 0.4 is shown without its fraction.
    const Case cases[] = {
        {{"450", "300 sf", "x", ""}, " 750"}, {{"", "", "", ""}, " 0"},
        {{"12.5", "", "", ""}, " 12.5"},      {{"1;200", "", "", ""}, " 1"},
        {{"-100", "50", "", ""}, "-50"},      {{"  600", "+1e2", "", ""}, " 700"},
        {{"9999999", "1", "", ""}, " 1E+07"}, {{"1234567", "0.4", "", ""}, " 1234567"},
    };
    for (const Case& c : cases) {
        Scenario t;
        for (int level = 0; level < 4; ++level)
            RoomCell(t, level, 12) = c.area[static_cast<std::size_t>(level)];
        // An older total must be replaced by the sum, even when the sum is 0.
        t.p.report.FinishedArea = "999";
        t.Ext(keys::End);
        ASSERT_TRUE(RunScreen(t, 'J'));
        EXPECT_EQ(t.p.report.FinishedArea, c.proposed) << c.area[0] << "|" << c.area[1];
    }
}

TEST(SectionJRooms, TypedAreaCountsIncludingTheOneBeingTyped) {
    Scenario s;
    // 1,200 typed into the basement's area is stored as 1;200 and counts 1; the area of Lv 1 is
    // still being typed when End comes.
    s.Ext(keys::Left).Type("1,200").Ext(keys::Down).Type("40").Ext(keys::End);
    ASSERT_TRUE(RunScreen(s, 'J'));
    EXPECT_EQ(RoomCell(s, 0, 12), "1;200");
    EXPECT_EQ(RoomCell(s, 1, 12), "40");
    // The sum is 1 + 40. The 40 is counted although its cell was never left before End.
    EXPECT_EQ(s.p.report.FinishedArea, " 41");
}

// End replaces the prompt on row 8 with the totals line. Rooms, bedrooms and baths have three
// places each and the area has six; shorter values are filled with blanks.
TEST(SectionJRooms, TotalsLineShowsItsFieldsCutAndFilled) {
    Scenario s;
    Report& r = s.p.report;
    r.FinishedRooms = "10.5";
    r.FinishedBedrooms = "3";
    r.FinishedBaths = "2.5";
    RoomCell(s, 1, 12) = "1500";
    s.Ext(keys::End);
    ASSERT_TRUE(RunScreen(s, 'J'));
    EXPECT_EQ(s.At(8, 1, 80), std::string("Finished area contains  ") + "10." + " Rooms,  " +
                                  "3  " + " Bedrooms, " + "2.5" + " Baths and " + " 1500 " +
                                  " SqFt." + "    ");
    EXPECT_EQ(s.Fg(8, 1), 7);
    // "10.5" is cut to "10." only on the screen; the report keeps the whole text.
    EXPECT_EQ(r.FinishedRooms, "10.5");
    // The first entry waits at column 25.
    EXPECT_EQ(s.p.ui.console.CursorRow(), 8);
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 25);
}

// Enter on an entry where nothing was typed keeps its value, so an area that is accepted keeps the
// leading blank of the proposal. A typed area replaces all of it and is stored without a blank.
TEST(SectionJRooms, TotalsEntriesReplaceOrKeepAndTheAreaStartsBehindItsBlank) {
    struct Case {
        const char* name;
        std::string rooms, bedrooms, baths, area;  // typed on the four entries
        std::string wantRooms, wantBedrooms, wantBaths, wantArea;
    };
    const Case cases[] = {
        {"all kept", "", "", "", "", "7", "3", "2", " 900"},
        {"all typed", "8", "4", "2,5", "1000", "8", "4", "2;5", "1000"},
        {"colon replaced", "", "", "1:1", "", "7", "3", "1|1", " 900"},
    };
    for (const Case& c : cases) {
        Scenario t;
        Report& r = t.p.report;
        r.FinishedRooms = "7";
        r.FinishedBedrooms = "3";
        r.FinishedBaths = "2";
        r.FinishedArea = "1111";  // typed on an earlier visit: the new sum replaces it
        RoomCell(t, 1, 12) = "900";
        t.Ext(keys::End);
        // Each Enter finishes one entry, and an empty text types nothing, which leaves that entry
        // on its old value.
        t.Type(c.rooms).Enter().Type(c.bedrooms).Enter().Type(c.baths).Enter();
        // The area entry starts over the digits, behind the proposal's leading blank.
        t.Type(c.area).Enter();
        ASSERT_TRUE(RunScreen(t, 'J')) << c.name;
        EXPECT_EQ(r.FinishedRooms, c.wantRooms) << c.name;
        EXPECT_EQ(r.FinishedBedrooms, c.wantBedrooms) << c.name;
        EXPECT_EQ(r.FinishedBaths, c.wantBaths) << c.name;
        EXPECT_EQ(r.FinishedArea, c.wantArea) << c.name;
        ExpectSelectorOffers(t, 'K');
    }
    Scenario t;
    RoomCell(t, 1, 12) = "9";
    // Three Enters pass rooms, bedrooms and baths, and the script ends while the area is still
    // being typed.
    t.Ext(keys::End).Enter().Enter().Enter().Type("12");
    ASSERT_TRUE(RunScreen(t, 'J'));
    // The area has columns 65 to 70. The proposal " 9" has its blank in 65, so typing starts over
    // the digit in 66 and the blank stays in front of "12".
    EXPECT_EQ(t.At(8, 65, 6), " 12   ");
    EXPECT_EQ(t.Fg(8, 66), 11);
}

// Esc stores the cell being typed, as End does, but computes no total: FinishedArea stays "1111"
// although the Area column now holds 600.
TEST(SectionJRooms, EscLeavesWithoutTheTotalsLine) {
    Scenario s;
    s.p.report.FinishedArea = "1111";
    RoomCell(s, 0, 12) = "500";
    s.Ext(keys::Left).Type("600").Esc();
    ASSERT_TRUE(RunScreen(s, 'J'));
    EXPECT_EQ(RoomCell(s, 0, 12), "600");
    EXPECT_EQ(s.p.report.FinishedArea, "1111");
    ExpectSelectorOffers(s, 'K');
}

// ---- Screens K and L ------------------------------------------------------------------------

TEST(SectionKFinish, DrawsLabelsValuesAndFillToColumn25) {
    // Element i is drawn on row i + 2, so FLOORS is on row 3 and FIREPLACE, element 9, on row 11.
    Scenario s;
    s.p.report.InteriorFinish[1] = "CARPET";
    s.p.report.InteriorFinish[9] = "0123456789";
    ASSERT_TRUE(RunScreen(s, 'K'));
    EXPECT_EQ(s.At(1, 1, 19), "K:  INTERIOR FINISH");
    EXPECT_EQ(s.Fg(1, 1), 15);
    // The label and its bar take 14 columns and the field has 11, from 15 to 25. Only ten
    // characters can be typed, so even a full value is followed by one fill character.
    EXPECT_EQ(s.At(3, 1, 26), "FLOORS       |CARPET_____ ");
    EXPECT_EQ(s.Fg(3, 1), 7);
    EXPECT_EQ(s.Fg(3, 15), 15);
    // "CARPET" ends in column 20. The fill after it is in the colour of the label, not of the
    // value.
    EXPECT_EQ(s.Fg(3, 21), 7);
    EXPECT_EQ(s.At(4, 1, 26), "WALLS        |___________ ");
    EXPECT_EQ(s.At(7, 1, 14), "BATH WAINSCOT|");
    EXPECT_EQ(s.At(11, 1, 26), "FIREPLACE    |0123456789_ ");
    // The editor waits on FLOORS, typing from column 15.
    EXPECT_EQ(s.p.ui.console.CursorRow(), 3);
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 15);
}

// A dot is the way to empty a field, since Enter alone keeps it. It is stored as "." at first and
// becomes an empty text only when the last field has been passed; leaving by Esc before that keeps
// the dot itself.
TEST(SectionKFinish, DotEmptiesOnlyWhenTheScreenIsCompleted) {
    struct Case {
        const char* name;
        bool completed;
        std::string walls;
    };
    for (const Case& c :
         {Case{"all nine passed", true, ""}, Case{"Esc on a later field", false, "."}}) {
        Scenario t;
        t.p.report.InteriorFinish[2] = "PLASTER";
        t.p.report.InteriorFinish[5] = "TILE";
        // Enter passes field 1, the dot goes into field 2 and "OAK" into field 3, so either branch
        // below starts on field 4.
        t.Enter().Type(".").Enter().Type("OAK").Enter();
        if (c.completed) {
            for (int i = 4; i <= 9; ++i) t.Enter();
        } else {
            // Enter passes field 4 and Esc is pressed on field 5, whose stored "TILE" must
            // survive.
            t.Enter().Esc();
        }
        ASSERT_TRUE(RunScreen(t, 'K')) << c.name;
        EXPECT_EQ(t.p.report.InteriorFinish[2], c.walls) << c.name;
        EXPECT_EQ(t.p.report.InteriorFinish[3], "OAK") << c.name;
        EXPECT_EQ(t.p.report.InteriorFinish[5], "TILE") << c.name;
        ExpectSelectorOffers(t, 'L');
    }
}

TEST(SectionKFinish, EnterKeepsAndTheEleventhCharacterIsRefused) {
    Scenario s;
    for (int i = 1; i <= 9; ++i)
        s.p.report.InteriorFinish[static_cast<std::size_t>(i)] = "V" + std::to_string(i);
    // Twelve keys are typed and ten fit. The "K" and the comma are refused with one tone each, and
    // the ten accepted characters stay.
    s.Type("ABCDEFGHIJK,").Enter();
    for (int i = 2; i <= 9; ++i) s.Enter();
    ASSERT_TRUE(RunScreen(s, 'K'));
    EXPECT_EQ(s.p.report.InteriorFinish[1], "ABCDEFGHIJ");
    EXPECT_EQ(s.TonesOf(tone::Refused), 2);
    for (int i = 2; i <= 9; ++i)
        EXPECT_EQ(s.p.report.InteriorFinish[static_cast<std::size_t>(i)], "V" + std::to_string(i));
}

// Row 7 shows the COOLING subheading where element 5 would be. The editor goes from element 4 to
// element 6, and whatever element 5 holds must come through unchanged.
TEST(SectionLHeating, SkipsElement5UnderTheCoolingSubheading) {
    for (const std::string five : {"", ".", "KEEP"}) {
        Scenario t;
        Report& r = t.p.report;
        r.HeatingCooling[5] = five;
        r.HeatingCooling[6] = "CENT";
        // Four fields are finished here, two typed and two kept. The script then runs out on the
        // next field that is asked, which has to be element 6.
        t.Type("FA").Enter().Type("GAS").Enter().Enter().Enter();
        ASSERT_TRUE(RunScreen(t, 'L'));
        EXPECT_EQ(t.At(1, 1, 11), "L:  HEATING");
        EXPECT_EQ(t.At(6, 1, 17), "ADEQUACY |______ ");
        EXPECT_EQ(t.At(7, 1, 12), "    COOLING ");
        EXPECT_EQ(t.Fg(7, 5), 15);
        EXPECT_EQ(t.At(8, 1, 17), "CENTRAL  |CENT__ ");
        EXPECT_EQ(t.At(11, 1, 10), "ADEQUACY |");
        // After ADEQUACY the editor waits on CENTRAL, row 8, column 11.
        EXPECT_EQ(t.p.ui.console.CursorRow(), 8);
        EXPECT_EQ(t.p.ui.console.CursorColumn(), 11);
        EXPECT_EQ(r.HeatingCooling[1], "FA");
        EXPECT_EQ(r.HeatingCooling[2], "GAS");
    }
    for (const std::string five : {"", ".", "KEEP"}) {
        Scenario t;
        Report& r = t.p.report;
        r.HeatingCooling[5] = five;
        r.HeatingCooling[7] = "FAN";
        // Four Enters pass elements 1 to 4; the dots go into 6 and 7, "ABCDEF" into 8, and the
        // last Enter passes 9. If element 5 were asked too, the texts would land one field early.
        t.Enter()
            .Enter()
            .Enter()
            .Enter()
            .Type(".")
            .Enter()
            .Type(".")
            .Enter()
            .Type("ABCDEF")
            .Enter()
            .Enter();
        ASSERT_TRUE(RunScreen(t, 'L'));
        // Even a stored "." must remain: the emptying of dots at the end of the screen leaves out
        // element 5.
        EXPECT_EQ(r.HeatingCooling[5], five);
        EXPECT_EQ(r.HeatingCooling[6], "");
        EXPECT_EQ(r.HeatingCooling[7], "");
        // These fields take five characters, so the "F" is refused with a single tone.
        EXPECT_EQ(r.HeatingCooling[8], "ABCDE");
        EXPECT_EQ(t.TonesOf(tone::Refused), 1);
        ExpectSelectorOffers(t, 'M');
    }
}

// ---- Screens M, N and O ----------------------------------------------------------------------

TEST(SectionsMNOCodes, DrawTheirListsWithTheLegend) {
    struct Case {
        char letter;
        std::string title;
        int items;
        std::string first, last;
    };
    for (const Case& c : {Case{'M', "M:  KITCHEN EQUIPMENT ", 9, "REFRIGERATOR", "INTERCOM"},
                          Case{'N', "N:  ATTIC", 7, "NONE", "FINISHED"},
                          Case{'O', "O:  CARPORT DATA", 12, "GARAGE", "BASEMENT ENTRY"}}) {
        Scenario t;
        ASSERT_TRUE(RunScreen(t, c.letter));
        EXPECT_EQ(t.At(1, 1, static_cast<int>(c.title.size()) + 1), c.title + " ") << c.letter;
        EXPECT_EQ(t.At(2, 2, 4 + static_cast<int>(c.first.size())), " 0 |" + c.first) << c.letter;
        EXPECT_EQ(t.At(c.items + 1, 6, static_cast<int>(c.last.size())), c.last) << c.letter;
        EXPECT_EQ(t.At(c.items + 2, 2, 4), "    ") << c.letter;
        for (int row = 2; row <= c.items + 1; ++row) EXPECT_EQ(t.At(row, 30, 11), "1=Yes  2=No");
        // The blinking pointer on the first item.
        EXPECT_EQ(t.At(2, 1, 1), "\x10");
        // 22 is colour 6 plus 16 for blinking.
        EXPECT_EQ(t.Fg(2, 1), 22);
    }
}

// A digit that is accepted moves on to the next item without Enter, so a run of digits answers a
// run of items. An ignored key leaves the pointer where it is.
TEST(SectionsMNOCodes, KeysRecordYesNoAndEnterOrDownKeep) {
    Scenario s;
    Report& r = s.p.report;
    r.KitchenCode[2] = 1;
    r.KitchenCode[3] = 2;
    r.KitchenCode[4] = 1;
    // 1 = Yes; Enter keeps 1; Down keeps 2; 2 = No over 1; "=" is code 3; 3, 9 and x are ignored
    // on item 6, which Enter then keeps at 0; Up goes back to item 6 and 2 answers it.
    s.Type("1").Enter().Ext(keys::Down).Type("2=").Type("39x").Enter().Ext(keys::Up).Type("2");
    // The "2" for item 6 moved the pointer on to item 7, so three Enters take items 7, 8 and 9 and
    // end the screen.
    s.Enter().Enter().Enter();
    ASSERT_TRUE(RunScreen(s, 'M'));
    // Element 0 is a filler so that the index equals the item number. Items 7 to 9 were only
    // passed and keep 0.
    const float want[] = {0, 1, 1, 2, 2, 3, 2, 0, 0, 0};
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(r.KitchenCode[static_cast<std::size_t>(i)], want[i]) << i;
    ExpectSelectorOffers(s, 'N');

    Scenario t;
    t.p.report.AtticCode[8] = 1;  // beyond the seven items
    t.Type("1212121");
    ASSERT_TRUE(RunScreen(t, 'N'));
    // Seven digits answer the seven items and end the screen. The last value is that of element 8,
    // which must keep its 1 because the list does not reach it.
    const float attic[] = {0, 1, 2, 1, 2, 1, 2, 1, 1};
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(t.p.report.AtticCode[static_cast<std::size_t>(i)], attic[i]) << i;
    ExpectSelectorOffers(t, 'O');
}

// Codes are stored as they are chosen, so Esc takes nothing back. It is pressed on item 3, which
// keeps its old code.
TEST(SectionsMNOCodes, EscKeepsTheCodesChosenBefore) {
    Scenario s;
    s.p.report.AtticCode[3] = 1;
    s.Type("22").Esc();
    ASSERT_TRUE(RunScreen(s, 'N'));
    EXPECT_EQ(s.p.report.AtticCode[1], 2);
    EXPECT_EQ(s.p.report.AtticCode[2], 2);
    EXPECT_EQ(s.p.report.AtticCode[3], 1);
    ExpectSelectorOffers(s, 'O');
}

// A line that is empty or blank keeps the count. Other text is read as a number, taking the digits
// it starts with: "2 cars" gives 2, and "two" gives 0 and so overwrites the old 5.
TEST(SectionOCars, CarCountAndCondition) {
    struct Case {
        const char* name;
        std::string count;  // typed at the car entry
        float want;
    };
    const Case cases[] = {
        {"a number", "3", 3},           {"a word", "two", 0},
        {"empty keeps", "", 5},         {"a number with a word", "2 cars", 2},
        {"blanks only keep", "   ", 5},
    };
    for (const Case& c : cases) {
        Scenario t;
        Report& r = t.p.report;
        r.CarCount = 5;
        r.CarStorageCondition = "GOOD";
        // The twelve digits answer the twelve items without Enter, and the car entry follows
        // directly. The last digit is a 2, which is checked in element 12 below.
        t.Type("121212121212").Type(c.count).Enter();
        ASSERT_TRUE(RunScreen(t, 'O')) << c.name;
        EXPECT_EQ(r.CarCount, c.want) << c.name;
        EXPECT_EQ(r.CarStorageCode[12], 2) << c.name;
    }
}

TEST(SectionOCars, EntriesSitBehindTheirTexts) {
    Scenario s;
    s.p.report.CarStorageCondition = "GOOD";
    s.Type(std::string(12, '1'));
    ASSERT_TRUE(RunScreen(s, 'O'));
    // The text has 16 columns and the number " 0 " has 3, so the "? " is in columns 20 and 21 and
    // typing starts in 22.
    EXPECT_EQ(s.At(15, 1, 21), std::string("No. Cars        ") + " 0 " + "? ");
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 22);

    Scenario t;
    t.p.report.CarStorageCondition = "GOOD";
    t.Type(std::string(12, '1')).Type("2").Enter();
    ASSERT_TRUE(RunScreen(t, 'O'));
    EXPECT_EQ(t.At(16, 1, 11), "Condition? ");
    // The old condition is shown from column 30, to the right of the entry, and not inside it.
    EXPECT_EQ(t.At(16, 30, 4), "GOOD");
    EXPECT_EQ(t.p.ui.console.CursorRow(), 16);
    EXPECT_EQ(t.p.ui.console.CursorColumn(), 12);

    // Quotes around the text are removed and do not count as part of it. The comma inside them
    // does not end the text; it is stored as a semicolon.
    for (const auto& [typed, want] : {std::pair<std::string, std::string>{"", "GOOD"},
                                      {"FAIR", "FAIR"},
                                      {"\"POOR, OLD\"", "POOR; OLD"}}) {
        Scenario u;
        u.p.report.CarStorageCondition = "GOOD";
        u.Type(std::string(12, '1')).Enter().Type(typed).Enter();
        ASSERT_TRUE(RunScreen(u, 'O'));
        EXPECT_EQ(u.p.report.CarStorageCondition, want) << typed;
        ExpectSelectorOffers(u, 'P');
    }
}

// Once taken, the car count and the condition stand alone on their rows: no "? ", nothing of
// the typed line, nothing of a longer old condition.
TEST(SectionOCars, RowsShowWhatIsStoredOnceTaken) {
    Scenario s;
    s.p.report.CarCount = 12;
    s.p.report.CarStorageCondition = "EXCELLENT";
    s.Type(std::string(12, '1')).Type("3").Enter().Type("FAIR").Enter();
    ASSERT_TRUE(RunScreen(s, 'O'));
    EXPECT_EQ(s.p.report.CarCount, 3.0f);
    EXPECT_EQ(s.p.report.CarStorageCondition, "FAIR");
    EXPECT_EQ(s.At(15, 1, 30), "No. Cars         3 " + std::string(11, ' '));
    // "EXCELLENT" covered columns 30 to 38. The seven blanks after "FAIR" show that its last five
    // letters were erased.
    EXPECT_EQ(s.At(16, 1, 40), "Condition" + std::string(20, ' ') + "FAIR" + std::string(7, ' '));
}

// ---- Screen P --------------------------------------------------------------------------------

TEST(SectionPRating, DrawsTheQualitiesAndTheLegend) {
    Scenario s;
    // Rating i is drawn on row i + 1, so the 4 must appear on row 4 in front of the third quality.
    s.p.report.PropertyRating[3] = 4;
    ASSERT_TRUE(RunScreen(s, 'P'));
    EXPECT_EQ(s.At(1, 1, 19), "P:  PROPERTY RATING");
    EXPECT_EQ(s.At(16, 1, 40), "   1=Good   2=Average   3=Fair   4=Poor ");
    EXPECT_EQ(s.At(2, 2, 24), " 0  CONSTRUCTION QUALITY");
    EXPECT_EQ(s.At(4, 2, 24), " 4  ROOM SIZE AND LAYOUT");
    EXPECT_EQ(s.At(10, 6, 14), "COMPATIBLILITY");
    EXPECT_EQ(s.At(11, 6, 13), "MARKET APPEAL");
}

TEST(SectionPRating, RatingsTakeOneToFourOnly) {
    Scenario s;
    Report& r = s.p.report;
    r.PropertyRating[2] = 3;
    // By item: "1" answers 1, Enter keeps the 3 of item 2, "5" is ignored and "4" answers item 3,
    // "23" answers 4 and 5, "0" is ignored and Enter keeps item 6 at 0, and "1234" answers 7 to
    // 10.
    s.Type("1").Enter().Type("5").Type("4").Type("23").Type("0").Enter().Type("1234");
    ASSERT_TRUE(RunScreen(s, 'P'));
    const float want[] = {0, 1, 3, 4, 2, 3, 0, 1, 2, 3, 4};
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(r.PropertyRating[static_cast<std::size_t>(i)], want[i]) << i;
    // The lives are asked next, on rows 16 and 18.
    EXPECT_EQ(s.At(16, 1, 23), "REMAINING ECONOMIC LIFE");
    EXPECT_EQ(s.At(16, 40, 2), "? ");
    // Row 16 held the legend while the ratings were asked; the first life now takes its place, and
    // row 15 above it stays empty.
    EXPECT_EQ(s.Row(15), std::string(80, ' '));
}

// The two lives are elements 11 and 12 of the ratings. Any entry that reads as zero keeps the old
// value, so a life once set cannot be put back to 0 here, while a negative number is accepted.
TEST(SectionPRating, LivesKeepTheirValueOnZero) {
    struct Case {
        const char* name;
        std::string typed;
        float want;
    };
    const Case cases[] = {
        {"zero keeps", "0", 30},
        {"empty keeps", "", 30},
        {"zero point zero keeps", "0.0", 30},
        {"a number", "45", 45},
        {"a negative number", "-5", -5},
    };
    for (const Case& c : cases) {
        Scenario t;
        Report& r = t.p.report;
        r.PropertyRating[11] = 30;
        r.PropertyRating[12] = 30;
        // Ten digits finish the ratings; the same text is then entered for both lives, since both
        // must follow the same rule.
        t.Type(std::string(10, '2')).Type(c.typed).Enter().Type(c.typed).Enter();
        ASSERT_TRUE(RunScreen(t, 'P')) << c.name;
        EXPECT_EQ(r.PropertyRating[11], c.want) << c.name;
        EXPECT_EQ(r.PropertyRating[12], c.want) << c.name;
        ExpectSelectorOffers(t, 'Q');
    }
    Scenario t;
    t.p.report.PropertyRating[11] = 30;
    t.p.report.PropertyRating[12] = 55;
    t.Type(std::string(10, '2')).Enter();
    ASSERT_TRUE(RunScreen(t, 'P'));
    EXPECT_EQ(t.At(18, 1, 23), "REMAINING PHYSICAL LIFE");
    // While a life is being asked, its old value stands at column 30 and the "? " at column 40.
    // The row of the life already taken shows its value without the question.
    EXPECT_EQ(t.At(18, 30, 12), " 55       ? ");
    EXPECT_EQ(t.At(16, 30, 4), " 30 ");
}

// Ratings chosen before Esc stay stored. The lives are not asked at all, and the next section is
// offered as after a normal end.
TEST(SectionPRating, EscDuringTheRatingsLeavesTheLivesAlone) {
    Scenario s;
    s.p.report.PropertyRating[11] = 30;
    s.Type("12").Esc();
    ASSERT_TRUE(RunScreen(s, 'P'));
    EXPECT_EQ(s.p.report.PropertyRating[1], 1);
    EXPECT_EQ(s.p.report.PropertyRating[2], 2);
    EXPECT_EQ(s.p.report.PropertyRating[11], 30);
    EXPECT_EQ(s.p.CurrentSection, SectionNumber('Q'));
}

// ---- Screen Q --------------------------------------------------------------------------------

TEST(SectionQComments, DrawsThreeGroupsWithTheirFills) {
    Scenario s;
    s.p.report.GeneralComment[1] = "POOL";
    s.p.report.GeneralComment[8] = "STABLE";
    ASSERT_TRUE(RunScreen(s, 'Q'));
    EXPECT_EQ(s.At(1, 1, 11), "Q: COMMENTS");
    EXPECT_EQ(s.At(2, 1, 20), "Additional Features:");
    EXPECT_EQ(s.Fg(2, 1), 15);
    EXPECT_EQ(s.At(7, 1, 21), "Depreciation Comments");
    EXPECT_EQ(s.At(14, 1, 74),
              "General Market Conditions and Comments Regarding Discounts, Buydowns, Etc.");
    EXPECT_EQ(s.Fg(14, 1), 15);
    EXPECT_EQ(s.At(3, 1, 67), "POOL" + std::string(62, '_') + " ");
    EXPECT_EQ(s.At(4, 1, 79), std::string(78, '_') + " ");
    EXPECT_EQ(s.At(8, 1, 33), std::string(32, '_') + " ");
    EXPECT_EQ(s.At(15, 1, 13), "STABLE______ ");
    EXPECT_EQ(s.At(18, 1, 79), std::string(78, '_') + " ");
    for (int row : {6, 12, 13, 19}) EXPECT_EQ(s.Row(row), std::string(80, ' ')) << row;
    EXPECT_EQ(s.p.ui.console.CursorRow(), 3);
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 1);
}

TEST(SectionQComments, EachLineTakesAtMostItsWidth) {
    struct Case {
        int line;
        int width;
    };
    // These cases cover each width, including the first line of every group, which is shorter than
    // the others where its row is.
    for (const Case& c :
         {Case{1, 65}, Case{2, 77}, Case{4, 31}, Case{5, 77}, Case{8, 11}, Case{11, 77}}) {
        Scenario t;
        for (int i = 1; i < c.line; ++i) t.Enter();
        // Two characters more than the width are typed, so two must be refused and the text must
        // end exactly at the width.
        t.Type(std::string(static_cast<std::size_t>(c.width + 2), 'w')).Enter();
        ASSERT_TRUE(RunScreen(t, 'Q')) << c.line;
        EXPECT_EQ(t.p.report.GeneralComment[static_cast<std::size_t>(c.line)],
                  std::string(static_cast<std::size_t>(c.width), 'w'))
            << c.line;
        EXPECT_EQ(t.TonesOf(tone::Refused), 2) << c.line;
    }
}

TEST(SectionQComments, EnterKeepsABlankReplacesAndCommasBecomeSemicolons) {
    Scenario s;
    auto& g = s.p.report.GeneralComment;
    // Fourteen elements are filled although the screen asks eleven; the last three must come
    // through untouched.
    for (int i = 1; i <= 14; ++i) g[static_cast<std::size_t>(i)] = "line " + std::to_string(i);
    // A single blank counts as typed text and replaces the line, whereas Enter without typing
    // keeps it.
    s.Enter().Type(" ").Enter().Type("a,b:c").Enter();
    for (int i = 4; i <= 11; ++i) s.Enter();
    ASSERT_TRUE(RunScreen(s, 'Q'));
    EXPECT_EQ(g[1], "line 1");
    EXPECT_EQ(g[2], " ");
    EXPECT_EQ(g[3], "a;b|c");
    for (int i = 4; i <= 14; ++i)
        EXPECT_EQ(g[static_cast<std::size_t>(i)], "line " + std::to_string(i));
    ExpectSelectorOffers(s, 'R');
}

// ---- Screen R --------------------------------------------------------------------------------

Scenario& PassCostComments(Scenario& s) {
    // Takes the fourteen comment lines unchanged and leaves the script at the FHA/VA question. The
    // scenario is returned so that the answer can be chained on.
    for (int i = 1; i <= 14; ++i) s.Enter();
    return s;
}

TEST(SectionRCostComments, DrawsFourteenLinesAndTheQuestion) {
    Scenario s;
    s.p.report.CostComment[1] = "1800 SF AT $55";
    s.p.report.CostComment[14] = std::string(40, 'x');
    PassCostComments(s);
    ASSERT_TRUE(RunScreen(s, 'R'));
    EXPECT_EQ(s.At(1, 1, 43), "R:  MEASUREMENTS AND COST APPROACH COMMENTS");
    EXPECT_EQ(s.At(2, 1, 42), "1800 SF AT $55" + std::string(27, '_') + " ");
    EXPECT_EQ(s.At(3, 1, 42), std::string(41, '_') + " ");
    EXPECT_EQ(s.At(15, 1, 42), std::string(40, 'x') + "_ ");
    EXPECT_EQ(s.At(17, 1, 25), "REQUIRED ONLY FOR FHA/VA ");
    // In a new report the question shows Y at column 49, the entry's "? " after it.
    EXPECT_EQ(s.At(18, 1, 51), "Does Property Conform to FHA/VA standards (Y/N) Y? ");
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 52);
}

TEST(SectionRCostComments, CommentLinesTakeFortyCharacters) {
    Scenario s;
    auto& c = s.p.report.CostComment;
    c[2] = "KEEP";
    // Lies beyond the fourteen lines of the screen and must not be changed by it.
    c[16] = "EXTRA";
    s.Type(std::string(41, 'a')).Enter().Enter().Type("x:y").Enter();
    ASSERT_TRUE(RunScreen(s, 'R'));
    EXPECT_EQ(c[1], std::string(40, 'a'));
    EXPECT_EQ(c[2], "KEEP");
    EXPECT_EQ(c[3], "x|y");
    EXPECT_EQ(c[16], "EXTRA");
    EXPECT_EQ(s.TonesOf(tone::Refused), 1);
}

// Only the first character that is not a blank counts, in either case: N stores "2" and anything
// else stores "1". An empty answer takes the one shown, which is Y in a new report.
TEST(SectionRCostComments, AnswersBeginningWithNMeanDoesNotConform) {
    struct Case {
        std::string answer;
        std::string conforms;
    };
    const Case cases[] = {
        {"no", "2"},  {"No", "2"},    {"n", "2"}, {"N", "2"}, {"  N ", "2"}, {"nonsense", "2"},
        {"yes", "1"}, {"maybe", "1"}, {"y", "1"}, {"Y", "1"}, {"0", "1"},    {"", "1"},
    };
    for (const Case& c : cases) {
        Scenario t;
        Report& r = t.p.report;
        r.FhaVaExplanation1 = "OLD ONE";
        r.FhaVaExplanation2 = "OLD TWO";
        PassCostComments(t).Type(c.answer).Enter();
        // An answer of N is followed by the two explanation entries. Without these Enters the
        // script would run out there, before the answer is stored.
        if (c.conforms == "2") t.Enter().Enter();
        ASSERT_TRUE(RunScreen(t, 'R')) << c.answer;
        EXPECT_EQ(r.FhaVaConforms, c.conforms) << c.answer;
        // Does not conform keeps the explanations (Enter on both); conforms empties them.
        const bool kept = c.conforms == "2";
        EXPECT_EQ(r.FhaVaExplanation1, kept ? "OLD ONE" : "") << c.answer;
        EXPECT_EQ(r.FhaVaExplanation2, kept ? "OLD TWO" : "") << c.answer;
        ExpectSelectorOffers(t, 'S');
        // The rows of the question's explanations must be blank again when the selector comes up,
        // whichever way was taken.
        for (int row = 19; row <= 22; ++row)
            EXPECT_EQ(t.Row(row).substr(0, 79), std::string(79, ' ')) << row;
    }
}

TEST(SectionRCostComments, ExplanationLinesAreAskedUnderTheQuestion) {
    Scenario s;
    Report& r = s.p.report;
    r.FhaVaExplanation1 = "TOO SMALL";
    PassCostComments(s).Type("N").Enter();
    ASSERT_TRUE(RunScreen(s, 'R'));
    EXPECT_EQ(s.At(19, 1, 9), "Explain  ");
    // The "? " has columns 1 and 2 and the text starts in column 3. The nine characters are filled
    // up to column 32.
    EXPECT_EQ(s.At(20, 1, 34), "? TOO SMALL" + std::string(21, '_') + "  ");
    EXPECT_EQ(s.Fg(20, 1), 3);
    EXPECT_EQ(s.At(21, 1, 33), std::string(32, '_') + " ");
    EXPECT_EQ(s.p.ui.console.CursorRow(), 20);
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 3);

    Scenario t;
    Report& tr = t.p.report;
    tr.FhaVaExplanation1 = "TOO SMALL";
    tr.FhaVaExplanation2 = "NO HEAT";
    // As with the condition on screen O, the quotes are dropped and the comma inside them becomes
    // a semicolon.
    PassCostComments(t).Type("no").Enter().Type("ONE BATH").Enter().Type("\"roof, old\"").Enter();
    ASSERT_TRUE(RunScreen(t, 'R'));
    EXPECT_EQ(tr.FhaVaConforms, "2");
    EXPECT_EQ(tr.FhaVaExplanation1, "ONE BATH");
    EXPECT_EQ(tr.FhaVaExplanation2, "roof; old");
}

// The question shows the answer taken in place of the old one beside the typed line.
TEST(SectionRCostComments, TheQuestionShowsTheAnswerTaken) {
    Scenario s;
    // A long answer, to show that the whole typed line disappears from the row and only its first
    // letter is kept as the answer.
    PassCostComments(s).Type("no not at all").Enter();
    ASSERT_TRUE(RunScreen(s, 'R'));
    EXPECT_EQ(s.p.report.FhaVaConforms, "");  // not yet: the explanations are being asked
    EXPECT_EQ(s.Row(18),
              "Does Property Conform to FHA/VA standards (Y/N) N" + std::string(31, ' '));
}

TEST(SectionRCostComments, AStoredNoShowsNAndEnterKeepsIt) {
    Scenario s;
    s.p.report.FhaVaConforms = "2";
    // Enter at the question takes the shown answer, here N, and so leads to the explanations as a
    // typed N would.
    PassCostComments(s).Enter();
    ASSERT_TRUE(RunScreen(s, 'R'));
    EXPECT_EQ(s.At(18, 49, 1), "N");
    // The explanation entries are offered again.
    EXPECT_EQ(s.At(19, 1, 7), "Explain");
    EXPECT_EQ(s.p.ui.console.CursorRow(), 20);

    Scenario t;
    t.p.report.FhaVaConforms = "2";
    t.p.report.FhaVaExplanation1 = "KEEP";
    // One Enter keeps the N and the other two keep the explanations, which completes the screen.
    PassCostComments(t).Enter().Enter().Enter();
    ASSERT_TRUE(RunScreen(t, 'R'));
    EXPECT_EQ(t.p.report.FhaVaConforms, "2");
    EXPECT_EQ(t.p.report.FhaVaExplanation1, "KEEP");
    // Answering Y on a later visit empties them.
    Scenario u;
    u.p.report.FhaVaConforms = "2";
    u.p.report.FhaVaExplanation1 = "KEEP";
    // With Y no explanations are asked, so this single Enter finishes the screen.
    PassCostComments(u).Type("Y").Enter();
    ASSERT_TRUE(RunScreen(u, 'R'));
    EXPECT_EQ(u.p.report.FhaVaConforms, "1");
    EXPECT_EQ(u.p.report.FhaVaExplanation1, "");
}

// Esc and F10 behave alike here: lines finished with Enter stay stored, the line being typed is
// dropped, and neither the answer nor its explanations are touched.
TEST(SectionRCostComments, LeavingDuringTheCommentsSkipsTheQuestion) {
    for (const bool f10 : {false, true}) {
        Scenario t;
        Report& r = t.p.report;
        r.FhaVaConforms = "2";
        r.FhaVaExplanation1 = "KEEP";
        t.Type("FIRST").Enter().Type("SECOND");
        f10 ? (void)t.F(10) : (void)t.Esc();
        ASSERT_TRUE(RunScreen(t, 'R'));
        EXPECT_EQ(r.CostComment[1], "FIRST");
        EXPECT_EQ(r.CostComment[2], "");
        EXPECT_EQ(r.FhaVaConforms, "2");
        EXPECT_EQ(r.FhaVaExplanation1, "KEEP");
    }
}

}  // namespace

// ---- Stored texts and numbers longer than their places ----------------------------------------

// A text from a report file written elsewhere may be longer than its field: every screen shows it
// cut to the field, as A does, and keeps it whole until the user types another.
TEST(LongStoredValues, TextsAreShownCutToTheirFieldsAndKept) {
    // 88 characters, more than a whole screen row, so a text that is not cut would run on into the
    // next row.
    const std::string longText =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    struct Case {
        char letter;
        std::string* stored;
        std::string keys;  // up to the screen's wait that is looked at
        int row;
        std::string shown;  // the row from column 1, up to column 80
    };
    // Named scenarios and not one per loop pass, because the cases hold pointers into their
    // reports. They must stay alive as long as the table.
    Scenario k, l, q, r, o;
    const Case cases[] = {
        {'K', &k.p.report.InteriorFinish[1], "", 3, "FLOORS       |ABCDEFGHIJ_"},
        {'L', &l.p.report.HeatingCooling[1], "", 3, "TYPE     |ABCDE_"},
        {'Q', &q.p.report.GeneralComment[1], "", 3, longText.substr(0, 65) + "_"},
        {'R', &r.p.report.CostComment[1], "", 2, longText.substr(0, 40) + "_"},
        {'O', &o.p.report.CarStorageCondition, std::string(12, '1') + "\r", 16,
         "Condition? " + std::string(18, ' ') + longText.substr(0, 50)},
    };
    // In the same order as the cases, since both arrays are read with the same index.
    Scenario* scenarios[] = {&k, &l, &q, &r, &o};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Scenario& s = *scenarios[i];
        *c.stored = longText;
        // For O the keys answer the twelve items and pass the car count, so that the condition is
        // being asked. The other screens show their field at the first wait.
        s.Type(c.keys);
        ASSERT_TRUE(RunScreen(s, c.letter)) << c.letter;
        std::string row = s.Row(c.row);
        // Removes trailing blanks so that the expected texts need none. On a row of blanks only,
        // the search gives npos, npos + 1 is 0, and the whole row is erased.
        row.erase(row.find_last_not_of(' ') + 1);
        EXPECT_EQ(row, c.shown) << c.letter;
        EXPECT_EQ(*c.stored, longText) << c.letter;
        // The long text ends in "UVWXYZ", so finding that piece on another row would mean that the
        // uncut tail had spilled over.
        for (int next = 1; next <= 24; ++next)
            if (next != c.row) EXPECT_EQ(s.Row(next).find("UVWXYZ"), std::string::npos) << next;
    }
}

// A rating from a file that is no code: it fills its three places with "*" and neither runs over
// the quality's label nor is cut into another number. The lives' rows are blanked before they
// are written over the legend, and drawn again once taken.
TEST(SectionPRating, AWideRatingAndTheLivesStayInTheirPlaces) {
    Scenario s;
    Report& r = s.p.report;
    r.PropertyRating[1] = 123456;
    r.PropertyRating[11] = 30;
    r.PropertyRating[12] = 40;
    // Ten Enters keep all ratings, including the one that is no code. "25" then answers the first
    // life, and the script ends at the second.
    for (int i = 0; i < 10; ++i) s.Enter();
    s.Type("25").Enter();
    ASSERT_TRUE(RunScreen(s, 'P'));
    EXPECT_EQ(r.PropertyRating[1], 123456.0f);
    EXPECT_EQ(r.PropertyRating[11], 25.0f);
    EXPECT_EQ(s.At(2, 1, 25), " *** CONSTRUCTION QUALITY");
    // The row is the caption, the value from column 30 and blanks to column 80; neither the legend
    // nor the "? " with the typed number may be left.
    EXPECT_EQ(s.Row(16),
              "REMAINING ECONOMIC LIFE" + std::string(6, ' ') + " 25 " + std::string(47, ' '));
    EXPECT_EQ(s.At(18, 1, 41), "REMAINING PHYSICAL LIFE" + std::string(6, ' ') + " 40 " +
                                   std::string(6, ' ') + "? ");
}

// Codes from a file that are not one digit keep the bar of a coded list in column 5.
TEST(SectionsMNOCodes, AWideCodeKeepsTheBarInItsColumn) {
    Scenario s;
    // The code has three places before the bar, with the sign in the first and a blank at the end.
    // 12 would need four and is shown as "***", while -1 just fits as "-1 ".
    s.p.report.KitchenCode[1] = 12;
    s.p.report.KitchenCode[2] = -1;
    // Moves the pointer to row 3, which is why row 2 can be read from column 1 and row 3 only from
    // column 2.
    s.Enter();
    ASSERT_TRUE(RunScreen(s, 'M'));
    EXPECT_EQ(s.At(2, 1, 17), " ***|REFRIGERATOR");
    EXPECT_EQ(s.At(3, 2, 14), "-1 |RANGE/OVEN");  // the pointer waits in column 1
    EXPECT_EQ(s.p.report.KitchenCode[1], 12.0f);
}

// What is typed into a room cell may run over the cells to its right; once the cursor leaves
// the cell, its level is drawn again from the stored texts, each cut to its cell.
TEST(SectionJRooms, ALongCellIsDrawnCutOnceLeftAndItsNeighboursComeBack) {
    Scenario s;
    RoomCell(s, 0, 2) = "1";
    RoomCell(s, 0, 3) = "1";
    RoomCell(s, 1, 1) = "Entry hall";
    // Thirteen characters from column 8 reach column 20 and so cover the starts of the next two
    // cells, at 14 and 20. Down then leaves the cell and has its level drawn again.
    s.Type("Entrance hall").Ext(keys::Down);
    s.Type("A").Ext(keys::Right);
    // Typing at the Area cell runs to the end of the row, never onto the next one.
    s.Ext(keys::Left).Ext(keys::Left).Type(std::string(20, 'x'));
    ASSERT_TRUE(RunScreen(s, 'J'));
    EXPECT_EQ(RoomCell(s, 0, 1), "Entrance hall");
    EXPECT_EQ(RoomCell(s, 1, 1), "A");
    // Each cell shows five characters and a blank, so "Entrance hall" appears as "Entra" and both
    // covered neighbours are back. The report still has the full text.
    EXPECT_EQ(s.At(3, 8, 14), "Entra 1     1 ");
    EXPECT_EQ(s.At(4, 8, 6), "A     ");
    EXPECT_EQ(s.At(4, 74, 7), std::string(7, 'x'));
    EXPECT_EQ(s.At(5, 74, 7), std::string(7, ' '));
    // The cursor must stay on the row being typed, even though the text has reached the right
    // edge.
    EXPECT_EQ(s.p.ui.console.CursorRow(), 4);
}

}  // namespace vedo::test
