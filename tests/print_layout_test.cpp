// The two sides of the form: every item at its line and column, the golden pages, and the edge
// cases of the page tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "print/side_one.h"
#include "print/side_page.h"
#include "print/side_two.h"
#include "program/program.h"
#include "report/report_format.h"
#include "tests/harness.h"

namespace vedo::test {

namespace {

// Built from the source directory, so the files are found from any working directory, and an
// update rewrites the ones in the source tree.
const std::filesystem::path kGolden = std::filesystem::path(VEDO_SOURCE_DIR) / "tests" / "golden";

// A program that prints into memory, as the print entry leaves it.
struct Printing {
    // Declared before p, which is built from it; members are destroyed in reverse order, so io
    // also outlives p.
    HeadlessBackend io;
    Program p{io};
    // Not owned: it points at the sink that p.printerSink holds, and is good until that sink is
    // replaced or this object ends.
    MemorySink* sink;

    Printing() {
        auto memory = std::make_unique<MemorySink>();
        // The address is read before the move hands ownership to the program; afterwards memory is
        // null.
        sink = memory.get();
        p.printerSink = std::move(memory);
        // Mark 1 is what a yes/no code of 1 prints, an X; mark 2 is the blank that a code of 2
        // prints in the same column.
        p.PrintMark[1] = "X";
        p.PrintMark[2] = " ";
        // Keeps a layout to its own side. With 4, SideOneLayout would carry on into side two, and
        // the line counts of side one would not hold.
        p.PrintChoice = 2;
    }
};

// Splits at CR LF, so "a", CR LF, CR LF gives two lines, "a" and an empty one, and empty bytes
// give none. The checks inside are EXPECT and not ASSERT because ASSERT can be used only in
// functions that return void.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    // After the loop start lies just past the last CR LF; anything left over is a line that was
    // not ended and is missing from the result.
    EXPECT_EQ(start, bytes.size()) << "the last line has no line end";
    // A lone CR or LF would move a printer's head without being counted here, and the line numbers
    // of the tests would no longer be those on paper.
    for (const std::string& l : lines)
        EXPECT_EQ(l.find_first_of("\r\n"), std::string::npos) << "a bare CR or LF in: " << l;
    return lines;
}

// A report in which every element that a side prints has a value of its own.
void FillReport(Program& p) {
    Report& r = p.report;
    r.PropertyRightsCode = 1;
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
    // Index 0 is a filler, since the codes count from 1. Codes 1 to 6 run twice through 1, 2, 3,
    // so each of the columns 18, 30 and 42 is marked twice; code 7 is the land use change and code
    // 8 the occupancy.
    const float codes[] = {0, 1, 2, 3, 1, 2, 3, 2, 3};
    for (int n = 1; n <= 8; ++n) r.NeighborhoodCode[n] = codes[n];
    // Runs through 1 to 5 and starts again, so both blocks of ratings include a 5, which prints "N
    // O  N  E" in place of an X. Ratings 1 to 4 mark columns 70, 73, 76 and 79.
    const float ratings[] = {0, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2};
    for (int n = 1; n <= 12; ++n) r.NeighborhoodRating[n] = ratings[n];
    r.LandUseText = {"", "60", "10", "5", "15", "3", "7", "", "", "", ""};
    r.NeighborhoodText[10] = "80", r.NeighborhoodText[11] = "5";
    r.NeighborhoodText[12] = "250", r.NeighborhoodText[13] = "40";
    r.NeighborhoodText[14] = "120", r.NeighborhoodText[15] = "15";
    r.NeighborhoodText[16] = "Nbhd 16";
    r.NeighborhoodComment = {"", "Neighborhood comment one", "Neighborhood comment two",
                             "Neighborhood comment three", "Neighborhood comment four"};
    // Some of these values choose their column: a capital "X" is a mark at column 11, while other
    // text in the same place, such as "City" or "None", prints from column 14. "Present" goes to
    // column 20, and in lower case it would go to column 40.
    r.SiteText = {"",        "80 x 120",  "9600 sq ft", "No",       "R-1 Single", "Legal",
                  "Present", "X",         "X",          "City",     "X",          "None",
                  "Asphalt", "Concrete",  "Walk",       "Electric", "Gravel",     "Level",
                  "Typical", "Rectangle", "Good",       "Average",  "Lawn",       "Paved",
                  "Utility", "No",        "Zone C"};
    const float improvements[] = {0, 1, 2, 1, 3, 2};
    for (int n = 1; n <= 5; ++n) r.SiteImprovementCode[n] = improvements[n];
    r.SiteComment = {"", "Site comment one", "Site comment two", "Site comment three"};
    // "I2.3" is item 3 of column 2, so a text that lands in the wrong cell names the one it
    // belongs to.
    for (int c = 1; c <= 5; ++c)
        for (int i = 1; i <= 9; ++i)
            r.ImprovementColumn(c)[i] = "I" + std::to_string(c) + "." + std::to_string(i);
    for (int level = 0; level <= 3; ++level)
        for (int c = 1; c <= 12; ++c)
            r.RoomGrid[level][c] = "L" + std::to_string(level) + "c" + std::to_string(c);
    r.FinishedRooms = "7", r.FinishedBedrooms = "3", r.FinishedBaths = "2.5";
    r.FinishedArea = "1850";
    // Holds all three kinds of answer: 1 prints an X, 2 prints a space at the mark's column and 0,
    // here at index 5, prints nothing.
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
    r.GeneralComment[8] = "Stable";

    // Side two.
    r.DwellingArea[1] = 1500, r.DwellingRate[1] = 55.5f, r.CostFigure[1] = 83250;
    r.DwellingArea[2] = 200, r.DwellingRate[2] = 30, r.CostFigure[2] = 6000;
    for (int i = 1; i <= 14; ++i) r.CostComment[i] = "Cost comment " + std::to_string(i);
    r.CostComment[15] = "Fireplace", r.CostComment[16] = "Deck";
    r.CostComment[17] = "Windows", r.CostComment[18] = "Porch";
    // The figures agree with one another: 1 to 7 add up to 107350 at index 9; 14 to 16, 8000 +
    // 1660 + 1000, make 10660 at index 10; the difference, 96690, is at 11; with 5000 from index 8
    // and 30000 from index 12 it gives 131690 at 13. Indexes 18 and 17, 480 x 20, make the 9600 at
    // 7.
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
    // Index 0 is the subject's price and 1 to 3 are the comparables', so the subject's rate is
    // 125000 / 1850 = 67.57.
    r.CompPrice = {125000, 128000, 131500, 119900, 0};
    // Rows 1 to 3 hold address, city and source and are set above; the rows with adjustments begin
    // at 4.
    for (int k = 4; k <= 26; ++k) {
        r.SubjectMarketColumn[k] = "Subj row " + std::to_string(k);
        for (int j = 1; j <= 3; ++j) {
            r.CompMarketText[k][j] = "R" + std::to_string(k) + " C" + std::to_string(j);
            // Rows 5, 10, 15, 20 and 25 get no adjustment, to cover the blank amount. Elsewhere
            // comparable 2 is negative: row 4 holds 401, -402 and 403.
            r.CompAdjustment[k][j] = k % 5 == 0 ? 0 : (j == 2 ? -1.0f : 1.0f) * (k * 100 + j);
        }
    }
    // Row 14 is the area that the price is divided by, so the made-up texts of the loop are
    // replaced by numbers here; before the loop they would be lost.
    r.SubjectMarketColumn[14] = "1850";
    for (int j = 1; j <= 3; ++j) r.CompMarketText[14][j] = areas[j];
    r.CompNetAdjustment[1] = 2500, r.CompNetAdjustment[2] = -3000, r.CompNetAdjustment[3] = 0;
    // Price plus net adjustment: 128000 + 2500 = 130500, 131500 - 3000 = 128500, and 119900
    // unchanged.
    r.CompAdjustedValue = {0, 130500, 128500, 119900, 0};
    r.MarketComment = {"", "Market comment one", "Market comment two", "Market comment three"};
    r.IndicatedMarketValue = 129000;
    r.EconomicRent = 1100, r.GrossRentMultiplier = 115, r.IncomeValue = 126500;
    r.RequirementCode = 2;
    r.ConditionText = {"", "Condition one", "Condition two"};
    r.ReconciliationText = {"", "Reconciliation one", "Reconciliation two", "Reconciliation 3"};
    // The leading space is part of the text and is printed as it stands, so the digits begin at
    // column 73 although the item is at 72.
    r.AppraisalDate = "07/01/26", r.EstimatedValueText = " 129000";
    r.InstructionsChoice = 2;
    p.AppraiserName = "Pat Appraiser";
}

// A line as the page table places its items: each text from its column, spaces between, and
// nothing after the last (an item with an empty text only brings the line up to its column).
struct Item {
    // Counts from 1, as the columns of the form do.
    int column;
    std::string text;
};
std::string Compose(const std::vector<Item>& items) {
    std::string line;
    for (const Item& item : items) {
        const auto at = static_cast<std::size_t>(item.column - 1);
        // Grows the line and never shortens it. An empty text at column 45 leaves a line of 44
        // characters, which is how the tables say that trailing spaces are sent.
        if (line.size() < at + item.text.size()) line.resize(at + item.text.size(), ' ');
        // Replaces the characters in place, so where two items overlap the later one wins.
        line.replace(at, item.text.size(), item.text);
    }
    return line;
}

// Prints with the given settings and returns the lines.
std::vector<std::string> PrintSide(int side, const std::function<void(Program&)>& change = {},
                                   Printing* keep = nullptr) {
    // Used when the caller passes no Printing. A caller that needs the bytes or the side numbers
    // passes its own, which outlives the call.
    Printing local;
    Printing& pr = keep ? *keep : local;
    FillReport(pr.p);
    // Runs after the filling, so that a case can overwrite any value, including settings of the
    // program such as PrintChoice.
    if (change) change(pr.p);
    if (side == 1)
        SideOneLayout(pr.p);
    else
        SideTwoLayout(pr.p);
    // Reads all that the sink holds; a Printing that was printed before would return its old lines
    // first, so a kept one should be new.
    return Lines(pr.sink->bytes);
}

void ExpectPage(const std::vector<std::string>& lines, const std::vector<std::vector<Item>>& page) {
    // Stops here on a different count, because the loop indexes both lists with one number.
    ASSERT_EQ(lines.size(), page.size());
    for (std::size_t i = 0; i < page.size(); ++i)
        EXPECT_EQ(lines[i], Compose(page[i])) << "line " << i + 1;
}

// Line `line` holds `text` from `column` on (and nothing after it when `toTheEnd`).
void ExpectFrom(const std::vector<std::string>& lines, int line, int column,
                const std::string& text, bool toTheEnd, const char* what) {
    // The caller has to make sure that the line exists; the tests assert the number of lines
    // first.
    const std::string& l = lines[static_cast<std::size_t>(line - 1)];
    const auto from = static_cast<std::size_t>(column - 1);
    // A line that ends before the column is reported as too short. One that ends exactly there
    // gives an empty text, which is what a case that expects nothing after the column compares
    // with.
    const std::string got = l.size() < from ? "<line too short>"
                            : toTheEnd      ? l.substr(from)
                                            : l.substr(from, text.size());
    EXPECT_EQ(got, text) << what << ": line " << line << " is \"" << l << "\"";
}

// One cell of the grid: 11 columns of text, cut or padded, and 6 of right-aligned adjustment. "R4
// C2" with -402 becomes "R4 C2", six spaces, two spaces and "-402", 17 characters.
std::string Cell(const std::string& text, float adjustment) {
    std::string cell = (text + std::string(11, ' ')).substr(0, 11);
    // No adjustment leaves its six columns blank rather than showing a 0.
    if (adjustment == 0) return cell + std::string(6, ' ');
    std::string amount = std::to_string(static_cast<int>(adjustment));
    // The amount may have at most six characters with its sign, or the subtraction wraps around.
    // The widest one of the filled report is -2602, with five.
    return cell + std::string(6 - amount.size(), ' ') + amount;
}

}  // namespace

