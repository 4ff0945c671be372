// Running from any folder: the read-only data found in the installed data folder when the working
// folder has none, and the first start's offer to make setup.dat and DEFAULT.RPT from the
// installed defaults.
#include <gtest/gtest.h>

#include "storage/installed_data.h"
#include "tests/support/harness.h"

namespace vedo::test {

namespace {

namespace fs = std::filesystem;

// An empty working folder and an installed data folder holding what the installation ships.
struct EmptyFolder : Scenario {
    EmptyFolder() : Scenario(false), installed(MakeScratchDirectory()) {
        CopyRunFiles(installed);
        p.ui.files.SetInstalledData(installed);
    }
    ~EmptyFolder() {
        std::error_code ec;
        fs::remove_all(installed, ec);
    }
    bool Has(const char* name) const { return fs::exists(dir / name); }
    fs::path installed;
};

}  // namespace

TEST(DataLookup, FolderBesideTheBinsFolder) {
    const fs::path root = MakeScratchDirectory();
    fs::create_directories(root / "bin");
    EXPECT_EQ(InstalledDataFolderOf(root / "bin" / "vedo"), fs::path()) << "no share/vedo yet";
    fs::create_directories(root / "share" / "vedo");
    EXPECT_EQ(InstalledDataFolderOf(root / "bin" / "vedo"), root / "share" / "vedo");
    fs::remove_all(root);
}

TEST(DataLookup, ScreensAndDefinitionsComeFromItWhenTheWorkingFolderHasNone) {
    EmptyFolder s;
    WriteBytes(s.dir / "setup.dat", "Pat Appraiser\r\n\r\n");
    WriteBytes(s.dir / "DEFAULT.RPT", ReadBytes(s.installed / "DEFAULT.RPT"));
    s.F(1).Esc().Type("x");
    ASSERT_TRUE(s.Run());
    EXPECT_TRUE(s.ScreenHas("M A I N   M E N U"));
    EXPECT_EQ(s.p.AppraiserName, "Pat Appraiser");
    EXPECT_FALSE(s.p.ImprovementCaption[1].empty());
    EXPECT_FALSE(s.Has("menu1.scr"));
}

TEST(DataLookup, TheWorkingFoldersOwnCopyComesFirst) {
    EmptyFolder s;
    CopyRunFiles(s.dir);
    // A definitions file of the folder's own: its captions are the ones read.
    std::string def;
    for (int i = 1; i <= 55; ++i) def += "\"Own " + std::to_string(i) + "\"\r\n";
    WriteBytes(s.dir / "vedo.def", def);
    s.Type("x");
    ASSERT_TRUE(s.Run());
    EXPECT_EQ(s.p.ImprovementCaption[1], "Own 46");
}

TEST(DataLookup, MissingEverywhereNamesBothFolders) {
    EmptyFolder s;
    fs::remove(s.installed / "menu1.scr");
    try {
        s.Run();
        ADD_FAILURE() << "started without menu1.scr";
    } catch (const StartupFailure& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("menu1.scr"), std::string::npos) << what;
        EXPECT_NE(what.find(s.dir.string()), std::string::npos) << what;
        EXPECT_NE(what.find(s.installed.string()), std::string::npos) << what;
    }
}

TEST(FirstStart, YesMakesBothFilesFromTheInstalledDefaultsAndStartUpGoesOn) {
    EmptyFolder s;
    std::vector<std::string> boxes;
    s.io.beforeKey = [&](const Console&) { boxes.push_back(s.Screen()); };
    s.Type("y").Type("Y").Type("x");
    ASSERT_TRUE(s.Run());
    ASSERT_GE(boxes.size(), 3u);
    EXPECT_NE(boxes[0].find("setup.dat Not Found"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("Make It From The Installed Default?  (Y/N)"), std::string::npos);
    EXPECT_NE(boxes[1].find("DEFAULT.RPT Not Found"), std::string::npos) << boxes[1];
    EXPECT_EQ(ReadBytes(s.dir / "setup.dat"), ReadBytes(s.installed / "setup.dat"));
    EXPECT_EQ(ReadBytes(s.dir / "DEFAULT.RPT"), ReadBytes(s.installed / "DEFAULT.RPT"));
    EXPECT_TRUE(s.ScreenHas("M A I N   M E N U"));
    EXPECT_FALSE(s.ScreenHas("File Not Found"));
    EXPECT_EQ(s.p.CurrentFileName, "DEFAULT.RPT");
    EXPECT_TRUE(s.p.ui.console.Keys().shown);
    EXPECT_EQ(s.p.SavedFlag, 1) << "the default report was loaded";
}

TEST(FirstStart, AnyOtherKeyMakesNothingAndStartsAsWithoutTheFile) {
    {
        EmptyFolder s;
        s.Type("n").Type(" ").Type("x");
        ASSERT_TRUE(s.Run());
        EXPECT_EQ(s.p.ui.MessageText, "File Not Found");
        EXPECT_FALSE(s.Has("setup.dat"));
        EXPECT_EQ(s.p.CurrentFileName, "") << "the rest of start-up did not run";
        EXPECT_EQ(s.p.CurrentSection, 1);
    }
    {
        EmptyFolder s;
        WriteBytes(s.dir / "setup.dat", "Pat\r\n\r\n");
        s.Type("n").Type(" ").Type("x");
        ASSERT_TRUE(s.Run());
        EXPECT_EQ(s.p.ui.MessageText, "File Not Found");
        EXPECT_FALSE(s.Has("DEFAULT.RPT"));
        EXPECT_EQ(s.p.report.PropertyRightsCode, 0);
    }
}

TEST(FirstStart, NoOfferWithoutAnInstalledDefaultOrWhereTheFileIsThere) {
    // Nothing installed: as always, "File Not Found" straight away.
    {
        Scenario s;
        fs::remove(s.dir / "setup.dat");
        s.Type("x");
        ASSERT_TRUE(s.Run());
        EXPECT_EQ(s.p.ui.MessageText, "File Not Found");
    }
    // A DEFAULT.RPT in a data path that does not exist: the path is the user's to set right.
    {
        EmptyFolder s;
        WriteBytes(s.dir / "setup.dat", "Pat\r\nnowhere\\\r\n");
        s.Type(" ").Type("x");
        ASSERT_TRUE(s.Run());
        EXPECT_FALSE(s.ScreenHas("Make It From"));
        EXPECT_FALSE(fs::exists(s.dir / "nowhere"));
    }
    // The DEFAULT.RPT of a data path that does exist is made there.
    {
        EmptyFolder s;
        fs::create_directory(s.dir / "reports");
        WriteBytes(s.dir / "setup.dat", "Pat\r\nreports\\\r\n");
        s.Type("y").Type("x");
        ASSERT_TRUE(s.Run());
        EXPECT_EQ(ReadBytes(s.dir / "reports" / "DEFAULT.RPT"),
                  ReadBytes(s.installed / "DEFAULT.RPT"));
    }
}

}  // namespace vedo::test
