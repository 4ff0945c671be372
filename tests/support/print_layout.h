// A filled report printed into memory side by side, and the checks of the lines it gives, for the
// tests of the print layouts.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/headless.h"
#include "print/side_one.h"
#include "print/side_two.h"
#include "program/program.h"
#include "tests/support/harness.h"

// In a namespace of their own: other helpers of the tests have an Item of their own.
namespace vedo::test::print_layout {

// A program that prints into memory, as the print entry leaves it.
struct Printing {
    // Declared before p because members are built in this order and p is constructed with io; it
    // must also outlive p.
    HeadlessBackend io;
    Program p{io};
    // Borrowed pointer: the sink belongs to p.printerSink, so this is valid only as long as p
    // keeps that sink.
    MemorySink* sink;

    Printing() {
        auto memory = std::make_unique<MemorySink>();
        // The raw pointer is taken before the move, since the unique_ptr is null afterwards.
        sink = memory.get();
        p.printerSink = std::move(memory);
        p.PrintMark[1] = "X";
        p.PrintMark[2] = " ";
        p.PrintChoice = 2;
    }
};

// Splits at each CR LF and drops the pair, so a blank line comes back as an empty string and empty
// input gives no lines. "A\r\n\r\nB\r\n" yields "A", "" and "B".
inline std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    // After the loop, start stands just past the last CR LF. Text left beyond it is not among the
    // returned lines, so this check is what reveals it.
    EXPECT_EQ(start, bytes.size()) << "the last line has no line end";
    for (const std::string& l : lines)
        EXPECT_EQ(l.find_first_of("\r\n"), std::string::npos) << "a bare CR or LF in: " << l;
    return lines;
}

