// Side two of the form: every item at its line and column, the edge cases of its page table, and
// the "Equal" marks of the empty cells.
#include "print/side_two.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "console/headless.h"
#include "print/side_one.h"
#include "print/side_page.h"
#include "program/program.h"
#include "report/report_format.h"
#include "tests/support/harness.h"
#include "tests/support/print_layout.h"

namespace vedo::test {

using namespace print_layout;

// The page is a list of lines, and a line's place in that list is its line number on the form; {}
// stands for a blank line. A row added or dropped therefore shifts all that follow, which the size
// check at the end catches before anything is compared.
TEST(PrintSideTwo, EveryItemAtItsLineAndColumn) {
    std::vector<std::vector<Item>> page = {
        {{51, " 1500 "}, {64, " 55.5 "}, {73, " 83250"}},
        {{3, "Cost comment 1"}, {51, " 200 "}, {64, " 30 "}, {73, "  6000"}},
        {{3, "Cost comment 2"}, {49, "Fireplace"}, {73, "  3500"}},
        {{3, "Cost comment 3"}, {49, "Deck"}, {73, "  2000"}},
        {{3, "Cost comment 4"}, {60, "Windows"}, {73, "  1200"}},
        {{3, "Cost comment 5"}, {56, "Porch"}, {73, "  1800"}},
        {{3, "Cost comment 6"}, {53, " 480 "}, {64, " 20 "}, {73, "  9600"}},
        {{3, "Cost comment 7"}, {73, "107350"}},
        {{3, "Cost comment 8"}},
        {{3, "Cost comment 9"}},
        {{3, "Cost comment 10"}, {51, " 8000 "}, {58, " 1660 "}, {65, " 1000 "}, {73, " 10660"}},
        {{3, "Cost comment 11"}, {73, " 96690"}},
        {{3, "Cost comment 12"}, {73, "  5000"}},
        {{3, "Cost comment 13"}, {73, " 30000"}},
        {{3, "Cost comment 14"}},
        {{73, "131690"}},
        {{59, "X"}},
        {{41, "X"}, {59, "HBW"}},
        {{10, "Explanation one"}, {59, "2030"}},
        {{10, "Explanation two"}},
        {},
        {},
        {},
        {},
        {{14, "14 Elm Str"}, {25, "22 Pine St"}, {44, "9 Birch Rd"}, {63, "301 Cedar Ave"}},
        {{14, "Springfiel"}, {25, "Springfield"}, {44, "Chatham"}, {63, "Riverton"}},
        {{25, "1 blocks"}, {44, "2 blocks"}, {63, "3 blocks"}},
        {{14, "125000"}, {35, "128000"}, {54, "131500"}, {73, "119900"}},
        // 125000 / 1850, 128000 / 1900, 131500 / 1800, 119900 / 1750.
        {{14, " 67.57"}, {25, " 67.37"}, {44, " 73.06"}, {63, " 68.51"}},
        {{14, "Inspection"}, {25, "MLS 1"}, {44, "MLS 2"}, {63, "Deed"}},
        {},
    };
    // A copy of the filled report, taken from a program that is not printed, so the expected grid
    // rows are built from the input and not from anything the layout left behind.
    Report filled;
    {
        Printing pr;
        FillReport(pr.p);
        filled = pr.p.report;
    }
    // The subject takes ten columns from 14, and the comparables start at 25, 44 and 63, 19 apart.
    // A cell is 11 columns of text and 6 of adjustment, 17 in all, which leaves two blank columns
    // before the next one.
    auto gridRow = [&](int k) {
        std::vector<Item> line = {{14, filled.SubjectMarketColumn[k].substr(0, 10)}};
        for (int j = 1; j <= 3; ++j)
            line.push_back({25 + 19 * (j - 1),
                            Cell(filled.CompMarketText[k][j], filled.CompAdjustment[k][j])});
        return line;
    };
    for (int k = 4; k <= 12; ++k) page.push_back(gridRow(k));
    page.push_back({});
    for (int k = 13; k <= 26; ++k) page.push_back(gridRow(k));
    // Net adjustments 2500, -3000, 0; percentages 2, -2, 0 beside the adjusted values.
    page.push_back({{24, " X" + std::string(12, ' ') + "2500"},
                    {43, std::string(6, ' ') + "X" + std::string(6, ' ') + "-3000"},
                    {62, " X" + std::string(15, ' ') + "0"}});
    page.push_back({});
    // The percentage is taken of the comparable's own price and rounded to a whole number: 2500 /
    // 128000 = 1.95 % prints 2, and -3000 / 131500 = -2.28 % prints -2. Five columns of
    // percentage, seven spaces and six of value end below the last digit of the net adjustment.
    page.push_back({{24, "   2%" + std::string(7, ' ') + "130500"},
                    {43, "  -2%" + std::string(7, ' ') + "128500"},
                    {62, "   0%" + std::string(7, ' ') + "119900"}});
    page.push_back({{18, "Market comment one"}});
    page.push_back({{3, "Market comment two"}});
    page.push_back({{3, "Market comment three"}});
    page.push_back({{73, "129000"}});
    page.push_back({{41, " 1100 "}, {65, " 115 "}, {73, "126500"}});
    page.push_back({{21, "X"}});
    page.push_back({{22, "Condition one"}});
    page.push_back({{3, "Condition two"}});
    page.push_back({{13, "Reconciliation one"}});
    page.push_back({{3, "Reconciliation two"}});
    page.push_back({{3, "Reconciliation 3"}});
    page.push_back({});
    page.push_back({});
    page.push_back({{3, "X"}, {72, "X"}});
    page.push_back({{47, "07/01/26"}, {72, " 129000"}});
    for (int i = 0; i < 4; ++i) page.push_back({});
    page.push_back({{13, "Pat Appraiser"}});
    for (int i = 0; i < 5; ++i) page.push_back({});
    ASSERT_EQ(page.size(), 83u);
    ExpectPage(PrintSide(2), page);
}

// Each case starts from a newly filled report, makes its one change and looks at one line. An
// answer that matches no box prints no mark, a missing price or area gives blanks of the usual
// width so that what follows keeps its column, and an amount of 0 is dropped, printed as 0 or
// replaced by a word depending on the line.
TEST(PrintSideTwo, EdgeCases) {
    struct Case {
        const char* what;
        std::function<void(Program&)> change;
        // Line and column count from 1, as on the form.
        int line;
        int column;
        std::string text;
        // When true, the line must end with the text, trailing spaces included, so an empty text
        // at column 1 asks for a wholly blank line. When false, only as many characters as the
        // text has are compared.
        bool toTheEnd = true;
    } cases[] = {
        {"a grid text of 14 characters is cut to 11",
         [](Program& p) { p.report.CompMarketText[4][1] = "Brick Colonial"; }, 32, 25,
         "Brick Colon   401  R4 C2", false},
        {"an empty cell prints Equal, with its adjustment",
         [](Program& p) { p.report.CompMarketText[6][1].clear(); }, 34, 25,
         "Equal         601  R6 C2", false},
        {"a subject address of 25 characters prints its first 10",
         [](Program& p) { p.report.SubjectMarketColumn[1] = "1234 Longfellow Boulevard"; }, 25, 14,
         "1234 Longf 22 Pine St", false},
        {"a warranty answer of Yes prints no mark: the line is blank",
         [](Program& p) { p.report.WarrantyAnswer = "Yes"; }, 17, 1, ""},
        {"a warranty answer of n marks column 65",
         [](Program& p) { p.report.WarrantyAnswer = "n"; }, 17, 1, std::string(64, ' ') + "X"},
        {"no conformity answer: no mark, the program still at 59",
         [](Program& p) { p.report.FhaVaConforms.clear(); }, 18, 1, std::string(58, ' ') + "HBW"},
        {"conforms 1 marks column 35", [](Program& p) { p.report.FhaVaConforms = "1"; }, 18, 35,
         "X" + std::string(23, ' ') + "HBW"},
        {"a dwelling line without an amount stops at the comment",
         [](Program& p) { p.report.CostFigure[2] = 0; }, 2, 1, "  Cost comment 1"},
        {"an extra without an amount still reaches column 73",
         [](Program& p) { p.report.CostFigure[3] = 0; }, 3, 49, "Fireplace" + std::string(15, ' ')},
        {"no garage amount: nothing after the comment",
         [](Program& p) { p.report.CostFigure[7] = 0; }, 7, 1, "  Cost comment 6"},
        {"no depreciation prints None", [](Program& p) { p.report.CostFigure[10] = 0; }, 11, 18,
         std::string(55, ' ') + "None"},
        {"total cost new of 0 is still printed", [](Program& p) { p.report.CostFigure[9] = 0; }, 8,
         73, "     0"},
        {"a net adjustment of 0 is the plus mark with 0",
         [](Program& p) { p.report.CompNetAdjustment[1] = 0; }, 56, 24,
         " X" + std::string(15, ' ') + "0 " + std::string(6, ' ') + "X", false},
        {"minus one fiftieth of the price: minus mark and -2 %",
         [](Program& p) {
             // 2560 is exactly 2 % of the price 128000, and 128000 - 2560 = 125440 is the adjusted
             // value that belongs to it.
             p.report.CompNetAdjustment[1] = -2560, p.report.CompAdjustedValue[1] = 125440;
         },
         56, 24, std::string(6, ' ') + "X" + std::string(6, ' ') + "-2560 ", false},
        {"... and its percentage",
         [](Program& p) {
             p.report.CompNetAdjustment[1] = -2560, p.report.CompAdjustedValue[1] = 125440;
         },
         58, 24, "  -2%" + std::string(7, ' ') + "125440  ", false},
        {"a comparable without a price: a blank percentage of the right width",
         [](Program& p) { p.report.CompPrice[2] = 0; }, 58, 43,
         std::string(12, ' ') + "128500" + std::string(4, ' ') + "0%", false},
        {"no price and no adjustment: still blank, no NaN",
         [](Program& p) { p.report.CompPrice[1] = 0, p.report.CompNetAdjustment[1] = 0; }, 58, 24,
         std::string(12, ' ') + "130500" + std::string(3, ' ') + "-2%", false},
        {"an area that is not a number leaves its rate blank",
         [](Program& p) { p.report.CompMarketText[14][1] = "large"; }, 29, 14,
         " 67.57" + std::string(5 + 6 + 13, ' ') + " 73.06", false},
        {"an empty subject area leaves its rate blank",
         [](Program& p) { p.report.SubjectMarketColumn[14].clear(); }, 29, 1,
         std::string(24, ' ') + " 67.37", false},
        {"no income value prints N/A", [](Program& p) { p.report.IncomeValue = 0; }, 63, 1,
         std::string(73, ' ') + "N/A"},
        {"requirement 0 leaves the line blank", [](Program& p) { p.report.RequirementCode = 0; },
         64, 1, ""},
        {"requirement 1 marks column 14", [](Program& p) { p.report.RequirementCode = 1; }, 64, 1,
         std::string(13, ' ') + "X"},
        {"requirement 3 marks column 58", [](Program& p) { p.report.RequirementCode = 3; }, 64, 58,
         "X"},
        {"requirement 2.5 names no answer: the line is blank",
         [](Program& p) { p.report.RequirementCode = 2.5f; }, 64, 1, ""},
        {"instructions 1: X on line 71", [](Program& p) { p.report.InstructionsChoice = 1; }, 71, 1,
         "  X"},
        {"instructions 1: line 72 blank", [](Program& p) { p.report.InstructionsChoice = 1; }, 72,
         1, ""},
        {"instructions 0 counts as the attached form: line 71 blank",
         [](Program& p) { p.report.InstructionsChoice = 0; }, 71, 1, ""},
        {"instructions 0: both marks on line 72",
         [](Program& p) { p.report.InstructionsChoice = 0; }, 72, 1,
         "  X" + std::string(68, ' ') + "X"},
        {"instructions 1.4 is not 1: line 71 blank",
         [](Program& p) { p.report.InstructionsChoice = 1.4f; }, 71, 1, ""},
        {"instructions 0.6 counts as the attached form",
         [](Program& p) { p.report.InstructionsChoice = 0.6f; }, 72, 1,
         "  X" + std::string(68, ' ') + "X"},
        {"the date line stays line 73 either way",
         [](Program& p) { p.report.InstructionsChoice = 1; }, 73, 47,
         "07/01/26" + std::string(17, ' ') + " 129000"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = PrintSide(2, c.change);
        // Guards the indexing in ExpectFrom, and shows that no change adds or drops a line of the
        // side.
        ASSERT_EQ(lines.size(), 83u) << c.what;
        ExpectFrom(lines, c.line, c.column, c.text, c.toTheEnd, c.what);
    }
}

TEST(PrintSideTwo, EmptyCellsBecomeEqualInTheReport) {
    Printing pr;
    FillReport(pr.p);
    for (int k = 4; k <= 26; ++k) pr.p.report.CompMarketText[k][2].clear();
    pr.p.report.CompMarketText[2][2].clear();  // above the adjustment rows: left alone
    // Taken after the cells are emptied and before the print, so the marks written by the layout
    // are the sole difference left to explain.
    const Report before = pr.p.report;
    SideTwoLayout(pr.p);
    const std::vector<std::string> lines = Lines(pr.sink->bytes);
    for (int k = 4; k <= 26; ++k) {
        EXPECT_EQ(pr.p.report.CompMarketText[k][2], "Equal") << "row " << k;
        const int line = k <= 12 ? 28 + k : 29 + k;
        // Index 43 is column 44, where the second comparable starts; the 11 characters are its
        // text, padded, without the adjustment.
        EXPECT_EQ(lines[line - 1].substr(43, 11), "Equal      ") << "row " << k;
    }
    EXPECT_EQ(pr.p.report.CompMarketText[2][2], "");
    // A later save keeps them.
    const std::string saved = WriteReportText(pr.p.report);
    int equals = 0;
    for (std::size_t i = saved.find("Equal"); i != std::string::npos;
         i = saved.find("Equal", i + 1))
        ++equals;
    // Rows 4 to 26 make 23 marks. The count also fails if the emptied cell of row 2 were marked.
    EXPECT_EQ(equals, 23);
    // Nothing else changes.
    Report expected = before;
    for (int k = 4; k <= 26; ++k) expected.CompMarketText[k][2] = "Equal";
    EXPECT_TRUE(pr.p.report == expected);
}

// Prints the same program twice and replaces two valid answers with ones that match no box. A mark
// carried over from the first print would show up in the second.
TEST(PrintSideTwo, MarksAreWorkedOutAfreshOnEveryPrint) {
    Printing pr;
    FillReport(pr.p);
    SideTwoLayout(pr.p);
    pr.p.report.WarrantyAnswer = "Yes";
    pr.p.report.FhaVaConforms = "3";
    // The sink goes on collecting across prints; without this the indexes below would still point
    // into the first page.
    pr.sink->bytes.clear();
    SideTwoLayout(pr.p);
    const std::vector<std::string> lines = Lines(pr.sink->bytes);
    EXPECT_EQ(lines[16], "");
    // HBW keeps column 59, while the mark that "2" had put at column 41 is gone.
    EXPECT_EQ(lines[17], std::string(58, ' ') + "HBW");
}

}  // namespace vedo::test
