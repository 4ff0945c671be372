// Faults that long runs of random keys found, each as the short scenario that shows it.
#include "report/report_format.h"
#include "tests/support/harness.h"

namespace vedo::test {

// A save as the default report stores it without a property-rights code; when the file cannot be
// written the report in memory keeps its code, as it keeps everything else (a later save under
// another name would otherwise store the report without it).
TEST(SoakFaults, FailedSaveAsTheDefaultReportKeepsThePropertyRightsCode) {
    Scenario s;
    Report withCode;
    withCode.PropertyRightsCode = 3;
    withCode.SubjectText[1] = "Owner";
    WriteBytes(s.dir / "DEFAULT.RPT", WriteReportText(withCode));
    s.Type("D").Enter().Type("gone").Enter().Enter();  // a data path whose folder is missing
    s.Type("S").Enter().Type("x");                     // DEFAULT.RPT there, and a key for the error
    ASSERT_TRUE(s.Run());
    ASSERT_TRUE(s.ScreenHas("Error # 76")) << s.Screen();
    EXPECT_EQ(s.p.report.PropertyRightsCode, 3.0f);
}

}  // namespace vedo::test