// Compares the whole side with a table in which a line's place is its line number and {} is a
// blank line. Lines must match to their last character, so an element that is filled but missing
// from the table, such as "I5.9", is shown not to be printed.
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
    // The fifth column skips this line; its items 7 and 8 follow on the next two lines, at column
    // 70 instead of 74.
    page.push_back({{12, "I1.7"}, {29, "I2.7"}, {45, "I3.7"}, {61, "I4.7"}});
    page.push_back({{12, "I1.8"}, {29, "I2.8"}, {45, "I3.8"}, {61, "I4.8"}, {70, "I5.7"}});
    page.push_back({{12, "I1.9"}, {29, "I2.9"}, {45, "I3.9"}, {61, "I4.9"}, {70, "I5.8"}});
    page.push_back({});
    // Rooms.
    for (int level = 0; level <= 3; ++level) {
        std::vector<Item> line;
        for (int c = 1; c <= 12; ++c)
            line.push_back({6 * c + 2, "L" + std::to_string(level) + "c" + std::to_string(c)});
        page.push_back(line);
    }
    page.push_back({{19, "7"}, {32, "3"}, {44, "2.5"}, {57, "1850"}});
    page.push_back({});
    // Interior, heating, kitchen (1 2 1 2 0 1 2 1 1), attic (1 2 1 2 1 2 1 0 0), ratings.
    const char* kitchen[] = {"", "X", " ", "X", " ", "", "X", " ", "X", "X"};
    const char* attic[] = {"", "X", " ", "X", " ", "X", " ", "X", "", ""};
    // The columns for ratings 1 to 4, which is 67 + 3 x rating: 70, 73, 76, 79, and then over
    // again. The tenth rating is the X at column 73 of the line after this block.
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
    // A number brings a space before and after it, so " 2 " puts its digit at column 9, and the
    // line ends with the space after 45.
    page.push_back({{8, " 2 "}, {20, " "}, {31, " "}, {50, " "}, {70, " 45 "}});
    page.push_back({{8, "Good"}, {20, " "}, {31, "X"}, {50, "X"}, {70, " 55 "}});
    page.push_back({{12, "General comment 1"}});
    page.push_back({{3, "General comment 2"}});
    page.push_back({{3, "General comment 3"}});
    page.push_back({{48, "General comment 4"}});
    for (int i = 5; i <= 7; ++i) page.push_back({{3, "General comment " + std::to_string(i)}});
    // General comment 8, alone at column 67 between comments 7 and 9.
    page.push_back({{67, "Stable"}});
    for (int i = 9; i <= 11; ++i) page.push_back({{3, "General comment " + std::to_string(i)}});
    for (int i = 0; i < 5; ++i) page.push_back({});
    // Checks the table itself, so that a row too many or too few is reported as such and not as a
    // page that printed wrongly.
    ASSERT_EQ(page.size(), 85u);
    ExpectPage(PrintSide(1), page);
}

