// The save and load commands on the headless program: the file-name dialog, the names it makes,
// the overwrite question, the directory listing, and what a load brings into memory.
#include <algorithm>
#include <vector>

#include "core/number_text.h"
#include "report/name.h"
#include "report/report_format.h"
#include "tests/support/cells.h"
#include "tests/support/harness.h"
#include "tests/support/report_samples.h"

namespace vedo::test {

namespace {

namespace fs = std::filesystem;

std::string Text(const Console& c, int row, int column, int count) {
    return c.RowText(row, column, count);
}

// The name goes on the first line and the data path on the second. A test has to call this before
// Run, because the program picks up its data path from setup.dat as it starts.
void WriteSettings(Scenario& s, const std::string& dataPath) {
    WriteBytes(s.dir / "setup.dat", "Pat Appraiser\r\n" + dataPath + "\r\n");
}

}  // namespace

TEST(FileDialog, SaveAndLoadDrawEveryStep) {
    for (bool save : {true, false}) {
        Scenario s;
        Snapshots snaps(s);
        s.Type(save ? "S" : "L").Esc();
        ASSERT_TRUE(s.Run());
        // Two keys give three shots, since a shot is also taken at the read that finds the script
        // used up: the main menu before S or L, the dialog before Esc, and the menu again.
        ASSERT_EQ(snaps.shots.size(), 3u);
        const Console& c = snaps.shots[1];
        const int row = save ? 10 : 9;
        EXPECT_EQ(Text(c, row, 31, 9), save ? "SAVE FILE" : "LOAD FILE");
        ExpectCells(c, row, 31, 39, 4, 7, "lit entry");
        EXPECT_EQ(Text(c, 12, 28, 28), "Enter  ?  For File Directory");
        EXPECT_EQ(Text(c, 1, 1, 46), std::string(46, '\xDF'));
        ExpectCells(c, 1, 1, 46, 4, 7, "top edge");
        EXPECT_EQ(Text(c, 2, 1, 18), save ? "   Save Filename: " : "   Load Filename: ");
        ExpectCells(c, 2, 2, 18, 0, 7, "prompt");
        EXPECT_EQ(Text(c, 2, 19, 11), "DEFAULT.RPT");
        ExpectCells(c, 2, 19, 29, 1, 7, "name");
        ExpectCells(c, 3, 1, 46, 1, 7, "box");
        // The box covers rows 1 to 3 and columns 1 to 46. Its shadow falls one row down and two
        // columns right, so it shows at columns 47 and 48 beside the box and at columns 3 to 48
        // below it.
        ExpectCells(c, 2, 47, 48, 0, 0, "shadow");
        ExpectCells(c, 3, 47, 48, 0, 0, "shadow");
        ExpectCells(c, 4, 3, 48, 0, 0, "shadow row");
        // Column 2 lies just left of where the bottom shadow starts, so it must keep the
        // background of the page.
        EXPECT_NE(c.CellBackground(4, 2), 0);
        // The cursor waits on the first letter of the shown name, where a typed name will begin.
        EXPECT_EQ(c.CursorRow(), 2);
        EXPECT_EQ(c.CursorColumn(), 19);
        EXPECT_TRUE(c.CursorVisible());
        // Esc: back to the main menu with nothing changed.
        EXPECT_EQ(s.p.CurrentFileName, "DEFAULT.RPT");
        EXPECT_EQ(s.p.SavedFlag, 1);
    }
}

TEST(FileDialog, TypedNameReplacesTheShownOneAndIsSaved) {
    Scenario s;
    Snapshots snaps(s);
    s.Type("S").Type("smith").Enter();
    ASSERT_TRUE(s.Run());
    // After the first key: row 2 cleared, the prompt again, the key in blue.
    const Console& c = snaps.shots[2];
    // The prompt fills 18 columns, the typed key lands in column 19, and the blanks after it show
    // that nothing of DEFAULT.RPT, which stood in columns 19 to 29, is left behind.
    EXPECT_EQ(Text(c, 2, 1, 30), "   Save Filename: s           ");
    EXPECT_EQ(c.CellForeground(2, 19), 1);
    ExpectCells(c, 2, 30, 46, 0, 7, "cleared row");
    EXPECT_EQ(c.CursorColumn(), 20);
    // The name was typed in lower case without an extension; the dialog supplies the capitals and
    // the .RPT.
    EXPECT_EQ(s.p.CurrentFileName, "SMITH.RPT");
    EXPECT_EQ(s.p.SavedFlag, 1);
    EXPECT_EQ(s.p.ui.MessageText, "Saving SMITH.RPT");
    EXPECT_EQ(ReadBytes(s.dir / "SMITH.RPT"), WriteReportText(s.p.report));
    EXPECT_EQ(s.At(8, 31, 1), "Q");  // the main menu is back
}

TEST(FileDialog, OverwriteQuestion) {
    // Both cases of y must overwrite, while n and Esc stand for the keys that must leave the file
    // alone.
    for (const char* answer : {"n", "Y", "y", "\x1b"}) {
        Scenario s;
        Snapshots snaps(s);
        WriteBytes(s.dir / "smith.rpt", "old contents");
        s.Type("C").F(10);  // entering the selector clears SavedFlag
        s.Type("S").Type("smith").Enter().Type(answer);
        ASSERT_TRUE(s.Run());
        // The last shot is the main menu after the answer, so the one before it shows the question
        // still waiting.
        const Console& question = snaps.shots[snaps.shots.size() - 2];
        const std::string text = "SMITH.RPT Exists.  Overwrite It? ";
        // The text has 33 characters, and 33 / 2 is 16, so the box starts at column 24 and its
        // text two columns further in, at 26.
        const int column = 40 - static_cast<int>(text.size()) / 2;
        EXPECT_EQ(Text(question, 12, column + 2, static_cast<int>(text.size())), text);
        EXPECT_FALSE(question.CursorVisible());
        EXPECT_GE(s.io.Beeps(), 1);
        const bool yes = answer[0] == 'y' || answer[0] == 'Y';
        // The existing file is found without regard to case and replaced in place.
        EXPECT_EQ(ReadBytes(s.dir / "smith.rpt"),
                  yes ? WriteReportText(s.p.report) : "old contents")
            << answer;
        // On a file system that tells case apart, a save that made a new SMITH.RPT beside
        // smith.rpt would give a count of 2 here.
        EXPECT_EQ(std::count_if(fs::directory_iterator(s.dir), fs::directory_iterator{},
                                [](const fs::directory_entry& e) {
                                    return UpperCase(e.path().filename().string()) == "SMITH.RPT";
                                }),
                  1);
        // The selector left the flag at 0, so a 1 can only come from a save that really took
        // place.
        EXPECT_EQ(s.p.SavedFlag, yes ? 1 : 0) << answer;
    }
}

TEST(FileDialog, EnterWithNoNameAfterAStartWithoutSettings) {
    Scenario s;
    fs::remove(s.dir / "setup.dat");
    Snapshots snaps(s);
    s.Type("x");          // File Not Found at start-up
    s.Type("S").Enter();  // save: nothing to save under
    s.Type("L").Enter();  // load: tries ".RPT"
    s.Type("x");
    ASSERT_TRUE(s.Run());
    // Neither the save nor the load may leave behind a file that is all extension and no name.
    EXPECT_TRUE(std::none_of(fs::directory_iterator(s.dir), fs::directory_iterator{},
                             [](const fs::directory_entry& e) {
                                 const std::string n = e.path().filename().string();
                                 return n == ".rpt" || n == ".RPT";
                             }));
    // The key after the load's Enter was read under "File Not Found".
    const Console& notFound = snaps.shots[snaps.shots.size() - 2];
    EXPECT_NE(Text(notFound, 9, 1, 80).find("File Not Found"), std::string::npos);
    EXPECT_EQ(s.p.CurrentFileName, "");                 // the failed load left the name as it was
    EXPECT_EQ(s.p.report.NeighborhoodRating[1], 2.0f);  // nothing loaded
}

TEST(FileDialog, SavingAsTheDefaultReportClearsThePropertyRightsCode) {
    Scenario s;
    Report withCode;
    withCode.PropertyRightsCode = 3;
    withCode.SubjectText[1] = "Owner";
    // The file has to be in place before Run: the script loads nothing itself, so the report it
    // saves is the one read at start-up.
    WriteBytes(s.dir / "DEFAULT.RPT", WriteReportText(withCode));
    s.Type("S").Type("default").Enter().Type("y");
    ASSERT_TRUE(s.Run());
    EXPECT_EQ(s.p.report.PropertyRightsCode, 0.0f);
    Report back;
    ReadReportText(ReadBytes(s.dir / "DEFAULT.RPT"), back);
    EXPECT_EQ(back.PropertyRightsCode, 0.0f);
    // The owner's survival shows that only the code was cleared and that the report was not
    // replaced by an empty one.
    EXPECT_EQ(back.SubjectText[1], "Owner");
}

TEST(FileDialog, LoadBringsTheFileInAndRecomputes) {
    Scenario s;
    Report file = FullReport();
    file.CompMarketText[14][2] = "1720 sf";
    file.SubjectMarketColumn[14] = "1850";
    // This 5 disagrees with the "1720 sf" above, so it shows whether the load works the figure out
    // again from the text.
    file.CompFigure[2] = 5;
    file.SubjectMarketColumn[4] = "old bars";
    file.PropertyRightsCode = 1;
    WriteBytes(s.dir / "JONES.RPT", WriteReportText(file));
    // The trip through the selector clears SavedFlag first; without it the flag would be 1 already
    // and prove nothing about the load.
    s.Type("C").F(10).Type("L").Type("jones").Enter();
    ASSERT_TRUE(s.Run());
    EXPECT_EQ(s.p.CurrentFileName, "JONES.RPT");
    EXPECT_EQ(s.p.SavedFlag, 1);
    EXPECT_EQ(s.p.ui.MessageText, "Loading JONES.RPT");
    EXPECT_EQ(s.p.report.SiteText[5], file.SiteText[5]);
    EXPECT_EQ(s.p.report.CompFigure[2], 1720.0f);
    // Slot 0 takes the subject's own figure, here 1850 from row 14 of its column, while slot 2
    // takes the one from the comparable's text.
    EXPECT_EQ(s.p.report.CompFigure[0], 1850.0f);
    EXPECT_EQ(s.p.report.SubjectMarketColumn[4], "||||||||||");
    EXPECT_EQ(s.p.report.SubjectMarketColumn[5], "||||||||||");
    // A real report in memory: the main menu names it.
    EXPECT_EQ(s.At(1, 55, 16), "File:  JONES.RPT");
}

TEST(FileDialog, LoadingTheDefaultReportShowsNoLoadingBox) {
    Scenario s;
    s.Type("L").Enter();
    ASSERT_TRUE(s.Run());
    // The hint is still the last message put up, which shows that no "Loading" text came after it.
    EXPECT_EQ(s.p.ui.MessageText, "Enter  ?  For File Directory");
    EXPECT_EQ(s.p.SavedFlag, 1);
}

TEST(FileDialog, DirectoryListingShowsTheReportsAndAsksAgain) {
    Scenario s;
    // Three names match in mixed case; d.txt and e.rpt.bak must be left out, as .rpt has to end
    // the name.
    for (const char* name : {"b.rpt", "A.RPT", "c.Rpt", "d.txt", "e.rpt.bak"})
        WriteBytes(s.dir / name, "x");
    // A directory whose name matches must not be listed as a report.
    fs::create_directory(s.dir / "dir.rpt");
    Snapshots snaps(s);
    s.Type("S").Type("?").Esc();
    ASSERT_TRUE(s.Run());
    ASSERT_EQ(snaps.shots.size(), 4u);
    const Console& c = snaps.shots[2];
    // Each name is padded to 16 columns, and the order is by character code, so capitals come
    // before small letters.
    EXPECT_EQ(Text(c, 5, 1, 64),
              "A.RPT           DEFAULT.RPT     b.rpt           c.Rpt           ");
    ExpectCells(c, 5, 1, 80, 11, 1, "listing");
    EXPECT_EQ(Text(c, 6, 1, 80), std::string(80, ' '));
    ExpectCells(c, 20, 1, 80, 7, 1, "cleared screen");
    // The dialog again, over the listing, without lighting the menu entry or the hint box.
    EXPECT_EQ(Text(c, 2, 2, 17), "  Save Filename: ");
    EXPECT_EQ(Text(c, 10, 31, 9), std::string(9, ' '));
    EXPECT_EQ(Text(c, 12, 28, 28), std::string(28, ' '));
}

TEST(FileDialog, ListingOfAnEmptyDirectoryIsFileNotFound) {
    Scenario s;
    // This folder lacks even DEFAULT.RPT, which stays in the scenario's own folder.
    fs::create_directory(s.dir / "empty");
    WriteSettings(s, "empty\\");
    s.Type("L").Type("?").Type("x");
    ASSERT_TRUE(s.Run());
    EXPECT_EQ(s.At(8, 31, 1), "Q");  // the main menu page is back
    EXPECT_EQ(s.p.ui.MessageText, "File Not Found");
}

TEST(FileDialog, UpperCaseDataPathFindsTheDirectoryAndLongPathsShowWhole) {
    Scenario s;
    const fs::path reports = s.dir / "Reports of the year";
    fs::create_directory(reports);
    Report file;
    file.SubjectText[1] = "found it";
    WriteBytes(reports / "smith.rpt", WriteReportText(file));
    fs::copy_file(s.dir / "DEFAULT.RPT", reports / "default.rpt");
    // As the settings screen leaves it: upper case, "\" at the end, the host's "/" inside.
    const std::string dataPath = UpperCase(reports.string()) + "\\";
    // The 9 is the length of SMITH.RPT; the check stops the test if the scratch path is too short
    // for the long-name case.
    ASSERT_GE(dataPath.size() + 9, 28u);
    WriteSettings(s, dataPath);
    Snapshots snaps(s);
    s.Type("L").Type("smith").Enter();
    ASSERT_TRUE(s.Run());
    // From column 19 to the right edge at column 80 there is room for 62 characters, so a longer
    // path is compared only that far.
    EXPECT_EQ(Text(snaps.shots[1], 2, 19,
                   static_cast<int>(dataPath.size()) > 62 ? 62 : static_cast<int>(dataPath.size())),
              dataPath.substr(0, 62));
    EXPECT_EQ(s.p.report.SubjectText[1], "found it");
    EXPECT_EQ(s.p.ui.MessageText, "Loading " + dataPath + "SMITH.RPT");
}

TEST(FileDialog, ControlAndCursorKeysDoNotStartAName) {
    Scenario s;
    // Had any of the first three keys counted as the start of a name, the result would not be
    // plain AB.RPT.
    s.Type("S").Ext(keys::Left).Type("\x08\x09").Type("ab").Enter();
    ASSERT_TRUE(s.Run());
    EXPECT_EQ(s.p.CurrentFileName, "AB.RPT");
    EXPECT_TRUE(fs::exists(s.dir / "AB.RPT"));
}

TEST(FileDialog, DeletedReportStaysInMemoryAndSavingRecreatesIt) {
    Scenario s;
    s.Type("S").Type("smith").Enter();
    s.Type("K").Type("smith.rpt").Enter().Type("k").Type("x");
    // Enter accepts the name still shown from before the kill. The file is gone, so no overwrite
    // question comes and the script holds no answer for one.
    s.Type("S").Enter();
    ASSERT_TRUE(s.Run());
    EXPECT_TRUE(fs::exists(s.dir / "SMITH.RPT"));
    EXPECT_EQ(s.p.CurrentFileName, "SMITH.RPT");
}

}  // namespace vedo::test