// A report in which every element that a side prints has a value of its own.
inline void FillReport(Program& p) {
    Report& r = p.report;
    r.PropertyRightsCode = 1;
    // The leading empty string fills element 0, so that position n in the list is element n:
    // "Subject 17" lands in element 17. Keep the place of each entry when changing one. The lists
    // for the other texts below work the same way.
    r.SubjectText = {"",
                     "John Q Owner",
                     "Tract 0452",
                     "Map 14-22",
                     "62704",
                     "12 Oak Lane",
                     "Springfield",
                     "Sangamon",
                     "IL",
                     "Lot 7 Block 3 Oak Park Addition",
                     "125000",
                     "06/14",
                     "First Federal Bank",
                     "100 Main Street",
                     "2150.40",
                     "1987",
                     "25",
                     "Subject 17",
                     ""};
    // Element 0 is a filler here and in the number tables below; the loops copy from index 1 on.
    const float codes[] = {0, 1, 2, 3, 1, 2, 3, 2, 3};
    for (int n = 1; n <= 8; ++n) r.NeighborhoodCode[n] = codes[n];
    const float ratings[] = {0, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2};
    for (int n = 1; n <= 12; ++n) r.NeighborhoodRating[n] = ratings[n];
    r.LandUseText = {"", "60", "10", "5", "15", "3", "7", "", "", "", ""};
    r.NeighborhoodText[10] = "80", r.NeighborhoodText[11] = "5";
    r.NeighborhoodText[12] = "250", r.NeighborhoodText[13] = "40";
    r.NeighborhoodText[14] = "120", r.NeighborhoodText[15] = "15";
    r.NeighborhoodText[16] = "Nbhd 16";
    r.NeighborhoodComment = {"", "Neighborhood comment one", "Neighborhood comment two",
                             "Neighborhood comment three", "Neighborhood comment four"};
    r.SiteText = {"",        "80 x 120",  "9600 sq ft", "No",       "R-1 Single", "Legal",
                  "Present", "X",         "X",          "City",     "X",          "None",
                  "Asphalt", "Concrete",  "Walk",       "Electric", "Gravel",     "Level",
                  "Typical", "Rectangle", "Good",       "Average",  "Lawn",       "Paved",
                  "Utility", "No",        "Zone C"};
    const float improvements[] = {0, 1, 2, 1, 3, 2};
    for (int n = 1; n <= 5; ++n) r.SiteImprovementCode[n] = improvements[n];
    r.SiteComment = {"", "Site comment one", "Site comment two", "Site comment three"};
    // Each text names its own place, so a misplaced item shows where it came from: "I2.3" is
    // column 2, element 3.
    for (int c = 1; c <= 5; ++c)
        for (int i = 1; i <= 9; ++i)
            r.ImprovementColumn(c)[i] = "I" + std::to_string(c) + "." + std::to_string(i);
    // Levels count from 0 but columns from 1, so the texts run from "L0c1" to "L3c12".
    for (int level = 0; level <= 3; ++level)
        for (int c = 1; c <= 12; ++c)
            r.RoomGrid[level][c] = "L" + std::to_string(level) + "c" + std::to_string(c);
    r.FinishedRooms = "7", r.FinishedBedrooms = "3", r.FinishedBaths = "2.5";
    r.FinishedArea = "1850";
    const float kitchen[] = {0, 1, 2, 1, 2, 0, 1, 2, 1, 1};
    const float attic[] = {0, 1, 2, 1, 2, 1, 2, 1, 0, 0};
    for (int i = 1; i <= 9; ++i) {
        r.InteriorFinish[i] = "Finish " + std::to_string(i);
        r.HeatingCooling[i] = "Heat " + std::to_string(i);
        r.KitchenCode[i] = kitchen[i];
        r.AtticCode[i] = attic[i];
    }
    const float property[] = {0, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2};
    for (int i = 1; i <= 10; ++i) r.PropertyRating[i] = property[i];
    r.PropertyRating[11] = 45, r.PropertyRating[12] = 55;
    const float car[] = {0, 1, 2, 2, 1, 2, 1, 1, 2, 1};
    for (int i = 1; i <= 9; ++i) r.CarStorageCode[i] = car[i];
    r.CarCount = 2, r.CarStorageCondition = "Good";
    for (int i = 1; i <= 11; ++i) r.GeneralComment[i] = "General comment " + std::to_string(i);
    // Replaces the "General comment 8" that the loop has just stored, so it must come after the
    // loop.
    r.GeneralComment[8] = "Stable";

    // Side two.
    r.DwellingArea[1] = 1500, r.DwellingRate[1] = 55.5f, r.CostFigure[1] = 83250;
    r.DwellingArea[2] = 200, r.DwellingRate[2] = 30, r.CostFigure[2] = 6000;
    for (int i = 1; i <= 14; ++i) r.CostComment[i] = "Cost comment " + std::to_string(i);
    r.CostComment[15] = "Fireplace", r.CostComment[16] = "Deck";
    r.CostComment[17] = "Windows", r.CostComment[18] = "Porch";
    // The amounts agree with one another. Elements 1 to 7 add up to 107350 in element 9; elements
    // 14 to 16 (8000 + 1660 + 1000) give 10660 in element 10; the difference, 96690, is element
    // 11. Adding 30000 and the 5000 of element 8 gives 131690 in element 13. Changing one figure
    // means changing those that follow from it.
    const float figures[] = {0,     83250, 6000,  3500,   2000, 1200, 1800, 9600, 5000, 107350,
                             10660, 96690, 30000, 131690, 8000, 1660, 1000, 20,   480};
    for (int i = 1; i <= 18; ++i) r.CostFigure[i] = figures[i];
    r.WarrantyAnswer = "Y", r.WarrantyProgram = "HBW", r.WarrantyExpires = "2030";
    r.FhaVaConforms = "2";
    r.FhaVaExplanation1 = "Explanation one", r.FhaVaExplanation2 = "Explanation two";
    r.SubjectMarketColumn[1] = "14 Elm Street", r.SubjectMarketColumn[2] = "Springfield";
    r.SubjectMarketColumn[3] = "Inspection";
    const char* streets[] = {"", "22 Pine St", "9 Birch Rd", "301 Cedar Ave"};
    const char* cities[] = {"", "Springfield", "Chatham", "Riverton"};
    const char* sources[] = {"", "MLS 1", "MLS 2", "Deed"};
    const char* areas[] = {"", "1900", "1800 sf", "1750"};
    for (int j = 1; j <= 3; ++j) {
        r.CompMarketText[1][j] = streets[j];
        r.CompMarketText[2][j] = cities[j];
        r.CompMarketText[3][j] = sources[j];
        r.CompText[j] = std::to_string(j) + " blocks";
    }
    r.CompPrice = {125000, 128000, 131500, 119900, 0};
    for (int k = 4; k <= 26; ++k) {
        r.SubjectMarketColumn[k] = "Subj row " + std::to_string(k);
        for (int j = 1; j <= 3; ++j) {
            r.CompMarketText[k][j] = "R" + std::to_string(k) + " C" + std::to_string(j);
            // Rows divisible by 5 get no adjustment and the second comparable gets negative ones,
            // so zero and both signs occur. Row 7 holds 701, -702 and 703, row 10 only zeros.
            r.CompAdjustment[k][j] = k % 5 == 0 ? 0 : (j == 2 ? -1.0f : 1.0f) * (k * 100 + j);
        }
    }
    // Row 14 gets area texts in place of the loop's, so these lines must stay below it. Its
    // adjustments remain 1401, -1402 and 1403.
    r.SubjectMarketColumn[14] = "1850";
    for (int j = 1; j <= 3; ++j) r.CompMarketText[14][j] = areas[j];
    // Set directly, not summed from the rows above. With the prices they give the adjusted values
    // below: 128000 + 2500 = 130500, 131500 - 3000 = 128500, and 119900 unchanged.
    r.CompNetAdjustment[1] = 2500, r.CompNetAdjustment[2] = -3000, r.CompNetAdjustment[3] = 0;
    r.CompAdjustedValue = {0, 130500, 128500, 119900, 0};
    r.MarketComment = {"", "Market comment one", "Market comment two", "Market comment three"};
    r.IndicatedMarketValue = 129000;
    // 1100 times 115 is the 126500 stored as the income value.
    r.EconomicRent = 1100, r.GrossRentMultiplier = 115, r.IncomeValue = 126500;
    r.RequirementCode = 2;
    r.ConditionText = {"", "Condition one", "Condition two"};
    r.ReconciliationText = {"", "Reconciliation one", "Reconciliation two", "Reconciliation 3"};
    r.AppraisalDate = "07/01/26", r.EstimatedValueText = " 129000";
    r.InstructionsChoice = 2;
    p.AppraiserName = "Pat Appraiser";
}

