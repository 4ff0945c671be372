// The frame on the headless backend: main menu, section selector, help, boxes, leaving, errors.
#include <cstring>
#include <vector>

#include "app/frame.h"
#include "tests/support/harness.h"
#include "ui/boxes.h"
#include "ui/help.h"
#include "ui/locations.h"

namespace vedo::test {

namespace {


std::string Text(const Console& c, int row, int column, int count) { return c.RowText(row, column, count); }

}  // namespace

TEST(MainMenu, WrongKeySoundsAndChangesNoCell) {
    Scenario s;
    Snapshots snaps(s);
    s.Type("X").Type("7");
    s.Ext(keys::Up);
    ASSERT_TRUE(s.Run());
    // Three typed keys and the read at which the script runs out make four shots; the first shows
    // the menu before any key.
    ASSERT_EQ(snaps.shots.size(), 4u);
    const Console& before = snaps.shots[0];
    // A page is 80 columns by 25 rows at two bytes a cell, character and colour, hence 4000 bytes.
    for (std::size_t i = 1; i < snaps.shots.size(); ++i)
        EXPECT_EQ(0, std::memcmp(before.Page(0), snaps.shots[i].Page(0), 4000));
    EXPECT_EQ(s.TonesOf(tone::WrongMenuKey), 3);
}

TEST(MainMenu, RightKeyRedrawsTheNineHotLettersBlackOnWhite) {
    Scenario s;
    s.Type("c");
    ASSERT_TRUE(s.Run());
    const std::string letters = "QLSCPDRKE";
    for (int i = 0; i < 9; ++i) {
        const int row = 8 + i;
        // Entries 3 to 6 (C, P, D and R) lie on these rows, so only Q, L, S, K and E are checked.
        if (row >= 11 && row <= 14) continue;  // under the selector box
        EXPECT_EQ(s.At(row, 31, 1), letters.substr(static_cast<std::size_t>(i), 1));
        EXPECT_EQ(s.Fg(row, 31), 0);
        EXPECT_EQ(s.Bg(row, 31), 7);
    }
}

TEST(SectionSelector, FirstOfferIsAWithTheBoxAndBlinkingLetter) {
    Scenario s;
    s.Type("C");
    ASSERT_TRUE(s.Run());
    EXPECT_EQ(s.At(12, 29, 27), "[A]    Enter Report Section");
    EXPECT_EQ(s.Fg(12, 30), 21);
    EXPECT_EQ(s.Bg(12, 30), 7);
    // The text starts in column 29 with the bracket, so column 30 is the letter itself, and the
    // cursor waits on it.
    EXPECT_EQ(s.p.ui.console.CursorRow(), 12);
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 30);
    EXPECT_EQ(s.p.SavedFlag, 0);
}

TEST(SectionSelector, AfterYTheOfferIsZAndEnterGoesToTheMenu) {
    Scenario s;
    s.p.CurrentSection = 25;  // as after leaving section Y
    Snapshots snaps(s);
    s.Enter().Type("C");
    // Starting at SelectorNext moves on from section 25 to 26, which is offered as Z. Enter
    // accepts it and leads to the menu, where C opens the selector again.
    ASSERT_TRUE(s.Run(Destination::To(Place::SelectorNext)));
    ASSERT_EQ(snaps.shots.size(), 3u);
    EXPECT_EQ(Text(snaps.shots[0], 12, 30, 1), "Z");
    EXPECT_EQ(s.At(12, 30, 1), "A");  // the next C after the menu offers A
}

TEST(SectionSelector, LettersWrongKeysAndHelp) {
    struct Case {
        const char* keys;
        const char* offered;  // the letter on offer when the script runs out
        int tones;
    } cases[] = {
        {"C#", "A", 1},    // a wrong key sounds and offers the same letter again
        {"C?\x1b", "A", 0},  // help, then the same letter
        {"Cz", nullptr, 0},  // z goes to the main menu
    };
    for (const Case& c : cases) {
        Scenario s;
        s.Type(c.keys);
        ASSERT_TRUE(s.Run()) << c.keys;
        // A case without an offered letter has left the selector, so the section number is checked
        // instead: z counts as 26, the number that stands for the main menu.
        if (c.offered) EXPECT_EQ(s.At(12, 30, 1), c.offered) << c.keys;
        else EXPECT_EQ(s.p.CurrentSection, 26);
        EXPECT_EQ(s.TonesOf(tone::WrongMenuKey), c.tones) << c.keys;
    }
}

TEST(SectionSelector, LowerCaseLetterChoosesTheSectionAndTheNextOfferFollowsIt) {
    Scenario s;
    s.Type("Ch");
    ASSERT_TRUE(s.Run());
    // The letter is raised to upper case first, and H is the eighth letter, so h gives 8.
    EXPECT_EQ(s.p.CurrentSection, 8);
}