// The same kind of table for side two. The grid rows are built from the filled report instead of
// being written out, and the fixed lines before and after them are literal.
TEST(PrintSideTwo, EveryItemAtItsLineAndColumn) {
    // The six-column amounts from column 73 are the stored cost figures. Areas, rates and parts of
    // the depreciation have a space on both sides, so " 1500 " at column 51 shows its first digit
    // at 52.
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
    // A separate filling that is copied and dropped at the end of the block. PrintSide fills its
    // own program below, with equal values, so the expected rows do not depend on the printed
    // report.
    Report filled;
    {
        Printing pr;
        FillReport(pr.p);
        filled = pr.p.report;
    }
    auto gridRow = [&](int k) {
        // Cut at ten characters: "Subj row 4" just fits, and "Subj row 13" prints as "Subj row 1".
        // Column 24 therefore stays free before the first comparable at 25.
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
    // Whole percentages of the comparables' prices: 2500 / 128000 is 1.95 % and prints as 2, -3000
    // / 131500 is -2.28 % and prints as -2. Each item is 18 columns wide, like the net adjustments
    // two lines above.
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

// The whole pages byte for byte. VEDO_UPDATE_GOLDEN=1 writes them anew after a deliberate change.
TEST(PrintGolden, BothSidesBackToBack) {
    // Kept by the test because it needs the raw bytes and the side numbers, which the lines
    // returned by PrintSide do not show.
    Printing one, two, both;
    PrintSide(1, {}, &one);
    PrintSide(2, {}, &two);
    // Asks for side one alone; choice 4 makes that layout continue with side two in the same run.
    PrintSide(
        1, [](Program& p) { p.PrintChoice = 4; }, &both);
    // The files are written before they are read below, so a run with the variable set compares
    // the pages with themselves and serves to renew them, not to check them.
    if (std::getenv("VEDO_UPDATE_GOLDEN")) {
        WriteBytes(kGolden / "print_side_one.txt", one.sink->bytes);
        WriteBytes(kGolden / "print_side_two.txt", two.sink->bytes);
    }
    EXPECT_EQ(one.sink->bytes, ReadBytes(kGolden / "print_side_one.txt"));
    EXPECT_EQ(two.sink->bytes, ReadBytes(kGolden / "print_side_two.txt"));
    EXPECT_EQ(Lines(one.sink->bytes).size(), 85u);
    EXPECT_EQ(Lines(two.sink->bytes).size(), 83u);
    // Side two starts on the line right after line 85, with no pause and nothing between.
    EXPECT_EQ(both.sink->bytes, one.sink->bytes + two.sink->bytes);
    // 85 + 83: no line is added or lost where the sides meet.
    EXPECT_EQ(Lines(both.sink->bytes).size(), 168u);
    // The sides begun, in order, as digits. The bytes alone would not show that side two was
    // announced to the sink.
    EXPECT_EQ(both.sink->sides, "12");
    EXPECT_EQ(one.sink->sides, "1");
}

// Most cases turn on the room of an item, which ends where the next item begins or at column 80.
// At column 12 with the next item at 50 a text has 38 columns, so 40 letters lose two. A comment
// from column 3 has 78, so 78 letters fill the line and 80 are cut to that without pushing the
// next line down.
TEST(PrintSideOne, EdgeCases) {
    struct Case {
        const char* what;
        std::function<void(Program&)> change;
        int line;  // 1-based
        int column;
        std::string text;  // what the line holds from the column on
        // The cases are initialised by position, so one that sets toTheEnd to false has to spell
        // out the 85 as well.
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
    // PrintSide fills a new program for each case, so no change reaches the next one.
    for (const Case& c : cases) {
        const std::vector<std::string> lines = PrintSide(1, c.change);
        // Has to hold before ExpectFrom indexes the lines; c.what names the case that broke it.
        ASSERT_EQ(lines.size(), c.lines) << c.what;
        ExpectFrom(lines, c.line, c.column, c.text, c.toTheEnd, c.what);
    }
}

// Side one reads the report and leaves it equal to the copy taken before. Side two is different:
// it writes "Equal" into empty cells of the grid.
TEST(PrintSideOne, ChangesNothingInTheReport) {
    Printing pr;
    FillReport(pr.p);
    const Report before = pr.p.report;
    SideOneLayout(pr.p);
    EXPECT_TRUE(pr.p.report == before);
}

// One change per case on a filled report. Answers are matched exactly: "Yes" is not "Y" and
// requirement 2.5 is neither 2 nor 3, so neither gets a mark. For the instructions whatever is not
// exactly 1, such as 0, 0.6 or 1.4, counts as the attached form.
TEST(PrintSideTwo, EdgeCases) {
    struct Case {
        const char* what;
        std::function<void(Program&)> change;
        int line;
        int column;
        std::string text;
        // Cases that look at one cell of a line set this to false, since the cells to the right
        // still hold their own values. With an empty text the default demands that nothing at all
        // follows the column.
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
             // Chosen to come out exact: 2560 / 128000 is 0.02, and the adjusted value is 128000 -
             // 2560 = 125440, so the percentage does not depend on rounding.
             p.report.CompNetAdjustment[1] = -2560, p.report.CompAdjustedValue[1] = 125440;
         },
         56, 24, std::string(6, ' ') + "X" + std::string(6, ' ') + "-2560 ", false},
        {"... and its percentage",
         [](Program& p) {
             // The same change again, since each case prints a report of its own; the percentage
             // stands two lines below the mark.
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
        // Blank answers still take up their line: the side has 83 lines in all of these cases.
        ASSERT_EQ(lines.size(), 83u) << c.what;
        ExpectFrom(lines, c.line, c.column, c.text, c.toTheEnd, c.what);
    }
}

// Printing side two writes to the report. The test empties one comparable's grid cells, prints,
// and checks the marks in the report, on the page and in the saved text, and then that nothing
// else has changed.
TEST(PrintSideTwo, EmptyCellsBecomeEqualInTheReport) {
    Printing pr;
    FillReport(pr.p);
    for (int k = 4; k <= 26; ++k) pr.p.report.CompMarketText[k][2].clear();
    pr.p.report.CompMarketText[2][2].clear();  // above the adjustment rows: left alone
    // Copied between the emptying and the print, so that putting the marks into a copy of it must
    // give the printed report exactly.
    const Report before = pr.p.report;
    SideTwoLayout(pr.p);
    const std::vector<std::string> lines = Lines(pr.sink->bytes);
    for (int k = 4; k <= 26; ++k) {
        EXPECT_EQ(pr.p.report.CompMarketText[k][2], "Equal") << "row " << k;
        const int line = k <= 12 ? 28 + k : 29 + k;
        // Columns 44 to 54, the text part of the second comparable's cell.
        EXPECT_EQ(lines[line - 1].substr(43, 11), "Equal      ") << "row " << k;
    }
    EXPECT_EQ(pr.p.report.CompMarketText[2][2], "");
    // A later save keeps them.
    const std::string saved = WriteReportText(pr.p.report);
    int equals = 0;
    for (std::size_t i = saved.find("Equal"); i != std::string::npos;
         i = saved.find("Equal", i + 1))
        ++equals;
    // One for each of the rows 4 to 26, which also shows that the filled report holds no other
    // "Equal" and that row 2 was not marked.
    EXPECT_EQ(equals, 23);
    // Nothing else changes.
    Report expected = before;
    for (int k = 4; k <= 26; ++k) expected.CompMarketText[k][2] = "Equal";
    EXPECT_TRUE(pr.p.report == expected);
}

// The first print sets marks for "Y" and "2". The second one has answers that match no box, so a
// mark left over from the first would stand out.
TEST(PrintSideTwo, MarksAreWorkedOutAfreshOnEveryPrint) {
    Printing pr;
    FillReport(pr.p);
    SideTwoLayout(pr.p);
    pr.p.report.WarrantyAnswer = "Yes";
    pr.p.report.FhaVaConforms = "3";
    pr.sink->bytes.clear();
    SideTwoLayout(pr.p);
    const std::vector<std::string> lines = Lines(pr.sink->bytes);
    EXPECT_EQ(lines[16], "");
    EXPECT_EQ(lines[17], std::string(58, ' ') + "HBW");
}

// Over-long texts and over-wide numbers keep every line of the page where the form has it.
TEST(PrintFit, LongTextsAreCutAtTheirRoomAndWideNumbersFillItWithStars) {
    // Each case makes exactly one item too wide for its room and states both what the page shows
    // and how the cut is listed.
    struct Case {
        const char* what;
        int side;
        std::function<void(Program&)> change;
        int line;
        int column;
        std::string text;  // what the line holds from the column on
        // Label, section, side, line, column and room. The room is the distance to the next item
        // or to column 80: the owner has 49 - 11 = 38, the topography 80 - 65 + 1 = 16. In the
        // adjustment case the cut is at column 55 and not 44, because the text of the cell fits
        // and just the amount, with 63 - 55 = 8 columns, does not.
        CutText cut;       // how the cut is listed
    } cases[] = {
        {"a 10,000-character owner stops before the map reference",
         1,
         [](Program& p) { p.report.SubjectText[1] = std::string(10000, 'O'); },
         4,
         11,
         std::string(38, 'O') + "Map 14-22",
         {"Owner", "A", 1, 4, 11, 38}},
        {"the last item of a line has the room to column 80",
         1,
         [](Program& p) { p.report.SiteText[17] = std::string(30, 'T'); },
         28,
         65,
         std::string(16, 'T'),
         {"Topography", "G", 1, 28, 65, 16}},
        {"a comment's room starts after its two spaces",
         1,
         [](Program& p) { p.report.NeighborhoodComment[1] = std::string(90, 'n'); },
         24,
         9,
         std::string(72, 'n'),
         {"Neighbourhood comment 1", "E", 1, 24, 9, 72}},
        {"a plain number too wide for its room",
         1,
         [](Program& p) { p.report.PropertyRating[11] = -1.234567e30f; },
         68,
         70,
         std::string(11, '*'),
         {"Remaining economic life", "P", 1, 68, 70, 11}},
        {"a mask's % form too wide for its room",
         2,
         [](Program& p) { p.report.CostFigure[9] = 123456789; },
         8,
         73,
         std::string(8, '*'),
         {"Total cost new", "S", 2, 8, 73, 8}},
        {"a comparable's address stops at the next comparable",
         2,
         [](Program& p) { p.report.CompMarketText[1][1] = "1234 Longfellow Boulevard North"; },
         25,
         25,
         "1234 Longfellow Bou9 Birch Rd",
         {"Comparable 1 address", "T", 2, 25, 25, 19}},
        {"an adjustment too wide for its cell",
         2,
         [](Program& p) { p.report.CompAdjustment[4][2] = -12345678; },
         32,
         44,
         "R4 C2      ********R4 C3",
         {"Comparable 2 adjustment, grid row 4", "T", 2, 32, 55, 8}},
        {"the appraiser's name comes from the settings",
         2,
         [](Program& p) { p.AppraiserName = std::string(70, 'N'); },
         78,
         13,
         std::string(68, 'N'),
         {"Appraiser's name", "Settings", 2, 78, 13, 68}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = PrintSide(c.side, c.change);
        ASSERT_EQ(lines.size(), c.side == 1 ? 85u : 83u) << c.what;
        ExpectFrom(lines, c.line, c.column, c.text, false, c.what);
        // PrintSide keeps its program to itself when none is passed, so the list of cuts is taken
        // from a second one, filled and changed in the same way but not printed.
        Printing pr;
        FillReport(pr.p);
        c.change(pr.p);
        // Compared with a list of one, so a second cut anywhere on the side fails the case too.
        EXPECT_EQ(TextsCutOnSide(pr.p, c.side), std::vector<CutText>{c.cut}) << c.what;
    }
    // A mask's % form that still fits its room is printed as it stands.
    const std::vector<std::string> lines =
        PrintSide(2, [](Program& p) { p.report.CompPrice[1] = 1234567; });
    // Seven digits overflow the six of the mask, which puts a % in front. The eight characters fit
    // between column 35 and the next price at 54, so they are not turned into stars.
    ExpectFrom(lines, 28, 35, "%1234567", false, "a wide price that fits");
}

TEST(PrintFit, AReportOfOverlongEntriesStillPrintsEveryLineInItsPlace) {
    Printing pr;
    FillReport(pr.p);
    // Every text of the report ten thousand characters long, every number far too wide.
    const std::string huge(10000, 'W');
    Report& r = pr.p.report;
    // Goes over all elements, the unused index 0 included, which no line prints.
    for (auto& t : r.SubjectText) t = huge;
    for (auto& t : r.NeighborhoodComment) t = huge;
    for (auto& t : r.SiteText) t = huge;
    for (auto& t : r.GeneralComment) t = huge;
    for (auto& t : r.CostComment) t = huge;
    for (auto& t : r.MarketComment) t = huge;
    for (auto& row : r.CompMarketText)
        for (auto& t : row) t = huge;
    for (auto& f : r.CostFigure) f = 9.9e30f;
    // Negative, so that the sign is covered as well as the width.
    for (auto& f : r.CompPrice) f = -9.9e30f;
    r.CarCount = 9.9e30f, r.IncomeValue = 9.9e30f, r.EconomicRent = 9.9e30f;
    // Taken after the overlong values are in place. No cell of the grid is empty now, so side two
    // has no "Equal" to write and the report must stay the same through both prints.
    const Report before = r;
    SideOneLayout(pr.p);
    const std::vector<std::string> one = Lines(pr.sink->bytes);
    EXPECT_EQ(one.size(), 85u);
    // Without this the second list would hold the lines of both sides, 168 in all.
    pr.sink->bytes.clear();
    SideTwoLayout(pr.p);
    const std::vector<std::string> two = Lines(pr.sink->bytes);
    EXPECT_EQ(two.size(), 83u);
    // No line may pass column 80, whatever its items hold.
    for (const std::vector<std::string>* side : {&one, &two})
        for (const std::string& l : *side) EXPECT_LE(l.size(), 80u) << l;
    EXPECT_TRUE(pr.p.report == before);  // nothing of the texts is lost from the report
    // A floor and not an exact count: it shows that cuts are listed in bulk without tying the test
    // to the number of items on a side.
    EXPECT_GT(TextsCutOnSide(pr.p, 1).size(), 30u);
    EXPECT_GT(TextsCutOnSide(pr.p, 2).size(), 30u);
}

// Checks three functions against each other: the list of cuts is empty for the filled report, the
// page laid out in memory equals the printed lines, and laying out a page, unlike printing it,
// leaves the report alone.
TEST(PrintFit, TheFilledReportHasNothingToCutAndItsPageIsWhatPrints) {
    Printing pr;
    FillReport(pr.p);
    // The subject's grid column is shortened to ten characters, as in "14 Elm Str" for "14 Elm
    // Street", yet that is not listed as a cut.
    EXPECT_TRUE(TextsCutOnSide(pr.p, 1).empty());
    EXPECT_TRUE(TextsCutOnSide(pr.p, 2).empty());
    for (int side : {1, 2}) {
        Printing printed;
        const std::vector<std::string> lines = PrintSide(side, {}, &printed);
        // Laid out from the program that has just been printed. Its grid has no empty cells, so
        // the print left no marks in it that could make the two differ.
        const SidePage page = LaySidePage(printed.p, side);
        EXPECT_EQ(page.lines, lines) << side;
    }
    // The page of side two marks "Equal" on a copy: the report stays as it was.
    pr.p.report.CompMarketText[5][1].clear();
    const SidePage page = LaySidePage(pr.p, 2);
    EXPECT_EQ(page.lines[32].substr(24, 5), "Equal");
    // SideTwoLayout would have left "Equal" in this cell; here it must still be empty.
    EXPECT_EQ(pr.p.report.CompMarketText[5][1], "");
}

}  // namespace vedo::test
