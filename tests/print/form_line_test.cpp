// The room of each item on a line of the form: long texts cut at their room, wide numbers filling
// it with stars, and every line kept in its place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "console/headless.h"
#include "print/side_one.h"
#include "print/side_page.h"
#include "print/side_two.h"
#include "program/program.h"
#include "report/field_catalogue.h"
#include "report/report_format.h"
#include "tests/support/harness.h"
#include "tests/support/print_layout.h"

namespace vedo::test {

using namespace print_layout;

// Over-long texts and over-wide numbers keep every line of the page where the form has it.
TEST(PrintFit, LongTextsAreCutAtTheirRoomAndWideNumbersFillItWithStars) {
    struct Case {
        const char* what;
        int side;
        std::function<void(Program&)> change;
        int line;
        int column;
        std::string text;  // what the line holds from the column on
        CutText cut;       // how the cut is listed
    } cases[] = {
        {"a 10,000-character owner stops before the map reference",
         1,
         [](Program& p) { p.report.SubjectText[1] = std::string(10000, 'O'); },
         4,
         11,
         std::string(38, 'O') + "Map 14-22",
         {"subject.owner", "Owner", "A", 1, 4, 11, 38}},
        {"the last item of a line has the room to column 80",
         1,
         [](Program& p) { p.report.SiteText[17] = std::string(30, 'T'); },
         28,
         65,
         std::string(16, 'T'),
         {"site.topography", "Topography", "G", 1, 28, 65, 16}},
        {"a comment's room starts after its two spaces",
         1,
         [](Program& p) { p.report.NeighborhoodComment[1] = std::string(90, 'n'); },
         24,
         9,
         std::string(72, 'n'),
         {"neighborhood.comment_1", "Comments on the neighbourhood, line 1", "E", 1, 24, 9, 72}},
        {"a plain number too wide for its room",
         1,
         [](Program& p) { p.report.PropertyRating[11] = -1.234567e30f; },
         68,
         70,
         std::string(11, '*'),
         {"rating.remaining_economic_life", "Estimated remaining economic life (yrs)", "P", 1, 68,
          70, 11}},
        {"a mask's % form too wide for its room",
         2,
         [](Program& p) { p.report.CostFigure[9] = 123456789; },
         8,
         73,
         std::string(8, '*'),
         {"cost.total_cost_new", "Total estimated cost new", "S", 2, 8, 73, 8}},
        {"a comparable's address stops at the next comparable",
         2,
         [](Program& p) { p.report.CompMarketText[1][1] = "1234 Longfellow Boulevard North"; },
         25,
         25,
         "1234 Longfellow Bou9 Birch Rd",
         {"sales.comparable[1].address", "Comparable sale: Address (\"Addr\")", "T", 2, 25, 25,
          19}},
        {"an adjustment too wide for its cell",
         2,
         [](Program& p) { p.report.CompAdjustment[4][2] = -12345678; },
         32,
         44,
         "R4 C2      ********R4 C3",
         {"sales.comparable[2].sales_concessions_1_adjustment",
          "Comparable sale: adjustment for sales or financing concessions, line 1", "T", 2, 32, 55,
          8}},
        {"the appraiser's name comes from the settings",
         2,
         [](Program& p) { p.AppraiserName = std::string(70, 'N'); },
         78,
         13,
         std::string(68, 'N'),
         {"Appraiser's name", "Appraiser's name", "Settings", 2, 78, 13, 68}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = PrintSide(c.side, c.change);
        ASSERT_EQ(lines.size(), c.side == 1 ? 85u : 83u) << c.what;
        ExpectFrom(lines, c.line, c.column, c.text, false, c.what);
        Printing pr;
        FillReport(pr.p);
        c.change(pr.p);
        EXPECT_EQ(TextsCutOnSide(pr.p, c.side), std::vector<CutText>{c.cut}) << c.what;
    }
    // A mask's % form that still fits its room is printed as it stands.
    const std::vector<std::string> lines =
        PrintSide(2, [](Program& p) { p.report.CompPrice[1] = 1234567; });
    ExpectFrom(lines, 28, 35, "%1234567", false, "a wide price that fits");
}

TEST(PrintFit, AReportOfOverlongEntriesStillPrintsEveryLineInItsPlace) {
    Printing pr;
    FillReport(pr.p);
    // Every text of the report ten thousand characters long, every number far too wide.
    const std::string huge(10000, 'W');
    Report& r = pr.p.report;
    for (auto& t : r.SubjectText) t = huge;
    for (auto& t : r.NeighborhoodComment) t = huge;
    for (auto& t : r.SiteText) t = huge;
    for (auto& t : r.GeneralComment) t = huge;
    for (auto& t : r.CostComment) t = huge;
    for (auto& t : r.MarketComment) t = huge;
    for (auto& row : r.CompMarketText)
        for (auto& t : row) t = huge;
    for (auto& f : r.CostFigure) f = 9.9e30f;
    for (auto& f : r.CompPrice) f = -9.9e30f;
    r.CarCount = 9.9e30f, r.IncomeValue = 9.9e30f, r.EconomicRent = 9.9e30f;
    const Report before = r;
    SideOneLayout(pr.p);
    const std::vector<std::string> one = Lines(pr.sink->bytes);
    EXPECT_EQ(one.size(), 85u);
    pr.sink->bytes.clear();
    SideTwoLayout(pr.p);
    const std::vector<std::string> two = Lines(pr.sink->bytes);
    EXPECT_EQ(two.size(), 83u);
    for (const std::vector<std::string>* side : {&one, &two})
        for (const std::string& l : *side) EXPECT_LE(l.size(), 80u) << l;
    EXPECT_TRUE(pr.p.report == before);  // nothing of the texts is lost from the report
    EXPECT_GT(TextsCutOnSide(pr.p, 1).size(), 30u);
    EXPECT_GT(TextsCutOnSide(pr.p, 2).size(), 30u);
}

TEST(PrintFit, TheFilledReportHasNothingToCutAndItsPageIsWhatPrints) {
    Printing pr;
    FillReport(pr.p);
    EXPECT_TRUE(TextsCutOnSide(pr.p, 1).empty());
    EXPECT_TRUE(TextsCutOnSide(pr.p, 2).empty());
    for (int side : {1, 2}) {
        Printing printed;
        const std::vector<std::string> lines = PrintSide(side, {}, &printed);
        const SidePage page = LaySidePage(printed.p, side);
        EXPECT_EQ(page.lines, lines) << side;
    }
    // The page of side two marks "Equal" on a copy: the report stays as it was.
    pr.p.report.CompMarketText[5][1].clear();
    const SidePage page = LaySidePage(pr.p, 2);
    EXPECT_EQ(page.lines[32].substr(24, 5), "Equal");
    EXPECT_EQ(pr.p.report.CompMarketText[5][1], "");
}

// Each field of the report alone made far too long or too wide for any place: what the cut list
// names is that field, by its catalogue name and caption, and never another, so that a row of a
// side's table that printed one field and named another shows here.
TEST(PrintFit, TheCutListNamesTheCatalogueFieldThatDidNotFit) {
    Printing pr;
    FillReport(pr.p);
    const Report filled = pr.p.report;
    int named = 0;
    ForEachField([&](const FieldRef& f) {
        pr.p.report = filled;
        if (ShapeOf(f.entry->member).texts)
            Text(pr.p.report, f) = std::string(200, 'W');
        else
            Number(pr.p.report, f) = -9.9e30f;
        for (int side : {1, 2})
            for (const CutText& cut : TextsCutOnSide(pr.p, side)) {
                EXPECT_EQ(cut.field, f.Name()) << "side " << side << ", line " << cut.line;
                EXPECT_EQ(cut.caption, f.entry->caption) << f.Name();
                EXPECT_EQ(cut.side, side) << f.Name();
                ++named;
            }
    });
    // Every text the sides print as it is stored, and the numbers whose room is narrow.
    EXPECT_GT(named, 300) << named;
}

}  // namespace vedo::test