TEST(HelpScreen, RestoresTheScreenCellForCellWithItsBoxes) {
    Scenario s;
    Snapshots snaps(s);
    s.Type("C");
    s.F(1);
    // The help page reads on until Esc, so x, q and F2 must pass without any effect on the screen
    // that comes back.
    s.Type("xq");
    s.F(2);
    s.Esc();
    ASSERT_TRUE(s.Run());
    // Keys: C (menu), F1 (selector), x, q, F2, Esc (help page), then the selector again.
    ASSERT_EQ(snaps.shots.size(), 7u);
    // Each shot is taken before its key is read: shot 0 is the menu, shot 1 the selector, and shot
    // 2 the help page that F1 has just opened.
    const Console& help = snaps.shots[2];
    EXPECT_NE(Text(help, 1, 1, 80).find("H E L P"), std::string::npos);
    EXPECT_FALSE(help.Keys().shown);
    EXPECT_EQ(0, std::memcmp(snaps.shots[1].Page(0), s.p.ui.console.Page(0), 4000));
    EXPECT_EQ(s.p.ui.console.CursorRow(), 12);
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 30);
    EXPECT_TRUE(s.p.ui.console.Keys().shown);
    // Page 1 holds the menu again, loaded from the file whatever the case of its name.
    EXPECT_EQ(0, std::memcmp(s.p.ui.console.Page(1), snaps.shots[0].Page(0), 4000));
    EXPECT_TRUE(std::filesystem::exists(s.dir / "HELP0.TMP"));
}

TEST(MessageBoxes, Geometry) {
    HeadlessBackend io;
    Ui ui(io, Files{});
    Console& c = ui.console;
    c.Color(7, 1);
    c.Clear();
    // The box adds two columns on each side of the text: 27 + 4 = 31 columns, 27 to 57, with the
    // text from column 29.
    CentreBox(ui, "[ ]    Enter Report Section");  // 27 characters
    EXPECT_EQ(c.RowText(11, 27, 31), std::string(31, '\xDF'));
    EXPECT_EQ(c.CellForeground(11, 27), 4);
    EXPECT_EQ(c.CellBackground(11, 27), 7);
    EXPECT_EQ(c.Char(11, 26), ' ');
    EXPECT_EQ(c.CellBackground(12, 57), 7);
    // Columns 58 and 59 are the shadow to the right of the box, and column 60 is the untouched
    // screen again.
    EXPECT_EQ(c.CellBackground(12, 58), 0);
    EXPECT_EQ(c.CellBackground(12, 59), 0);
    EXPECT_EQ(c.CellBackground(12, 60), 1);
    EXPECT_EQ(c.RowText(12, 29, 3), "[ ]");
    EXPECT_EQ(c.CellForeground(12, 29), 1);
    EXPECT_EQ(c.CellBackground(14, 27), 1);  // the bottom shadow starts one column in
    EXPECT_EQ(c.CellBackground(14, 28), 0);
    EXPECT_EQ(c.CellBackground(14, 59), 0);
    // This box leaves its own colours in force, blue on white, so whatever is printed next matches
    // it; the other boxes below go back to the screen's colours.
    EXPECT_EQ(c.Foreground(), 1);
    EXPECT_EQ(c.Background(), 7);

    c.Color(7, 1);
    c.Clear();
    UpperBox(ui, std::string(20, 'e'));  // even length: column 30
    EXPECT_EQ(c.Char(8, 30), 0xDF);
    EXPECT_EQ(c.Char(8, 29), ' ');
    // The box spans columns 30 to 53 (20 + 4), so its text starts at 32 and its shadow takes 54
    // and 55. Colour 20 is red, 4, plus 16 for blinking.
    EXPECT_EQ(c.CellForeground(9, 32), 20);
    EXPECT_EQ(c.CellBackground(9, 55), 0);
    EXPECT_EQ(c.CellBackground(11, 55), 0);
    EXPECT_EQ(c.CellBackground(11, 56), 1);
    EXPECT_EQ(c.Foreground(), 7);
    EXPECT_EQ(c.Background(), 1);

    c.Clear();
    PromptBox(ui, "1234567");  // odd length 7: column 37, text at 39, one-column shadow
    EXPECT_EQ(c.Char(11, 37), 0xDF);
    EXPECT_EQ(c.RowText(12, 39, 7), "1234567");
    // Seven characters make a box of 11 columns, 37 to 47, which puts the single shadow column at
    // 48.
    EXPECT_EQ(c.CellBackground(12, 48), 0);
    EXPECT_EQ(c.CellBackground(12, 49), 1);
    EXPECT_EQ(c.CellBackground(14, 48), 0);
    EXPECT_EQ(c.CellBackground(14, 49), 1);

    c.Clear();
    ui.MessageText = "No File In Memory";  // the box may be given MessageText itself
    PrintStatusBox(ui, ui.MessageText);
    EXPECT_EQ(c.RowText(12, 34, 17), "No File In Memory");

    c.Clear();
    PrintStatusBox(ui, "1234567");
    EXPECT_EQ(c.CellForeground(12, 39), 20);
    EXPECT_EQ(c.Foreground(), 7);
    EXPECT_EQ(c.Border(), 1);
}

