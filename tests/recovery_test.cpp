// Unsaved work kept in a recovery file, and the start-up that tells about it.
#include "app/recovery.h"
#include "report/report_format.h"
#include "tests/harness.h"

namespace vedo::test {

TEST(Recovery, KeepsUnsavedWorkWithoutReplacingAnyFile) {
    Scenario s;
    s.p.SavedFlag = 1;
    // A nonzero SavedFlag means there is nothing to keep, and the empty name says that no file was
    // made.
    EXPECT_EQ(WriteRecoveryFile(s.p), "");  // nothing unsaved
    s.p.SavedFlag = 0;
    s.p.report.SubjectText[1] = "J. Appraiser";
    // The first name is taken, so the next number has to be used.
    WriteBytes(s.dir / "RECOV001.RPT", "someone else's");
    EXPECT_EQ(WriteRecoveryFile(s.p), "RECOV002.RPT");
    EXPECT_EQ(ReadBytes(s.dir / "RECOV001.RPT"), "someone else's");
    Report back;
    ReadReportText(ReadBytes(s.dir / "RECOV002.RPT"), back);
    EXPECT_EQ(back.SubjectText[1], "J. Appraiser");
}

TEST(Recovery, StartUpTellsAboutTheFileAndItLoads) {
    Scenario s;
    s.p.SavedFlag = 0;
    s.p.report.SubjectText[1] = "Kept owner";
    s.p.report.PropertyRightsCode = 1;
    ASSERT_EQ(WriteRecoveryFile(s.p), "RECOV001.RPT");

    // A second scenario has a folder of its own, so the file is copied there before the program
    // starts.
    Scenario next;
    std::filesystem::copy_file(s.dir / "RECOV001.RPT", next.dir / "RECOV001.RPT");
    next.Type(" ");                 // past the message
    // The name is typed in lower case without its extension, yet CurrentFileName ends up as
    // RECOV001.RPT.
    next.Type("L").Type("recov001").Enter();
    ASSERT_TRUE(next.Run());
    EXPECT_EQ(next.p.CurrentFileName, "RECOV001.RPT");
    EXPECT_EQ(next.p.report.SubjectText[1], "Kept owner");

    // No key is typed here, so the message is still on the screen when the run ends.
    Scenario look;
    std::filesystem::copy_file(s.dir / "RECOV001.RPT", look.dir / "RECOV001.RPT");
    ASSERT_TRUE(look.Run());
    EXPECT_TRUE(look.ScreenHas("Unsaved work was kept in RECOV001.RPT"));
    EXPECT_TRUE(look.ScreenHas("Press <L> and load RECOV001.RPT to carry on with that work."));
}

}  // namespace vedo::test
