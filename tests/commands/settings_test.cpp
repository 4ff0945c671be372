// The settings file and screen, and the definitions file with the installed hints and captions.
#include "commands/settings.h"

#include <vector>

#include "core/number_text.h"
#include "report/report_format.h"
#include "tests/support/cells.h"
#include "tests/support/harness.h"

namespace vedo::test {

namespace {

namespace fs = std::filesystem;

}  // namespace

TEST(SettingsScreen, DrawsTheBoxAndBothEntries) {
    Scenario s;
    // The file holds the name on its first line and the path on its second. The path is in lower
    // case so that the upper-casing done by the screen shows in the values at the end.
    WriteBytes(s.dir / "setup.dat", "Pat Smith\r\nold\\\r\n");
    fs::create_directories(s.dir / "old");
    fs::copy_file(s.dir / "DEFAULT.RPT", s.dir / "old" / "DEFAULT.RPT");
    Snapshots snaps(s);
    s.Type("D").Enter().Enter().Enter();
    ASSERT_TRUE(s.Run());
    // The shots follow the keys: shot 1 is the screen after D with the name asked for, shot 2
    // comes after the first Enter with the path asked for, and shot 3 after the second with the
    // save question.
    const Console& name = snaps.shots[1];
    EXPECT_EQ(name.RowText(13, 31, 16), "DEFAULT SETTINGS");
    ExpectCells(name, 13, 31, 46, 4, 7, "lit entry");
    EXPECT_EQ(name.RowText(1, 1, 52), std::string(52, '\xDF'));
    ExpectCells(name, 1, 1, 52, 4, 7, "top edge");
    // The box fills columns 1 to 52 of rows 1 to 7. Its shadow lies one row lower and two columns
    // to the right, so it starts on row 2 and its bottom row starts in column 3.
    for (int row = 2; row <= 7; ++row) ExpectCells(name, row, 53, 54, 0, 0, "shadow");
    ExpectCells(name, 8, 3, 54, 0, 0, "shadow row");
    ExpectCells(name, 7, 1, 52, 1, 7, "box");
    // The label with its colon is 27 characters, so the value starts in column 28, where the
    // cursor waits. "Pat Smith" then ends in column 36.
    EXPECT_EQ(name.RowText(2, 1, 36), "  Enter Appraiser's Name  :Pat Smith");
    ExpectCells(name, 2, 1, 27, 0, 7, "label");
    ExpectCells(name, 2, 28, 36, 1, 7, "name in force");
    EXPECT_EQ(name.CursorRow(), 2);
    EXPECT_EQ(name.CursorColumn(), 28);
    EXPECT_EQ(name.Foreground(), 4);
    const Console& path = snaps.shots[2];
    EXPECT_EQ(path.RowText(3, 1, 31), "  Enter Default Data Path :old\\");
    EXPECT_EQ(path.CursorColumn(), 28);
    const Console& last = snaps.shots[3];
    EXPECT_EQ(last.RowText(5, 1, 30), "  Enter (S) to save this data.");
    EXPECT_EQ(last.RowText(6, 1, 25), "  Any other key to exit. ");
    EXPECT_EQ(last.CursorRow(), 6);
    EXPECT_EQ(last.CursorColumn(), 26);
    // Enter everywhere keeps both values (the path in upper case) and writes nothing.
    EXPECT_EQ(s.p.AppraiserName, "Pat Smith");
    EXPECT_EQ(s.p.DataPath, "OLD\\");
    EXPECT_EQ(ReadBytes(s.dir / "setup.dat"), "Pat Smith\r\nold\\\r\n");
}

// Each case answers the three questions in turn. The path is put in upper case and closed with one
// backslash: "c:\reports" gains one, "C:\REPORTS\" does not gain a second. Only an answer of
// exactly "S" or "s" writes the file; "Save" and " s" do not. The name keeps its comma and colon.
TEST(SettingsScreen, PathsAnswersAndWhatIsWritten) {
    struct Case {
        std::string name, path, answer;
        std::string wantPath;
        bool written;
    };
    const std::vector<Case> cases = {
        {"", "c:\\reports", "S", "C:\\REPORTS\\", true},
        {"", "C:\\REPORTS\\", "s", "C:\\REPORTS\\", true},
        // Nothing typed on an empty path: it stays empty (the working directory), never "\\",
        // which here would be the root of the file system.
        {"", "", "S", "", true},
        {"", "x", "Save", "X\\", false},
        {"", "x", " s", "X\\", false},
        {"Smith, Jones: Appraisers", "", "S", "", true},
        {"", " ", "S", " \\", true},  // a typed blank is a typed path
    };
    for (const Case& c : cases) {
        Scenario s;
        s.Type("D").Type(c.name).Enter().Type(c.path).Enter().Type(c.answer).Enter();
        ASSERT_TRUE(s.Run());
        // The path is in force for the session whatever the answer was; the answer decides only
        // about the file.
        EXPECT_EQ(s.p.DataPath, c.wantPath) << c.path;
        const std::string wantName = c.name.empty() ? "" : c.name;
        EXPECT_EQ(s.p.AppraiserName, wantName);
        // A scenario starts with a setup.dat of two empty lines, so finding those bytes again
        // shows that nothing was written.
        EXPECT_EQ(ReadBytes(s.dir / "setup.dat"),
                  c.written ? wantName + "\r\n" + c.wantPath + "\r\n" : "\r\n\r\n")
            << c.path << " / " << c.answer;
        // The values in force until the end; the file, read again, gives them back whole.
        if (c.written) {
            Scenario again;
            // The second scenario already has a setup.dat of its own, and without the overwrite
            // option the copy would fail on it.
            fs::copy_file(s.dir / "setup.dat", again.dir / "setup.dat",
                          fs::copy_options::overwrite_existing);
            ReadSettingsFile(again.p);
            EXPECT_EQ(again.p.AppraiserName, wantName);
            EXPECT_EQ(again.p.DataPath, c.wantPath);
        }
    }
}

// Once the path is taken the box shows it as it will be used: upper case, with its "\\", and
// nothing of the longer old path it was typed over.
TEST(SettingsScreen, ThePathShownIsThePathInForce) {
    Scenario s;
    WriteBytes(s.dir / "setup.dat", "Pat Smith\r\nC:\\REPORTS\\OLD\\\r\n");
    ReadSettingsFile(s.p);
    Snapshots snaps(s);
    s.Type("D").Enter().Type("d:").Enter();
    ASSERT_TRUE(s.Run(Destination::To(Place::MainMenu)));
    EXPECT_EQ(s.p.DataPath, "D:\\");
    const Console& last = snaps.shots.back();
    // The label takes 27 columns and "D:\" three, and 22 blanks fill the box to column 52. The old
    // path of 15 characters reached column 42, so columns 31 to 42 would show its tail if the row
    // were not blanked.
    EXPECT_EQ(last.RowText(3, 1, 52), "  Enter Default Data Path :D:\\" + std::string(22, ' '));
    EXPECT_EQ(last.CellForeground(3, 28), 1);
}

TEST(SettingsScreen, PassingAnEmptyPathKeepsReportsInTheWorkingDirectory) {
    Scenario s;
    // D and Enter on all three questions, then a save and a load of SMITH.
    s.Type("D").Enter().Enter().Enter();
    // The typed name becomes SMITH.RPT, and with an empty path nothing stands in front of it. A
    // path of "\" would send the save elsewhere and the file would not turn up in the scenario's
    // directory.
    s.Type("S").Type("smith").Enter();
    s.Type("L").Type("smith").Enter();
    ASSERT_TRUE(s.Run());
    EXPECT_EQ(s.p.DataPath, "");
    EXPECT_TRUE(fs::exists(s.dir / "SMITH.RPT"));
    EXPECT_EQ(s.p.CurrentFileName, "SMITH.RPT");
    EXPECT_FALSE(s.ScreenHas("File Not Found"));
}

TEST(SettingsScreen, TypedLowerCasePathOfTheHostFindsItsDirectory) {
    Scenario s;
    const fs::path reports = s.dir / "reports";
    fs::create_directory(reports);
    Report file;
    // The marked text shows that the loaded report came from this directory and not from another
    // place.
    file.SubjectText[1] = "from the data path";
    WriteBytes(reports / "smith.rpt", WriteReportText(file));
    s.Type("D").Enter().Type(reports.string()).Enter().Enter();
    s.Type("L").Type("smith").Enter();
    ASSERT_TRUE(s.Run());
    // The path in force is upper case with a backslash, while the directory and smith.rpt are in
    // lower case on disk. The load works only if the name is matched to the host's files without
    // regard to case.
    EXPECT_EQ(s.p.DataPath, UpperCase(reports.string()) + "\\");
    EXPECT_EQ(s.p.report.SubjectText[1], "from the data path");
}

// A line is taken whole: commas, colons and leading blanks belong to the value. CR LF and a bare
// LF both end a line, the last line needs no end, an absent line reads as empty, and a third line
// is ignored.
TEST(SettingsFile, ReadWholeLinesAsTheyStand) {
    struct Case {
        const char* bytes;
        const char* name;
        const char* path;
    };
    for (const Case& c : {Case{"A, B: C\r\nc:\\x\r\nthird line\r\n", "A, B: C", "c:\\x"},
                          Case{"  Lf only\nd:\\y\n", "  Lf only", "d:\\y"},
                          Case{"No end\r\nd:\\z", "No end", "d:\\z"},
                          Case{"Name only\r\n", "Name only", ""}, Case{"", "", ""}}) {
        Scenario s;
        WriteBytes(s.dir / "setup.dat", c.bytes);
        ReadSettingsFile(s.p);
        EXPECT_EQ(s.p.AppraiserName, c.name);
        EXPECT_EQ(s.p.DataPath, c.path);
    }
    Scenario missing;
    // The scenario supplies a setup.dat, so it has to be removed first. A missing file is an error
    // for the caller, unlike an empty one, which gives two empty values.
    fs::remove(missing.dir / "setup.dat");
    try {
        ReadSettingsFile(missing.p);
        ADD_FAILURE() << "read a missing settings file";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.code, failure::FileNotFound);
    }
}