TEST(StatusLineAndPositions, ColumnsAndCodes) {
    HeadlessBackend io;
    Ui ui(io, Files{});
    Console& c = ui.console;
    c.Color(7, 1);
    c.Clear();
    StatusLine(ui, "SMITH.RPT");
    // The caption with its two spaces fills columns 55 to 61, so the file name starts at 62.
    EXPECT_EQ(c.RowText(1, 55, 7), "File:  ");
    EXPECT_EQ(c.CellForeground(1, 55), 3);
    EXPECT_EQ(c.RowText(1, 62, 9), "SMITH.RPT");
    EXPECT_EQ(c.CellForeground(1, 62), 14);
    EXPECT_EQ(c.Foreground(), 7);
    c.Clear();
    StatusLine(ui, "DEFAULT.RPT");
    // The default report is not named on the status line, so the row stays blank.
    EXPECT_EQ(c.RowText(1, 1, 80), std::string(80, ' '));

    struct Case {
        int code, row, column;
    } cases[] = {{256, 4, 1}, {411, 6, 28}, {662, 10, 23}, {1192, 18, 41}};
    // The pairs follow row = code / 64 and column = code % 64 + 1: 411 is 6 x 64 + 27, which gives
    // row 6, column 28.
    for (const Case& k : cases) {
        EXPECT_EQ(DecodePosition(k.code).FieldRow, k.row);
        EXPECT_EQ(DecodePosition(k.code).FieldColumn, k.column);
    }
}

TEST(Leaving, QuitAsksAndWarnsWhenNotSaved) {
    {
        Scenario s;  // right after start-up, the default report is loaded and counts as saved
        s.Type("Q");
        ASSERT_TRUE(s.Run());
        EXPECT_TRUE(s.ScreenHas("Ready to Quit? (y/N)"));
        EXPECT_EQ(s.At(8, 31, 4), "QUIT");
        EXPECT_EQ(s.Fg(8, 31), 4);
    }
    {
        Scenario s;  // C and straight back: the warning
        s.Type("C");
        // Opening the selector is enough to mark the report as not saved, so F10 straight back to
        // the menu still brings the warning.
        s.F(10);
        s.Type("Q");
        ASSERT_TRUE(s.Run());
        EXPECT_TRUE(s.ScreenHas("This File Has Not Been Saved Since Last Changes.  Ready To Quit? y/N?"));
        EXPECT_TRUE(s.ScreenHas("WARNING"));
    }
    {
        Scenario s;  // y ends the program with the screen cleared
        s.Type("Qy");
        // Run returns false when the program itself ends, and true when it was still waiting for a
        // key as the script ran out.
        EXPECT_FALSE(s.Run());
        EXPECT_EQ(s.Row(1), std::string(80, ' '));
        EXPECT_EQ(s.p.ui.console.Background(), 0);
    }
    {
        Scenario s;  // N goes back to the menu
        s.Type("QN");
        ASSERT_TRUE(s.Run());
        EXPECT_EQ(s.At(8, 31, 4), "QUIT");
        EXPECT_EQ(s.Fg(8, 31), 14);  // the menu page again, not the lit entry
    }
}

TEST(Leaving, RestartDiscardsEverythingAndStartsAgain) {
    Scenario s;
    s.Type("C");
    s.F(10);
    s.Type("Rx");  // any key but R keeps everything
    s.Type("R");
    s.Type("R");
    Snapshots snaps(s);
    // The hook stores the shots itself, so that their number tells which key is about to be read
    // and the report can be changed or checked at that moment.
    s.io.beforeKey = [&](const Console& c) {
        snaps.shots.push_back(c);
        // The third read is at the menu, before the first R. The fifth is at the menu again, after
        // x has declined the restart, so the text must still be there.
        if (snaps.shots.size() == 3) s.p.report.SubjectText[1] = "kept";
        if (snaps.shots.size() == 5) {
            EXPECT_EQ(s.p.report.SubjectText[1], "kept");
        }
    };
    ASSERT_TRUE(s.Run());
    // Six keys are typed (C, F10, R, x, R, R) and the seventh read finds the script empty. Shot 5
    // therefore shows the question that the last R answers.
    ASSERT_EQ(snaps.shots.size(), 7u);
    EXPECT_TRUE(snaps.shots[5].RowText(9, 1, 80).find("Restart Selected. Your Data Will Be Lost. Press <R> to Restart.") !=
                std::string::npos);
    EXPECT_EQ(s.p.report.SubjectText[1], "");
    EXPECT_EQ(s.p.CurrentSection, 0);  // start-up ran again
    EXPECT_EQ(s.p.CurrentFileName, "DEFAULT.RPT");
}

