// Side one of the form: every item at its line and column, the edge cases of its page table, and
// a print that changes nothing in the report.
#include "print/side_one.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "console/headless.h"
#include "print/side_page.h"
#include "print/side_two.h"
#include "program/program.h"
#include "report/report_format.h"
#include "tests/support/harness.h"
#include "tests/support/print_layout.h"

namespace vedo::test {

using namespace print_layout;

TEST(PrintSideOne, EveryItemAtItsLineAndColumn) {
    std::vector<std::vector<Item>> page = {
        {{12, "12 Oak Lane"}, {50, "Tract 0452"}},
        {{5, "Springfield"}, {23, "Sangamon"}, {39, "IL"}, {48, "62704"}},
        {{11, "Lot 7 Block 3 Oak Park Addition"}},
        {{11, "John Q Owner"}, {49, "Map 14-22"}},
        {{9, "125000"}, {26, "06/14"}},
        {{26, "Subject 17"}, {45, "X"}},
        {{9, "2150.40"}, {26, "1987"}, {37, "25"}, {45, ""}},
        {{9, "First Federal Bank"}, {45, ""}},
        {{9, "100 Main Street"}, {45, ""}},
        // Neighbourhood codes 1, 2, 3, 1, 2, 3 and ratings 1, 2, 3, 4, 5 ("None"), 1.
        {{18, "X"}},
        {{30, "X"}, {70, "X"}},
        {{42, "X"}, {73, "X"}},
        {{18, "X"}, {76, "X"}},
        {{30, "X"}, {79, "X"}},
        {{42, "X"}, {70, "N  O  N  E"}},
        {{70, "X"}},
        // Land use, land use change 2, occupancy 3, ranges; ratings 2, 3, 4, 5, 1, 2.
        {{12, "60"}, {73, "X"}},
        {{12, "10"}, {27, "X"}, {76, "X"}},
        {{12, "5"}, {42, "80"}, {49, "5"}, {79, "X"}},
        {{12, "15"}, {38, "X"}, {42, "250"}, {49, "40"}, {70, "N  O  N  E"}},
        {{12, "3"}, {17, "Nbhd 16"}, {70, "X"}},
        {{12, "7"}, {42, "120"}, {49, "15"}, {73, "X"}},
        {},
        {{9, "Neighborhood comment one"}},
        {{3, "Neighborhood comment two"}},
        {{3, "Neighborhood comment three"}},
        {{3, "Neighborhood comment four"}},
        // Site.
        {{10, "80 x 120"}, {65, "Level"}},
        {{10, "9600 sq ft"}, {40, "No"}, {65, "Typical"}},
        {{13, "R-1 Single"}, {44, "Legal"}, {65, "Rectangle"}},
        {{20, "Present"}, {65, "Good"}},
        {{65, "Average"}},
        {{11, "X"}, {32, "Asphalt"}, {46, "X"}, {65, "Lawn"}},
        {{11, "X"}, {32, "Concrete"}, {51, "X"}, {65, "Paved"}},
        {{14, "City"}, {32, "Walk"}, {46, "X"}, {65, "Utility"}},
        {{11, "X"}, {32, "Electric"}, {67, "No"}},
        {{14, "None"}, {32, "Gravel"}, {51, "X"}, {65, "Zone C"}},
        {{48, "Site comment one"}},
        {{3, "Site comment two"}},
        {{3, "Site comment three"}},
        {},
    };
    // Improvements.
    for (int i = 1; i <= 6; ++i) {
        const std::string n = "." + std::to_string(i);
        page.push_back(
            {{12, "I1" + n}, {29, "I2" + n}, {45, "I3" + n}, {61, "I4" + n}, {74, "I5" + n}});
    }
    page.push_back({{12, "I1.7"}, {29, "I2.7"}, {45, "I3.7"}, {61, "I4.7"}});
    page.push_back({{12, "I1.8"}, {29, "I2.8"}, {45, "I3.8"}, {61, "I4.8"}, {70, "I5.7"}});
    page.push_back({{12, "I1.9"}, {29, "I2.9"}, {45, "I3.9"}, {61, "I4.9"}, {70, "I5.8"}});
    page.push_back({});
    // Rooms.
    for (int level = 0; level <= 3; ++level) {
        std::vector<Item> line;
        // Twelve cells, six columns apart: c = 1 gives column 8 and c = 12 gives column 74. The
        // longest label, such as L0c12, has five characters and so still leaves a space before the
        // next cell.
        for (int c = 1; c <= 12; ++c)
            line.push_back({6 * c + 2, "L" + std::to_string(level) + "c" + std::to_string(c)});
        page.push_back(line);
    }
    page.push_back({{19, "7"}, {32, "3"}, {44, "2.5"}, {57, "1850"}});
    page.push_back({});
    // Interior, heating, kitchen (1 2 1 2 0 1 2 1 1), attic (1 2 1 2 1 2 1 0 0), ratings.
    const char* kitchen[] = {"", "X", " ", "X", " ", "", "X", " ", "X", "X"};
    // Index 0 is a filler so that the subscripts run from 1 like the rows. Code 1 becomes an X,
    // code 2 a printed space and code 0 an empty text. The last two must be kept apart, because a
    // space moves the line one column further than nothing does.
    const char* attic[] = {"", "X", " ", "X", " ", "X", " ", "X", "", ""};
    // These are columns, not ratings: 70 for rating 1 and three more for each step. The same step
    // backwards gives 67, the column EdgeCases expects for rating 0.
    const int rating[] = {0, 70, 73, 76, 79, 70, 73, 76, 79, 70};
    for (int i = 1; i <= 9; ++i)
        page.push_back({{10, "Finish " + std::to_string(i)},
                        {27, "Heat " + std::to_string(i)},
                        {40, kitchen[i]},
                        {50, attic[i]},
                        {rating[i], "X"}});
    // Car storage 1 2 2 1 2 1 1 2 1: garage, attached, adequate / carport, detached,
    // inadequate / none, built-in, electric door.
    page.push_back({{20, "X"}, {31, "X"}, {50, "X"}, {73, "X"}});
    page.push_back({{8, " 2 "}, {20, " "}, {31, " "}, {50, " "}, {70, " 45 "}});
    page.push_back({{8, "Good"}, {20, " "}, {31, "X"}, {50, "X"}, {70, " 55 "}});
    page.push_back({{12, "General comment 1"}});
    page.push_back({{3, "General comment 2"}});
    page.push_back({{3, "General comment 3"}});
    page.push_back({{48, "General comment 4"}});
    for (int i = 5; i <= 7; ++i) page.push_back({{3, "General comment " + std::to_string(i)}});
    page.push_back({{67, "Stable"}});
    for (int i = 9; i <= 11; ++i) page.push_back({{3, "General comment " + std::to_string(i)}});
    for (int i = 0; i < 5; ++i) page.push_back({});
    // This checks the table above, not the printer. A miscounted row stops the test here instead
    // of showing up as a string of misplaced lines.
    ASSERT_EQ(page.size(), 85u);
    ExpectPage(PrintSide(1), page);
}

// Expected texts follow from the columns. The address starts at 12 and the next item at 50, which
// leaves 38 places, so 40 letters lose two. A comment starting at column 3 has 78 places up to
// column 80. Members of a case are given in order, so one that sets toTheEnd to false has to write
// the 85 before it.
TEST(PrintSideOne, EdgeCases) {
    struct Case {
        const char* what;
        std::function<void(Program&)> change;
        int line;  // 1-based
        int column;
        std::string text;  // what the line holds from the column on
        std::size_t lines = 85;
        bool toTheEnd = true;  // and nothing after it
    } cases[] = {
        {"an empty element sends only the spaces to the next item",
         [](Program& p) { p.report.SubjectText[5].clear(); }, 1, 1,
         std::string(49, ' ') + "Tract 0452"},
        {"an empty last item still brings the head to its column",
         [](Program& p) { p.report.SubjectText[2].clear(); }, 1, 12,
         "12 Oak Lane" + std::string(27, ' ')},
        {"a text past the next item's column is cut there",
         [](Program& p) { p.report.SubjectText[5] = std::string(40, 'A'); }, 1, 1,
         std::string(11, ' ') + std::string(38, 'A') + "Tract 0452"},
        {"the lines after a cut text stay where they are",
         [](Program& p) { p.report.SubjectText[5] = std::string(40, 'A'); }, 2, 5, "Springfield",
         85, false},
        {"rights code 0: no box, the line still reaches column 45",
         [](Program& p) { p.report.PropertyRightsCode = 0; }, 6, 26,
         "Subject 17" + std::string(9, ' ')},
        {"rights code 4: the box on line 9", [](Program& p) { p.report.PropertyRightsCode = 4; }, 9,
         45, "X"},
        {"neighbourhood code 0 marks column 6",
         [](Program& p) { p.report.NeighborhoodCode[1] = 0; }, 10, 1, "     X"},
        {"rating 0 marks column 67", [](Program& p) { p.report.NeighborhoodRating[1] = 0; }, 11, 67,
         "X"},
        {"rating 5 spells None from column 70 to 79",
         [](Program& p) { p.report.NeighborhoodRating[6] = 5; }, 16, 1,
         std::string(69, ' ') + "N  O  N  E"},
        {"land use change 1", [](Program& p) { p.report.NeighborhoodCode[7] = 1; }, 17, 27,
         "X" + std::string(45, ' ') + "X"},
        {"occupancy owner", [](Program& p) { p.report.NeighborhoodCode[8] = 1; }, 18, 27,
         "X" + std::string(10, ' ') + "X" + std::string(37, ' ') + "X"},
        {"occupancy over 5 % vacant", [](Program& p) { p.report.NeighborhoodCode[8] = 4; }, 21, 17,
         "Nbhd 16" + std::string(14, ' ') + "X" + std::string(31, ' ') + "X"},
        {"property rating 0 marks column 67", [](Program& p) { p.report.PropertyRating[1] = 0; },
         58, 67, "X"},
        {"lower-case present prints at column 40",
         [](Program& p) { p.report.SiteText[6] = "present"; }, 31, 1,
         std::string(39, ' ') + "present" + std::string(18, ' ') + "Good"},
        {"a lower-case x utility is text at column 14",
         [](Program& p) { p.report.SiteText[7] = "x"; }, 33, 1, std::string(13, ' ') + "x ", 85,
         false},
        {"site improvement code 3 prints no mark",
         [](Program& p) { p.report.SiteImprovementCode[1] = 3; }, 33, 32,
         "Asphalt" + std::string(26, ' ') + "Lawn"},
        {"yes/no code 2 prints a space at its column, 0 nothing",
         [](Program& p) { p.report.KitchenCode[1] = 2, p.report.AtticCode[1] = 0; }, 58, 27,
         "Heat 1" + std::string(37, ' ') + "X"},
        {"a code out of range prints no yes/no mark",
         [](Program& p) { p.report.CarStorageCode[1] = 7; }, 67, 20, std::string(11, ' ') + "X", 85,
         false},
        {"a comment line of 77 characters fits",
         [](Program& p) { p.report.GeneralComment[2] = std::string(77, 'c'); }, 71, 1,
         "  " + std::string(77, 'c')},
        {"a text of 80 columns ends its line once",
         [](Program& p) { p.report.GeneralComment[2] = std::string(78, 'c'); }, 72, 1,
         "  General comment 3"},
        {"a longer comment is cut at column 80",
         [](Program& p) { p.report.GeneralComment[2] = std::string(80, 'c'); }, 71, 1,
         "  " + std::string(78, 'c')},
        {"... and the next comment keeps its line",
         [](Program& p) { p.report.GeneralComment[2] = std::string(80, 'c'); }, 72, 1,
         "  General comment 3"},
        {"a number too wide for its room fills it with stars",
         [](Program& p) { p.report.CarCount = 1.234567e12f; }, 68, 8, std::string(12, '*') + " ",
         85, false},
    };
    for (const Case& c : cases) {
        // Each case expects the filled report with its own change alone: the second one needs "12
        // Oak Lane" back after the first has cleared it.
        const std::vector<std::string> lines = PrintSide(1, c.change);
        // A wrong count would make the line numbers below meaningless. ASSERT leaves the whole
        // test, so the cases after a failing one are not run.
        ASSERT_EQ(lines.size(), c.lines) << c.what;
        ExpectFrom(lines, c.line, c.column, c.text, c.toTheEnd, c.what);
    }
}

TEST(PrintSideOne, ChangesNothingInTheReport) {
    Printing pr;
    // Filling comes before the copy; the other way round, the filling itself would count as a
    // change.
    FillReport(pr.p);
    // This has to be a copy. A reference would compare the report with itself and pass whatever
    // the layout did.
    const Report before = pr.p.report;
    // The layout is called directly, on a Program the test still holds, because PrintSide hands
    // back only the printed lines.
    SideOneLayout(pr.p);
    // A failure tells only that the two reports differ, not in which field.
    EXPECT_TRUE(pr.p.report == before);
}

}  // namespace vedo::test