// Without its settings file the program still runs, but start-up breaks off at the failed read:
// the message is set, no report gets a file name and the key line is not shown. A bad vedo.def, in
// contrast, stops the program.
TEST(SettingsFile, MissingAtStartUpSkipsTheRestOfIt) {
    Scenario s;
    fs::remove(s.dir / "setup.dat");
    s.Type("x");
    ASSERT_TRUE(s.Run());
    EXPECT_EQ(s.p.ui.MessageText, "File Not Found");
    EXPECT_EQ(s.p.CurrentFileName, "");
    EXPECT_EQ(s.p.CurrentSection, 1);
    EXPECT_FALSE(s.p.ui.console.Keys().shown);
}

TEST(DefinitionsFile, ItemsByTheReportFileRules) {
    Scenario s;
    std::string def;
    // Two hints in three end with a comma and the third with a line end, so both are seen to
    // separate items: "hint 1,hint 2,hint 3" and then a new line.
    for (int i = 1; i <= 45; ++i) def += "hint " + std::to_string(i) + (i % 3 ? "," : "\r\n");
    // Items 46 to 49 try the quoting: a comma inside quotes is text, blanks before an item are
    // dropped, and so is the blank between a closing quote and the comma.
    def += "\"Heading, with comma\"\n   caption 2,\"caption 3\" ,caption 4\r\n";
    for (int i = 5; i <= 10; ++i) def += "caption " + std::to_string(i) + "\r\n";
    def += "anything after the 55th item\r\n";
    WriteBytes(s.dir / "vedo.def", def);
    ReadDefinitionsFile(s.p);
    // The first index is the row (1 to 9) and the second the column (1 to 5), so hint n stands at
    // n = (column - 1) * 9 + row. Hint 10 is therefore row 1 of column 2.
    EXPECT_EQ(s.p.ImprovementChoice[1][1], "hint 1");
    EXPECT_EQ(s.p.ImprovementChoice[9][1], "hint 9");
    EXPECT_EQ(s.p.ImprovementChoice[1][2], "hint 10");  // column by column
    EXPECT_EQ(s.p.ImprovementChoice[9][5], "hint 45");
    EXPECT_EQ(s.p.ImprovementCaption[1], "Heading, with comma");
    EXPECT_EQ(s.p.ImprovementCaption[2], "caption 2");
    EXPECT_EQ(s.p.ImprovementCaption[3], "caption 3");
    EXPECT_EQ(s.p.ImprovementCaption[4], "caption 4");
    EXPECT_EQ(s.p.ImprovementCaption[10], "caption 10");
}