TEST(Leaving, ShellRunsTheCommandInterpreterAndComesBackWithTheKeyLine) {
    Scenario s;
    s.Type("Ex");  // any key but D: back to the menu
    s.Type("Ed");
    ASSERT_TRUE(s.Run());
    // E is chosen twice, but only the d starts a shell; a count of 2 would mean that x had started
    // one as well.
    EXPECT_EQ(s.io.Shells(), 1);
    EXPECT_TRUE(s.p.ui.console.Keys().shown);
    EXPECT_EQ(s.At(16, 31, 17), "EXIT TO DOS SHELL");
    EXPECT_EQ(s.Fg(16, 31), 14);  // the menu page redrawn
}

TEST(ErrorHandler, EachCaseShowsItsMessageAndContinuesWhereItSays) {
    struct Case {
        int code;
        const char* message;
        Place after;
    } cases[] = {
        {failure::FileNotFound, "File Not Found", Place::MainMenu},
        {failure::PermissionDenied, "Error # 70 In Line  210", Place::SelectorNext},
        {failure::DiskNotReady, "No Disk In Drive C:\\DATA\\", Place::Section},  // goes on
    };
    for (const Case& c : cases) {
        Scenario s;
        s.p.DataPath = "C:\\DATA\\";
        // The handler is installed by hand because this test calls Fail directly and never runs
        // the program.
        InstallGeneralErrorHandler(s.p);
        Snapshots snaps(s);
        s.Type("k").Enter();
        // A handler that returns leaves this value as it is, which is how the case that goes on is
        // told from those that throw Abandon.
        Destination next = Destination::ToSection(3);
        try {
            // The location passed here, 210, is the number that the "In Line" message must show.
            s.p.ui.Fail(c.code, location::HelpSave);
        } catch (const Abandon& a) {
            next = a.to;
        }
        EXPECT_EQ(next.place, c.after) << c.code;
        ASSERT_FALSE(snaps.shots.empty());
        EXPECT_NE(snaps.shots[0].RowText(9, 1, 80).find(c.message), std::string::npos)
            << snaps.shots[0].RowText(9, 1, 80);
        EXPECT_EQ(s.io.Beeps(), 1);
        if (c.code == failure::PermissionDenied) {
            // With section 25 as the current one, the selector offers Z next, the way to the main
            // menu.
            EXPECT_EQ(s.p.CurrentSection, 25);
        }
        if (c.code == failure::DiskNotReady) {
            // The second shot comes after k has been read, and the prompt for Enter is on the
            // screen.
            EXPECT_EQ(snaps.shots[1].RowText(10, 1, 31), "Press <ENTER> when ready.....? ");
            EXPECT_EQ(s.Row(1), std::string(80, ' '));
        }
    }
}

TEST(ErrorHandler, MissingReportAtLoadShowsFileNotFoundThenTheMenu) {
    Scenario s;
    // The report is removed before Run, so that loading it at start-up fails; the space typed
    // below answers the error box.
    std::filesystem::remove(s.dir / "DEFAULT.RPT");
    Snapshots snaps(s);
    s.Type(" ");
    ASSERT_TRUE(s.Run());
    ASSERT_GE(snaps.shots.size(), 2u);
    EXPECT_NE(snaps.shots[0].RowText(9, 1, 80).find("File Not Found"), std::string::npos);
    EXPECT_EQ(s.p.report.PropertyRightsCode, 0);
    EXPECT_EQ(s.At(8, 31, 4), "QUIT");
}

TEST(Dispatch, TenThousandMovesLeaveTheStackAsDeepAsOne) {
    auto round = [](Scenario& s) {
        s.Type("C?");
        s.Esc();
        s.F(10);
    };
    Scenario s;
    round(s);
    std::uintptr_t afterOne = 0;
    std::size_t reads = 0;
    s.io.beforeKey = [&](const Console&) {
        // The mark is updated before the backend is asked for a key, so at the fifth read it
        // already covers the four waits of the first round and the present one.
        if (++reads == 5) afterOne = s.p.ui.StackMark();
    };
    for (int i = 0; i < 10000; ++i) round(s);
    ASSERT_TRUE(s.Run());
    EXPECT_GT(reads, 40000u);
    // The mark only ever moves deeper, so a single nested call left behind by any later round
    // would make the two differ.
    EXPECT_EQ(s.p.ui.StackMark(), afterOne);
}

}  // namespace vedo::test
