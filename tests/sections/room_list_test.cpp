// Screen J, the room list, on the headless backend, entered directly as the section selector
// leaves it.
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

// ---- Screen J --------------------------------------------------------------------------------

std::string& RoomCell(Scenario& s, int level, int column) {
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
        t.Type("Z").Esc();
        ASSERT_TRUE(RunScreen(t, 'J')) << c.name;
        EXPECT_EQ(RoomCell(t, c.level, c.column), "Z") << c.name;
        ExpectSelectorOffers(t, 'K');
    }
}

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
        t.Ext(keys::Down).Ext(keys::Right);
        for (char ch : c.typed) t.io.Press(Key::Char(static_cast<std::uint8_t>(ch)));
        t.Enter().Ext(keys::Left).Ext(keys::Up).Ext(keys::Down).Esc();
        ASSERT_TRUE(RunScreen(t, 'J')) << c.name;
        EXPECT_EQ(RoomCell(t, 1, 2), c.stored) << c.name;
    }
}

TEST(SectionJRooms, TypedCharactersOverwriteInLightCyanAndBackspaceRestsOnTheBlank) {
    Scenario s;
    RoomCell(s, 0, 1) = "1234";
    s.Type("ab").io.Press(Key::Char(8));
    ASSERT_TRUE(RunScreen(s, 'J'));
    // The old text beyond the typed one stays on the screen until it is next drawn.
    EXPECT_EQ(s.At(3, 8, 4), "a 34");
    EXPECT_EQ(s.Fg(3, 8), 11);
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
    ASSERT_EQ(snaps.shots.size(), 3u);
    EXPECT_EQ(0, std::memcmp(snaps.shots[0].Page(0), snaps.shots[2].Page(0), 4000));
    EXPECT_EQ(s.TonesOf(tone::EmptyBackspace), 0);
}

TEST(SectionJRooms, EndProposesTheSumOfTheAreaColumn) {
    struct Case {
        std::vector<std::string> area;  // Bsmt, Lv 1, Lv 2, Lv 3
        std::string proposed;
    };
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
    EXPECT_EQ(s.p.report.FinishedArea, " 41");
}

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
    EXPECT_EQ(r.FinishedRooms, "10.5");
    // The first entry waits at column 25.
    EXPECT_EQ(s.p.ui.console.CursorRow(), 8);
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 25);
}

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
    t.Ext(keys::End).Enter().Enter().Enter().Type("12");
    ASSERT_TRUE(RunScreen(t, 'J'));
    EXPECT_EQ(t.At(8, 65, 6), " 12   ");
    EXPECT_EQ(t.Fg(8, 66), 11);
}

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

}  // namespace

// What is typed into a room cell may run over the cells to its right; once the cursor leaves
// the cell, its level is drawn again from the stored texts, each cut to its cell.
TEST(SectionJRooms, ALongCellIsDrawnCutOnceLeftAndItsNeighboursComeBack) {
    Scenario s;
    RoomCell(s, 0, 2) = "1";
    RoomCell(s, 0, 3) = "1";
    RoomCell(s, 1, 1) = "Entry hall";
    s.Type("Entrance hall").Ext(keys::Down);
    s.Type("A").Ext(keys::Right);
    // Typing at the Area cell runs to the end of the row and then scrolls in place within it,
    // never onto the next one.
    s.Ext(keys::Left).Ext(keys::Left).Type("abcdefghijklmnopqrst");
    ASSERT_TRUE(RunScreen(s, 'J'));
    EXPECT_EQ(RoomCell(s, 0, 1), "Entrance hall");
    EXPECT_EQ(RoomCell(s, 1, 1), "A");
    EXPECT_EQ(s.At(3, 8, 14), "Entra 1     1 ");
    EXPECT_EQ(s.At(4, 8, 6), "A     ");
    EXPECT_EQ(s.At(4, 74, 7), "opqrst ");
    EXPECT_EQ(s.At(5, 74, 7), std::string(7, ' '));
    EXPECT_EQ(s.p.ui.console.CursorRow(), 4);
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 80);
    EXPECT_EQ(s.TonesOf(tone::Refused), 0);
}

// "⌂" is typed into a cell like any character; one the code page lacks is refused with the tone.
TEST(SectionJRooms, TheHouseGlyphIsTypedAndWhatTheCodePageLacksIsRefused) {
    Scenario s;
    s.Type("A").Ext(keys::NotInCodePage).Type("\x7F").Enter();
    ASSERT_TRUE(RunScreen(s, 'J'));
    EXPECT_EQ(RoomCell(s, 0, 1), "A\x7F");
    EXPECT_EQ(s.TonesOf(tone::Refused), 1);
    EXPECT_EQ(s.At(3, 8, 3), "A\x7F ");
}

// A cell has no length of its own: what is typed past the end of the row is kept, shown scrolled
// in place, and Backspace brings the start back into view as the text gets shorter.
TEST(SectionJRooms, ACellTypedPastTheRowsEndScrollsAndIsKeptWhole) {
    Scenario s;
    const std::string typed = "0123456789ABCDEFGHIJ";
    s.Ext(keys::Left).Type(typed).Type("\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b").Type("Z");
    ASSERT_TRUE(RunScreen(s, 'J'));
    // The Area cell of the basement, at column 74: six columns of text, the cursor in column 80.
    EXPECT_EQ(s.At(3, 74, 7), "01234Z ");
    Scenario t;
    t.Ext(keys::Left).Type(typed).Enter();
    ASSERT_TRUE(RunScreen(t, 'J'));
    EXPECT_EQ(RoomCell(t, 0, 12), typed);
    EXPECT_EQ(t.At(3, 74, 7), "01234  ");  // drawn again cut to its cell
}

}  // namespace vedo::test