// A line as the page table places its items: each text from its column, spaces between, and
// nothing after the last (an item with an empty text only brings the line up to its column).
struct Item {
    // Counted from 1; Compose subtracts 1 to get the string index.
    int column;
    std::string text;
};
inline std::string Compose(const std::vector<Item>& items) {
    std::string line;
    for (const Item& item : items) {
        const auto at = static_cast<std::size_t>(item.column - 1);
        // Only ever lengthens the line, which also guarantees that the replace below starts within
        // it. {3, "AB"} gives two spaces and "AB"; a following {7, ""} pads that to six
        // characters. Where items overlap, the later one wins.
        if (line.size() < at + item.text.size()) line.resize(at + item.text.size(), ' ');
        line.replace(at, item.text.size(), item.text);
    }
    return line;
}

// Prints with the given settings and returns the lines.
inline std::vector<std::string> PrintSide(int side,
                                          const std::function<void(Program&)>& change = {},
                                          Printing* keep = nullptr) {
    Printing local;
    Printing& pr = keep ? *keep : local;
    // Runs on a kept Printing too and overwrites what the caller had put in these fields.
    // Differences from the standard report therefore go in through change, which is applied after
    // the filling and before the layout.
    FillReport(pr.p);
    if (change) change(pr.p);
    if (side == 1)
        SideOneLayout(pr.p);
    else
        SideTwoLayout(pr.p);
    return Lines(pr.sink->bytes);
}

inline void ExpectPage(const std::vector<std::string>& lines,
                       const std::vector<std::vector<Item>>& page) {
    // An ASSERT, because the loop indexes lines by the size of page and must not run when the
    // counts differ.
    ASSERT_EQ(lines.size(), page.size());
    for (std::size_t i = 0; i < page.size(); ++i)
        EXPECT_EQ(lines[i], Compose(page[i])) << "line " << i + 1;
}

// Line `line` holds `text` from `column` on (and nothing after it when `toTheEnd`).
inline void ExpectFrom(const std::vector<std::string>& lines, int line, int column,
                       const std::string& text, bool toTheEnd, const char* what) {
    // The line number counts from 1 and must exist in lines; it is not checked here.
    const std::string& l = lines[static_cast<std::size_t>(line - 1)];
    const auto from = static_cast<std::size_t>(column - 1);
    // A line that ends right before the column is not too short: it yields an empty string, which
    // matches an empty text. With toTheEnd, trailing blanks count as a difference too.
    const std::string got = l.size() < from ? "<line too short>"
                            : toTheEnd      ? l.substr(from)
                                            : l.substr(from, text.size());
    EXPECT_EQ(got, text) << what << ": line " << line << " is \"" << l << "\"";
}

// Builds a 17-character cell: the text cut or padded to 11, then the amount right-aligned in 6, or
// six blanks for zero. "R7 C2" with -702 gives "R7 C2", six blanks, two more blanks and "-702".
// Fractions are dropped, and the amount with its sign must fit in six characters because the
// padding length is unsigned.
inline std::string Cell(const std::string& text, float adjustment) {
    std::string cell = (text + std::string(11, ' ')).substr(0, 11);
    if (adjustment == 0) return cell + std::string(6, ' ');
    std::string amount = std::to_string(static_cast<int>(adjustment));
    return cell + std::string(6 - amount.size(), ' ') + amount;
}

}  // namespace vedo::test::print_layout
