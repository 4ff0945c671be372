// Report names: a typed name made the name of a report file, and what is only a name in the data
// path itself.
#include "report/name.h"

#include <optional>
#include <string>
#include <vector>

#include "tests/support/harness.h"

namespace vedo::test {

TEST(ReportName, NormaliseReportNameCases) {
    struct Case {
        const char* typed;
        NameUse use;
        std::optional<std::string> name;
    };
    const std::vector<Case> cases = {
        {"smith", NameUse::Save, "SMITH.RPT"},
        {"averylongname", NameUse::Save, "AVERYLON.RPT"},
        {"my.report.x", NameUse::Save, "MY.REPOR.RPT"},
        {"smith.rpt", NameUse::Save, "SMITH.RPT"},
        {"smith.RPT", NameUse::Load, "SMITH.RPT"},
        {"x.Rpt", NameUse::Save, "X.RPT.RPT"},
        {"averylongname.rpt", NameUse::Load, "AVERYLON.RPT"},
        {"a.b.c.d.e", NameUse::Save, "A.B.C.D..RPT"},  // the point at 9 cuts after "a.b.c.d."
        {"jones-1", NameUse::Save, "JONES-1.RPT"},
        {"über", NameUse::Save,
         "\xC3\xBC"
         "BER.RPT"},  // only a-z change case
        {"default", NameUse::Save, "DEFAULT.RPT"},
        {"", NameUse::Save, std::nullopt},  // Enter on no name: back to the menu
        {".rpt", NameUse::Save, std::nullopt},
        {"", NameUse::Load, ".RPT"},  // the load tries ".RPT" and finds nothing
        {".RPT", NameUse::Load, std::nullopt},
        {".RPT", NameUse::Save, ".RPT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormaliseReportName(c.typed, c.use), c.name) << '"' << c.typed << '"';
    // A settled name stays as it is when it is offered again.
    for (const char* settled : {"SMITH.RPT", "AVERYLON.RPT", "X.RPT.RPT", "MY.REPOR.RPT"})
        EXPECT_EQ(NormaliseReportName(settled, NameUse::Save), settled);
    EXPECT_TRUE(IsDefaultReportName("DEFAULT.RPT"));
    EXPECT_TRUE(IsDefaultReportName("MYDEFAULT.RPT"));
    EXPECT_FALSE(IsDefaultReportName("DEFAULT.RP"));
}

TEST(ReportNames, OnlyANameInTheDataPathItself) {
    for (const char* bad : {"../evil", "..\\evil", "/tmp/a/b/evil", "c:evil", "a\\b", ".", ".."})
        EXPECT_FALSE(NamesAFileInDataPath(bad)) << bad;
    for (const char* good : {"smith", "SMITH.RPT", "...", "a.b.c", "caf\x82"})
        EXPECT_TRUE(NamesAFileInDataPath(good)) << good;
}

}  // namespace vedo::test
