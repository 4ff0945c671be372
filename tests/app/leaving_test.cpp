// Leaving and errors on the headless backend: Quit, Restart and the command shell, and the
// general error handler.
#include <cstring>
#include <vector>

#include "app/frame.h"
#include "tests/support/harness.h"
#include "ui/boxes.h"
#include "ui/locations.h"

namespace vedo::test {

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
        s.F(10);
        s.Type("Q");
        ASSERT_TRUE(s.Run());
        EXPECT_TRUE(
            s.ScreenHas("This File Has Not Been Saved Since Last Changes.  Ready To Quit? y/N?"));
        EXPECT_TRUE(s.ScreenHas("WARNING"));
    }
    {
        Scenario s;  // y ends the program with the screen cleared
        s.Type("Qy");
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
    s.io.beforeKey = [&](const Console& c) {
        snaps.shots.push_back(c);
        if (snaps.shots.size() == 3) s.p.report.SubjectText[1] = "kept";
        if (snaps.shots.size() == 5) {
            EXPECT_EQ(s.p.report.SubjectText[1], "kept");
        }
    };
    ASSERT_TRUE(s.Run());
    ASSERT_EQ(snaps.shots.size(), 7u);
    EXPECT_TRUE(snaps.shots[5].RowText(9, 1, 80).find(
                    "Restart Selected. Your Data Will Be Lost. Press <R> to Restart.") !=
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
        InstallGeneralErrorHandler(s.p);
        Snapshots snaps(s);
        s.Type("k").Enter();
        Destination next = Destination::ToSection(3);
        try {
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
            EXPECT_EQ(s.p.CurrentSection, 25);
        }
        if (c.code == failure::DiskNotReady) {
            EXPECT_EQ(snaps.shots[1].RowText(10, 1, 31), "Press <ENTER> when ready.....? ");
            EXPECT_EQ(s.Row(1), std::string(80, ' '));
        }
    }
}

TEST(ErrorHandler, MissingReportAtLoadShowsFileNotFoundThenTheMenu) {
    Scenario s;
    std::filesystem::remove(s.dir / "DEFAULT.RPT");
    Snapshots snaps(s);
    s.Type(" ");
    ASSERT_TRUE(s.Run());
    ASSERT_GE(snaps.shots.size(), 2u);
    EXPECT_NE(snaps.shots[0].RowText(9, 1, 80).find("File Not Found"), std::string::npos);
    EXPECT_EQ(s.p.report.PropertyRightsCode, 0);
    EXPECT_EQ(s.At(8, 31, 4), "QUIT");
}

}  // namespace vedo::test