TEST(DefinitionsFile, MissingOrShortStopsTheStartUpWithAMessage) {
    for (bool missing : {true, false}) {
        Scenario s;
        if (missing)
            fs::remove(s.dir / "vedo.def");
        else
            WriteBytes(s.dir / "vedo.def", std::string("a,b,c\r\n") + "\"d\"\r\n");
        try {
            s.Run();
            ADD_FAILURE() << "the program started";
        } catch (const StartupFailure& e) {
            EXPECT_NE(std::string(e.what()).find("vedo.def"), std::string::npos);
        }
    }
}

TEST(DefinitionsFile, InstalledHintsAndCaptionsFitScreenI) {
    Scenario s;
    ReadDefinitionsFile(s.p);
    for (int column = 1; column <= 5; ++column)
        for (int row = 1; row <= 9; ++row) {
            const std::string& hint = s.p.ImprovementChoice[static_cast<std::size_t>(row)]
                                                           [static_cast<std::size_t>(column)];
            EXPECT_FALSE(hint.empty()) << row << "," << column;
            // Framed by two characters on each side from 38 - length/2 (halves up) on row 16.
            const int start = 38 - static_cast<int>(hint.size()) / 2;
            EXPECT_GE(start, 1) << hint;
            // The last frame column is start + length + 3. The longest hint that fits has 75
            // characters: 38 - 37 = 1 for the start and 1 + 75 + 3 = 79 for the end. With 76 the
            // start would be 0.
            EXPECT_LE(start + static_cast<int>(hint.size()) + 3, 79) << hint;
        }
    // Entry 0 is a filler so that cells count from 1. Cell 1 covers columns 9 to 15 and cell 5
    // columns 73 to 78.
    const int cellColumn[] = {0, 9, 25, 41, 57, 73}, cellWidth[] = {0, 7, 9, 9, 8, 6};
    for (int i = 1; i <= 10; ++i) {
        const std::string& caption = s.p.ImprovementCaption[static_cast<std::size_t>(i)];
        EXPECT_FALSE(caption.empty()) << i;
        EXPECT_LE(caption.size(), 79u) << caption;
        // Caption 1 is left out of the check for cells; only its length matters here.
        if (i == 1) continue;
        // A label row: nothing of it stands under the cells drawn over it.
        for (int c = 1; c <= 5; ++c)
            for (int k = 0; k < cellWidth[c]; ++k) {
                // Screen columns count from 1 and string positions from 0, so column 9 is position
                // 8. A caption that ends before a cell has nothing under it.
                const std::size_t at = static_cast<std::size_t>(cellColumn[c] - 1 + k);
                if (at < caption.size()) {
                    EXPECT_EQ(caption[at], ' ') << "caption " << i << " cell " << c;
                }
            }
    }
}

}  // namespace vedo::test
