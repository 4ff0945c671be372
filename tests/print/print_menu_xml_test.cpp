// The print menu's XML key: the report in memory written as the data standard's XML by the
// helper, under the report's name or one the user gives, never over a file without asking, and
// a failure shown in the program's own box.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "printing/uad_request.h"
#include "tests/support/env_guard.h"
#include "tests/support/harness.h"
#include "tests/support/print_scenario.h"

namespace vedo::test {

namespace {

namespace fs = std::filesystem;

bool IsXml(const std::string& bytes) {
    return bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MESSAGE", 0) == 0;
}

}  // namespace

TEST(PrintMenuXml, TheMenuAndTheHelpPageNameTheKey) {
    PrintScenario s;
    s.Type("P");
    s.RunFromMainMenu();
    EXPECT_EQ(s.At(15, 20, 42), "\xBA      <U>   Write the report as XML     \xBA");
    // The rows around it stay as they were, one lower from the box's last blank row on.
    EXPECT_EQ(s.At(14, 20, 42), "\xBA      <V>   View a side before printing \xBA");
    EXPECT_NE(s.Row(19).find("Put the form in the printer, then choose a side."),
              std::string::npos);
}

// A report saved under its name needs no question: its XML goes beside it, named after it.
TEST(PrintMenuXml, ASavedReportIsWrittenUnderItsOwnName) {
    for (const char* key : {"U", "u"}) {
        PrintScenario s;
        s.p.SavedFlag = 1;
        s.Type("P").Type(key).Type("W");  // W: written for all the findings
        EXPECT_TRUE(s.RunFromMainMenu());
        EXPECT_TRUE(s.AtPrintMenu()) << key;
        ASSERT_TRUE(fs::exists(s.dir / "SMITH.XML")) << key;
        const std::string xml = ReadBytes(s.dir / "SMITH.XML");
        EXPECT_TRUE(IsXml(xml));
        EXPECT_NE(xml.find("12 Oak Lane"), std::string::npos);
        EXPECT_EQ(s.sink->runs, 0);  // nothing printed
    }
}

// DEFAULT.RPT, or a report changed since it was saved: the name is asked, the report's offered.
TEST(PrintMenuXml, TheNameIsAskedForTheDefaultOrAnUnsavedReport) {
    struct Case {
        const char* report;
        int saved;
        const char* offered;
    } cases[] = {{"DEFAULT.RPT", 1, "DEFAULT.XML"}, {"SMITH.RPT", 0, "SMITH.XML"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        {
            PrintScenario s;
            s.p.CurrentFileName = c.report;
            s.p.SavedFlag = c.saved;
            s.Type("PU");
            s.RunFromMainMenu();
            EXPECT_EQ(s.At(2, 2, 17 + static_cast<int>(std::string(c.offered).size())),
                      std::string("  XML Filename:  ") + c.offered);
        }
        {
            PrintScenario s;  // Enter takes the name offered
            s.p.CurrentFileName = c.report;
            s.p.SavedFlag = c.saved;
            s.Type("PU").Enter().Type("W");
            s.RunFromMainMenu();
            EXPECT_TRUE(IsXml(ReadBytes(s.dir / c.offered)));
            EXPECT_TRUE(s.AtPrintMenu());
        }
        {
            PrintScenario s;  // a typed name, upper case, .XML added
            s.p.CurrentFileName = c.report;
            s.p.SavedFlag = c.saved;
            s.Type("PUdeliv").Enter().Type("W");
            s.RunFromMainMenu();
            EXPECT_TRUE(IsXml(ReadBytes(s.dir / "DELIV.XML")));
            EXPECT_FALSE(fs::exists(s.dir / c.offered));
        }
        {
            PrintScenario s;  // Esc: back to the menu, nothing written
            s.p.CurrentFileName = c.report;
            s.p.SavedFlag = c.saved;
            s.Type("PU").Esc();
            s.RunFromMainMenu();
            EXPECT_TRUE(s.AtPrintMenu());
            EXPECT_FALSE(fs::exists(s.dir / c.offered));
        }
    }
}

TEST(PrintMenuXml, AnExistingFileIsReplacedOnlyOnY) {
    {
        PrintScenario shown;
        shown.p.SavedFlag = 1;
        WriteBytes(shown.dir / "SMITH.XML", "older");
        shown.Type("PU");
        shown.RunFromMainMenu();
        EXPECT_EQ(shown.p.ui.MessageText, "SMITH.XML Exists.  Overwrite It? ");
        EXPECT_TRUE(shown.ScreenHas("SMITH.XML Exists.  Overwrite It? "));
        EXPECT_EQ(shown.io.Beeps(), 1);
    }
    for (const char* answer : {"n", "x", "y", "Y"}) {
        SCOPED_TRACE(answer);
        PrintScenario s;
        s.p.SavedFlag = 1;
        WriteBytes(s.dir / "SMITH.XML", "older");
        s.Type("PU").Type(answer);
        if (std::string(answer) == "y" || std::string(answer) == "Y") s.Type("W");
        s.RunFromMainMenu();
        EXPECT_TRUE(s.AtPrintMenu());
        const std::string now = ReadBytes(s.dir / "SMITH.XML");
        if (std::string(answer) == "y" || std::string(answer) == "Y")
            EXPECT_TRUE(IsXml(now));
        else
            EXPECT_EQ(now, "older");
    }
}

// A helper that is missing or fails, a name that leads out of the data path: the program's box
// names the reason, any key brings the menu back, and no file is left.
TEST(PrintMenuXml, AFailureIsShownInTheProgramsBox) {
    {
        const EnvGuard helper(kUadHelperVariable, "/nonexistent/vedo-uad");
        PrintScenario s;
        s.p.SavedFlag = 1;
        s.Type("PUW");
        s.RunFromMainMenu();
        EXPECT_TRUE(s.ScreenHas("The XML was not written:"));
        EXPECT_EQ(s.p.ui.MessageText,
                  "The XML was not written: vedo-uad is missing (looked in "
                  "/nonexistent/vedo-uad, named by VEDO_UAD_HELPER)");
        EXPECT_TRUE(s.ScreenHas("Press any key for the print menu."));
        EXPECT_EQ(s.io.Beeps(), 1);
        EXPECT_FALSE(fs::exists(s.dir / "SMITH.XML"));
    }
    {
        PrintScenario s;
        s.p.SavedFlag = 1;
        WriteBytes(s.dir / "fails", "#!/bin/sh\necho 'the report is not whole' >&2\nexit 1\n");
        fs::permissions(s.dir / "fails", fs::perms::owner_all);
        const EnvGuard helper(kUadHelperVariable, (s.dir / "fails").string());
        s.Type("PUWx");
        s.RunFromMainMenu();
        EXPECT_TRUE(s.AtPrintMenu()) << s.Screen();
        EXPECT_EQ(s.p.ui.MessageText,
                  "The XML was not written: vedo-uad ended with status 1: the report is not whole");
        EXPECT_FALSE(fs::exists(s.dir / "SMITH.XML"));
    }
    {
        PrintScenario s;
        s.p.CurrentFileName = "DEFAULT.RPT";
        s.Type("PUa/b").Enter();
        s.RunFromMainMenu();
        EXPECT_TRUE(s.ScreenHas("A/B.XML is not a file name of the data path")) << s.Screen();
        EXPECT_FALSE(fs::exists(s.dir / "a"));
    }
}

// Before it writes, the findings that the agencies would refuse the XML for: W writes it all the
// same, any other key goes back to the menu with nothing written.
TEST(PrintMenuXml, TheFatalFindingsComeFirstAndOnlyWWritesAfterThem) {
    PrintScenario shown;
    shown.p.SavedFlag = 1;
    shown.p.report.SubjectText[5].clear();  // no address: a Fatal finding
    shown.Type("PU");
    shown.RunFromMainMenu();
    EXPECT_TRUE(shown.ScreenHas("Fatal findings list: the agencies would refuse this XML"));
    EXPECT_TRUE(shown.ScreenHas("UAD1001: ")) << shown.Screen();
    for (const char* key : {"x", "W"}) {
        SCOPED_TRACE(key);
        PrintScenario s;
        s.p.SavedFlag = 1;
        s.p.report.SubjectText[5].clear();
        s.Type("PU").Type(key);
        s.RunFromMainMenu();
        EXPECT_TRUE(s.AtPrintMenu());
        EXPECT_EQ(fs::exists(s.dir / "SMITH.XML"), std::string(key) == "W");
    }
}

// F8 while the helper works gives it up: the helper ends and nothing is written.
TEST(PrintMenuXml, F8StopsAHelperThatDoesNotFinish) {
    PrintScenario s;
    s.p.SavedFlag = 1;
    WriteBytes(s.dir / "slow", "#!/bin/sh\nsleep 30\n");
    fs::permissions(s.dir / "slow", fs::perms::owner_all);
    const EnvGuard helper(kUadHelperVariable, (s.dir / "slow").string());
    s.Type("PUW").Ext(66);
    s.RunFromMainMenu();
    EXPECT_TRUE(s.AtPrintMenu());
    EXPECT_FALSE(fs::exists(s.dir / "SMITH.XML"));
}

}  // namespace vedo::test
