// The kill command: its prompt, the names it takes and the answers, the list of reports, and
// the names that lead out of the data path.
#include <filesystem>

#include "tests/support/cells.h"
#include "tests/support/harness.h"

namespace vedo::test {

namespace {

namespace fs = std::filesystem;

}  // namespace

TEST(KillCommand, DrawsThePromptAndDeletesWithK) {
    Scenario s;
    WriteBytes(s.dir / "SMITH.RPT", "x");
    // A second scenario run without keys gives the report as start-up leaves it, so the last
    // checks can show that a kill leaves the report in memory alone.
    const Report before = [] {
        Scenario t;
        t.Run();
        return t.p.report;
    }();
    Snapshots snaps(s);
    s.Type("K").Type("smith.rpt").Enter().Type("k").Type("x");
    ASSERT_TRUE(s.Run());
    // Shots are taken as keys are read: shot 0 is the screen before "K", shot 1 the prompt it
    // opened.
    const Console& prompt = snaps.shots[1];
    EXPECT_EQ(prompt.RowText(15, 31, 9), "KILL FILE");
    ExpectCells(prompt, 15, 31, 39, 4, 7, "lit entry");
    EXPECT_EQ(prompt.RowText(1, 1, 46), std::string(46, '\xDF'));
    ExpectCells(prompt, 2, 47, 48, 0, 0, "shadow");
    ExpectCells(prompt, 4, 3, 48, 0, 0, "shadow row");
    EXPECT_EQ(prompt.RowText(2, 3, 31), "Enter Name of File To Delete ? ");
    // Column 31 is the "e" of "Delete"; the "? " after it starts at column 32 in its own colour.
    ExpectCells(prompt, 2, 3, 31, 0, 7, "prompt");
    EXPECT_EQ(prompt.CellForeground(2, 32), 4);  // the "? " of the entry, in red
    // Counted from the end: the last shot comes after "x", the one before it precedes "x", and
    // this one precedes the "k" that answers.
    const Console& question = snaps.shots[snaps.shots.size() - 3];
    // The text takes 31 columns and 15 spaces fill the box to 46. Column 10 is the K between the
    // brackets and column 21 the first letter of the name, shown in capitals though typed small.
    EXPECT_EQ(question.RowText(2, 1, 46), "  Press <K> to Kill SMITH.RPT  " + std::string(15, ' '));
    EXPECT_EQ(question.CellForeground(2, 3), 4);
    EXPECT_EQ(question.CellForeground(2, 10), 21);
    EXPECT_EQ(question.CellForeground(2, 12), 4);
    EXPECT_EQ(question.CellForeground(2, 21), 1);
    EXPECT_FALSE(fs::exists(s.dir / "SMITH.RPT"));
    EXPECT_EQ(s.p.ui.MessageText, "SMITH.RPT Has Been Deleted");
    EXPECT_TRUE(s.p.report == before);
    EXPECT_EQ(s.p.CurrentFileName, "DEFAULT.RPT");
    EXPECT_EQ(s.At(8, 31, 1), "Q");
}

TEST(KillCommand, NamesAndAnswers) {
    struct Case {
        const char* typed;
        const char* answer;
        bool deleted;
        const char* message;
    };
    // An empty message means that none is checked. The last case enters no name, which leaves the
    // command without a question.
    for (const Case& c : {Case{"smith", "k", false, "File Not Found"},  // no extension is added
                          Case{"SMITH.RPT", "K", true, "SMITH.RPT Has Been Deleted"},
                          Case{"smith.rpt", "n", false, ""}, Case{"", "", false, ""}}) {
        Scenario s;
        // The file has a small-letter name, so the case typed as SMITH.RPT also shows that the
        // kill ignores case.
        WriteBytes(s.dir / "smith.rpt", "x");
        s.Type("K").Type(c.typed).Enter().Type(c.answer).Type("x");
        ASSERT_TRUE(s.Run());
        EXPECT_EQ(fs::exists(s.dir / "smith.rpt"), !c.deleted) << c.typed;
        if (*c.message) {
            EXPECT_EQ(s.p.ui.MessageText, c.message) << c.typed;
        }
        EXPECT_EQ(s.At(8, 31, 1), "Q") << c.typed;
    }
}

TEST(KillCommand, QuestionMarkListsTheReportsOverTheMenuAndAsksAgain) {
    Scenario s;
    WriteBytes(s.dir / "smith.rpt", "x");
    Snapshots snaps(s);
    // The first Enter sends the "?", the second an empty name, which ends the command.
    s.Type("K").Type("?").Enter().Enter();
    ASSERT_TRUE(s.Run());
    const Console& again = snaps.shots[snaps.shots.size() - 2];
    // Each name is padded to 16 columns.
    EXPECT_EQ(again.RowText(5, 1, 32), "DEFAULT.RPT     smith.rpt       ");
    ExpectCells(again, 5, 1, 80, 7, 1, "listing");
    EXPECT_NE(again.RowText(17, 1, 80), std::string(80, ' '));  // the menu page stands below it
    EXPECT_EQ(again.RowText(2, 3, 29), "Enter Name of File To Delete ");
    EXPECT_TRUE(fs::exists(s.dir / "smith.rpt"));
}

TEST(KillCommand, NamesLeadingOutOfTheDataPathAreRefused) {
    for (const char* typed : {"..", ".", "..\\outside.rpt", "../outside.rpt", "\\tmp\\outside.rpt",
                              "sub/x.rpt", "c:outside.rpt"}) {
        Scenario s;
        fs::create_directory(s.dir / "data");
        fs::copy_file(s.dir / "DEFAULT.RPT", s.dir / "data" / "DEFAULT.RPT");
        // The second line moves the data path down to data, so DEFAULT.RPT is needed there and
        // outside.rpt lies one level above it.
        WriteBytes(s.dir / "setup.dat", "\r\ndata\\\r\n");
        WriteBytes(s.dir / "outside.rpt", "keep me");
        // Had a name been let through to the question, this same "k" would have confirmed the
        // kill.
        s.Type("K").Type(typed).Enter().Type("k").Type("7");  // "k" meets the error box
        ASSERT_TRUE(s.Run());
        EXPECT_EQ(ReadBytes(s.dir / "outside.rpt"), "keep me") << typed;
        // "." and ".." name directories, so the data directory itself must survive too.
        EXPECT_TRUE(fs::is_directory(s.dir / "data")) << typed;
        EXPECT_TRUE(s.ScreenHas("Error # 64 In Line  416")) << typed;
        // After a numbered error the program goes on at the section selector, which offers Z, and
        // not at the main menu.
        EXPECT_EQ(s.At(12, 30, 1), "Z") << typed;
    }
}

}  // namespace vedo::test
