// Screen S, the cost approach, driven key by key on the headless backend.
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame.h"
#include "sections/cost_figures.h"
#include "sections/sections.h"
#include "tests/support/harness.h"
#include "tests/support/screens.h"
#include "ui/boxes.h"

namespace vedo::test {

namespace {

// The entries of screen S on a report whose descriptions are all empty, so that no extras,
// energy or patio amount is asked: 2 + 2 dwelling, 4 descriptions, 2 garage, site improvements,
// 3 depreciations, site value, warranty.
struct CostKeys {
    std::string area1{}, rate1{}, area2{}, rate2{};
    std::string garageFeet{}, garageRate{}, siteImprovements{};
    std::string physical{}, functional{}, external{}, siteValue{}, warranty{};
};

void TypeCostKeys(Desk& d, const CostKeys& k) {
    d.Lines({k.area1, k.rate1, k.area2, k.rate2, "", "", "", "", k.garageFeet, k.garageRate,
             k.siteImprovements, k.physical, k.functional, k.external, k.siteValue, k.warranty});
}

}  // namespace

TEST(SectionSSy, FirstDrawingShowsTheStoredFiguresWithTheirMasks) {
    Desk d;
    Report& r = d.r();
    r.DwellingArea[1] = 1500;
    r.DwellingRate[1] = 45.5f;
    r.CostFigure[1] = 68250;
    r.CostComment[15] = "Fireplace and a very long description";
    r.CostComment[17] = "Solar";
    r.CostComment[18] = "Deck";
    r.CostFigure[8] = -50;
    r.CostFigure[13] = 10000000;
    r.CostFigure[17] = 13;
    r.CostFigure[18] = 40;
    EXPECT_THROW(SectionS(d.p), ScriptExhausted);  // stops at the first entry
    EXPECT_EQ(d.At(1, 1, 17), "S:  COST APPROACH");
    EXPECT_EQ(d.At(1, 20, 28), "Estimated Reproduction Cost ");
    EXPECT_EQ(d.At(1, 55, 15), "File:  TEST.RPT");
    EXPECT_EQ(d.Fg(1, 1), 15);
    EXPECT_EQ(d.Fg(1, 20), 7);
    const std::string toAmounts(14, ' ');
    // The first area's entry has written its "? " over the two leading blanks of the area.
    EXPECT_EQ(d.At(3, 1, 56),
              "Dwelling:   "
              "?  1500"
              "  SqFt @ $   "
              " 46" +
                  toAmounts + "  68250");
    EXPECT_EQ(d.Fg(3, 1), 7);
    EXPECT_EQ(d.Fg(3, 19), 3);
    EXPECT_EQ(d.Fg(3, 35), 3);
    EXPECT_EQ(d.Fg(3, 56), 15);
    EXPECT_EQ(d.At(4, 1, 56),
              "Dwelling:   "
              "      0"
              "  SqFt @ $   "
              "  0" +
                  toAmounts + "      0");
    EXPECT_EQ(d.At(5, 1, 56),
              "Extras:         "
              "Fireplace and a " +
                  std::string(17, ' ') + "      0");
    EXPECT_EQ(d.Fg(5, 17), 3);
    EXPECT_EQ(d.At(7, 1, 26),
              "Energy Items:   "
              "Solar     ");
    EXPECT_EQ(d.At(8, 1, 27),
              "Patio/Porch :   "
              "Deck       ");
    EXPECT_EQ(d.At(9, 1, 35), "Garage/Carport     40 SqFt @     13");
    EXPECT_EQ(d.At(11, 1, 24), "Total Estimated Cost New");
    EXPECT_EQ(d.At(13, 1, 41), "                 Phys      Func       Ext");
    EXPECT_EQ(d.At(14, 1, 41), "Depreciation        0         0         0");
    EXPECT_EQ(d.At(15, 1, 36), "Depreciated Value Of Improvements   ");
    EXPECT_EQ(d.At(16, 1, 56), "Site Improvements 'as is' " + std::string(23, ' ') + "    -50");
    EXPECT_EQ(d.Fg(16, 56), 3);
    EXPECT_EQ(d.At(18, 1, 20), "ESTIMATED SITE VALUE");
    EXPECT_EQ(d.At(19, 48, 9), "_________");
    // Ten million does not fit the seven places: it is written in full behind "%" over the
    // blanks after them, the last thing on its row.
    EXPECT_EQ(d.At(20, 1, 58),
              "INDICATED VALUE BY COST APPROACH" + std::string(17, ' ') + "%10000000");
    EXPECT_EQ(d.Fg(20, 1), 3);
    for (int row : {2, 10, 12, 17}) EXPECT_EQ(d.Row(row), std::string(80, ' ')) << row;
    // The cursor waits for the first area two columns right of the "? " at column 13.
    EXPECT_EQ(d.At(3, 13, 2), "? ");
    EXPECT_EQ(d.p.ui.console.CursorColumn(), 15);
}

// The first drawing gives each number the room its row leaves it: an area up to "SqFt", the rate
// behind the "$" up to the amount column, a depreciation up to the next one.
TEST(SectionSSy, FirstDrawingGivesTooWideNumbersTheBlanksAfterThem) {
    Desk d;
    Report& r = d.r();
    r.DwellingArea[2] = 10000000;
    r.DwellingRate[2] = 1234;
    r.CostFigure[14] = 1e9f;
    r.CostFigure[15] = -999999;
    r.CostFigure[16] = 12345678;
    EXPECT_THROW(SectionS(d.p), ScriptExhausted);
    EXPECT_EQ(d.At(4, 1, 56),
              "Dwelling:   %10000000SqFt @ $   %1234" + std::string(12, ' ') + "      0");
    EXPECT_EQ(d.Fg(4, 13), 3);
    EXPECT_EQ(d.Fg(4, 22), 7);
    EXPECT_EQ(d.Fg(4, 37), 3);
    EXPECT_EQ(d.At(14, 1, 58), "Depreciation  **********-999999   %12345678            0  ");
}

TEST(SectionSSy, DwellingLinesKeepTheirRatesAndDropValuesBelowOne) {
    struct Case {
        const char* area;
        const char* rate;
        float oldArea, oldRate;
        float area_, rate_, amount;
    };
    const Case cases[] = {
        {"25", "10.5", 0, 0, 25, 10.5f, 263},  // 262.5 rounded up, the rate unrounded
        {".5", "10", 0, 0, 0, 10, 0},         {"-3", "10", 0, 0, 0, 10, 0},
        {"0", "", 100, 20, 100, 20, 2000},  // zero and empty keep
        {"1500", "-1", 0, 45.5f, 1500, 0, 0}, {"1", ".99", 0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        Desk d;
        d.r().DwellingArea[1] = c.oldArea;
        d.r().DwellingRate[1] = c.oldRate;
        TypeCostKeys(d, {.area1 = c.area, .rate1 = c.rate});
        EXPECT_EQ(SectionS(d.p), Destination::To(Place::SelectorNext)) << c.area;
        EXPECT_EQ(d.r().DwellingArea[1], c.area_) << c.area;
        EXPECT_EQ(d.r().DwellingRate[1], c.rate_) << c.area;
        EXPECT_EQ(d.r().CostFigure[1], c.amount) << c.area;
        EXPECT_EQ(d.r().CostFigure[9], c.amount) << c.area;
        EXPECT_EQ(d.r().CostFigure[13], c.amount) << c.area;
    }
}

TEST(SectionSSy, DwellingLineShowsAreaAndRateInTheWideMask) {
    Desk d;
    d.Lines({"25", "10.5"});
    EXPECT_THROW(SectionS(d.p), ScriptExhausted);  // waits in dwelling line 2
    EXPECT_EQ(d.At(3, 13, 7), "     25");
    EXPECT_EQ(d.At(3, 29, 7), "     11");  // covers the "$"; 10.5 stays stored
    EXPECT_EQ(d.At(3, 50, 7), "    263");
    EXPECT_EQ(d.At(11, 50, 7), "    263");
    EXPECT_EQ(d.At(20, 50, 7), "    263");
    EXPECT_EQ(d.Fg(3, 19), 3);
    EXPECT_EQ(d.Fg(20, 56), 15);
    EXPECT_EQ(d.r().DwellingRate[1], 10.5f);
}

TEST(SectionSSy, GarageAmountIsFormedBeforeItsRateIsRounded) {
    Desk d;
    TypeCostKeys(d, {.garageFeet = "40", .garageRate = "12.5"});
    SectionS(d.p);
    EXPECT_EQ(d.r().CostFigure[7], 500.0f);
    EXPECT_EQ(d.r().CostFigure[17], 13.0f);
    EXPECT_EQ(d.r().CostFigure[18], 40.0f);
    EXPECT_EQ(d.At(9, 15, 21), "     40 SqFt @     13");
    EXPECT_EQ(d.At(9, 50, 7), "    500");
    EXPECT_EQ(d.r().CostFigure[9], 500.0f);

    // The next visit passes the garage line with empty entries: 13 x 40.
    d.io.ClearTones();
    TypeCostKeys(d, {});
    SectionS(d.p);
    EXPECT_EQ(d.r().CostFigure[7], 520.0f);
    EXPECT_EQ(d.At(9, 50, 7), "    520");
}

TEST(SectionSSy, DepreciationsRoundedOneByOneAndTheirTotalAsAWhole) {
    Desk d;
    TypeCostKeys(
        d, {.area1 = "10", .rate1 = "10", .physical = ".4", .functional = ".4", .external = ".4"});
    SectionS(d.p);
    EXPECT_EQ(d.r().CostFigure[14], 0.0f);
    EXPECT_EQ(d.r().CostFigure[15], 0.0f);
    EXPECT_EQ(d.r().CostFigure[16], 0.0f);
    EXPECT_EQ(d.r().CostFigure[10], 1.0f);
    EXPECT_EQ(d.r().CostFigure[11], 99.0f);
    EXPECT_EQ(d.At(14, 1, 56),
              "Depreciation        0         0         0" + std::string(8, ' ') + "      1");
}

TEST(SectionSSy, DepreciationAboveCostNewGivesANegativeValueOfImprovements) {
    Desk d;
    TypeCostKeys(d, {.area1 = "10", .rate1 = "10", .physical = "150", .siteValue = "1000"});
    SectionS(d.p);
    EXPECT_EQ(d.r().CostFigure[11], -50.0f);
    EXPECT_EQ(d.At(15, 50, 7), "    -50");
    EXPECT_EQ(d.r().CostFigure[13], 950.0f);
}

TEST(SectionSSy, SiteImprovementsBlinkWhileAskedAndStayNegative) {
    Desk d;
    d.r().CostFigure[8] = -50;
    d.Lines({"25", "10.5", "", "", "", "", "", "", "", ""});
    EXPECT_THROW(SectionS(d.p), ScriptExhausted);  // waits at the site improvements
    EXPECT_EQ(d.Fg(16, 56), 28);
    EXPECT_EQ(d.At(16, 50, 2), "? ");

    Desk e;
    TypeCostKeys(e,
                 {.area1 = "25", .rate1 = "10.5", .siteImprovements = "-50", .siteValue = "1000"});
    SectionS(e.p);
    EXPECT_EQ(e.r().CostFigure[8], -50.0f);
    EXPECT_EQ(e.Fg(16, 56), 3);
    EXPECT_EQ(e.At(16, 50, 7), "    -50");
    // The depreciated value plus the site value plus the site improvements.
    EXPECT_EQ(e.r().CostFigure[13], 263.0f + 1000.0f - 50.0f);
    // A second pass with empty entries keeps -50 through the recomputation.
    TypeCostKeys(e, {});
    SectionS(e.p);
    EXPECT_EQ(e.r().CostFigure[8], -50.0f);
    EXPECT_EQ(e.r().CostFigure[13], 1213.0f);
}

TEST(SectionSSy, AmountsAreAskedOnlyForDescribedLines) {
    Desk d;
    Report& r = d.r();
    r.CostComment[16] = "Pool";
    r.CostFigure[4] = 8000;
    r.CostFigure[3] = 777;  // extras line 1 has no description: never asked, never changed
    d.Lines({"", "", "", "",
             "",                          // extras 1: empty before and after, amount not asked
             "", "0",                     // extras 2: description kept, 0 keeps 8000
             "Solar panels", "2500",      // energy: amount asked before the description is cut
             "Covered porch area", ".4",  // patio: cut to 12; .4 becomes 0
             "", "", "", "", "", "", "", ""});
    EXPECT_EQ(SectionS(d.p), Destination::To(Place::SelectorNext));
    EXPECT_EQ(r.CostComment[15], "");
    EXPECT_EQ(r.CostFigure[3], 777.0f);
    EXPECT_EQ(r.CostComment[16], "Pool");
    EXPECT_EQ(r.CostFigure[4], 8000.0f);
    EXPECT_EQ(r.CostComment[17], "Solar pa");
    EXPECT_EQ(r.CostFigure[5], 2500.0f);
    EXPECT_EQ(r.CostComment[18], "Covered porc");
    EXPECT_EQ(r.CostFigure[6], 0.0f);
    EXPECT_EQ(r.CostFigure[9], 777.0f + 8000.0f + 2500.0f);
    EXPECT_EQ(d.At(7, 17, 8), "Solar pa");
}

// Every amount is typed in light green but the extras', which stay in the description's cyan.
TEST(SectionSSy, AmountsAreTypedInTheEntryColourButTheExtras) {
    struct Case {
        std::vector<std::string_view> lines;  // up to the amount asked
        int row, fg;
    };
    const Case cases[] = {
        {{"", "", "", "", "Pool"}, 5, 3},
        {{"", "", "", "", "", "Pool"}, 6, 3},
        {{"", "", "", "", "", "", "Solar"}, 7, 10},
        {{"", "", "", "", "", "", "", "Deck"}, 8, 10},
        {{"", "", "", "", "", "", "", "", "", ""}, 16, 10},
        {{"", "", "", "", "", "", "", "", "", "", "", "", "", ""}, 18, 10},
    };
    for (const Case& c : cases) {
        Desk d;
        for (std::string_view line : c.lines) d.Type(line).Enter();
        d.Type("42");
        EXPECT_THROW(SectionS(d.p), ScriptExhausted);
        EXPECT_EQ(d.At(c.row, 50, 4), "? 42") << c.row;
        EXPECT_EQ(d.Fg(c.row, 52), c.fg) << c.row;
        EXPECT_EQ(d.Fg(c.row, 53), c.fg) << c.row;
    }
}

TEST(SectionSSy, DescriptionsAreCutAndLoseTheirCommasAndColons) {
    Desk d;
    d.Lines({"", "", "", "", "\"Brick, oven: gas and more\"", "900"}).Blank(11);
    SectionS(d.p);
    EXPECT_EQ(d.r().CostComment[15], "Brick; oven| gas a");
    EXPECT_EQ(d.r().CostFigure[3], 900.0f);
}

// A number too wide for its seven places is written in full behind "%" over the blank columns
// after them, up to the next label or number on its row; only when even those are too few is
// its room filled with "*", rather than run over the label or the number beside it. The stored
// value is kept, and the printed form still gives it in full.
TEST(SectionSSy, AmountsTooWideTakeTheBlanksAfterThemOrFillTheirRoomWithStars) {
    Desk d;
    TypeCostKeys(d, {.area1 = "12345678",
                     .rate1 = "1",
                     .garageFeet = "99999999",
                     .garageRate = "1",
                     .physical = "123456789"});
    SectionS(d.p);
    EXPECT_EQ(d.r().DwellingArea[1], 12345678.0f);
    EXPECT_EQ(d.r().CostFigure[1], 12345678.0f);
    EXPECT_EQ(d.r().CostFigure[14], 123456792.0f);
    // The area runs up to "SqFt", which stays where it is.
    EXPECT_EQ(d.At(3, 1, 59),
              "Dwelling:   %12345678SqFt @       1" + std::string(14, ' ') + "%12345678 ");
    // "%99999999" is one too many for the eight columns up to "SqFt": they are filled.
    EXPECT_EQ(d.At(9, 1, 35), "Garage/Carport********SqFt @      1");
    EXPECT_EQ(d.At(11, 50, 11), "%112345680 ");
    // The first depreciation takes the three blanks before the second.
    EXPECT_EQ(d.At(14, 1, 60),
              "Depreciation  %123456792      0         0" + std::string(8, ' ') + "%123456792 ");
    EXPECT_EQ(d.At(20, 50, 11), "%-11111112 ");
    EXPECT_EQ(d.Row(20).substr(60), std::string(20, ' '));
}

// After each line the screen shows the stored values alone: nothing typed behind a "? ", and
// nothing of a longer old description, stays beside them.
TEST(SectionSSy, LinesShowOnlyWhatIsStoredOnceTaken) {
    Desk d;
    d.r().CostComment[15] = "Extra fifteen";
    d.r().CostComment[17] = "Solar panels";
    d.Lines({"25", "10.5", "", "", "Pool", "12345678", "", "Sun", "", "", "", "", "", "", "", "",
             "", ""});
    SectionS(d.p);
    EXPECT_EQ(d.r().DwellingRate[1], 10.5f);
    EXPECT_EQ(d.r().CostComment[15], "Pool");
    EXPECT_EQ(d.r().CostFigure[3], 12345678.0f);
    EXPECT_EQ(d.Row(3), "Dwelling:        25  SqFt @      11" + std::string(14, ' ') + "    263" +
                            std::string(24, ' '));
    EXPECT_EQ(d.Row(5),
              "Extras:         Pool" + std::string(29, ' ') + "%12345678" + std::string(22, ' '));
    EXPECT_EQ(d.Row(7),
              "Energy Items:   Sun" + std::string(30, ' ') + "      0" + std::string(24, ' '));
}

TEST(SectionSSy, WarrantyAnswersDecideWhetherProgramAndExpiryAreAsked) {
    struct Case {
        const char* oldAnswer;
        std::vector<std::string_view> keys;  // from the warranty answer on
        const char* answer;
        const char* program;
        const char* expires;
    };
    const Case cases[] = {
        {"", {"Y", "HBW", "6/2030"}, "Y", "HBW", "6/2030"},
        {"", {"yes", "", ""}, "yes", "Old program", "Old date"},
        {"", {"N"}, "N", "Old program", "Old date"},
        {"", {"no"}, "no", "Old program", "Old date"},
        {"Yes", {"", "", "2031"}, "Yes", "Old program", "2031"},  // empty keeps the answer
        {"No", {""}, "No", "Old program", "Old date"},
    };
    for (const Case& c : cases) {
        Desk d;
        d.r().WarrantyAnswer = c.oldAnswer;
        d.r().WarrantyProgram = "Old program";
        d.r().WarrantyExpires = "Old date";
        d.Blank(15);
        for (std::string_view k : c.keys) d.Type(k).Enter();
        EXPECT_EQ(SectionS(d.p), Destination::To(Place::SelectorNext)) << c.answer;
        EXPECT_EQ(d.io.KeysLeft(), 0u) << c.answer;
        EXPECT_EQ(d.r().WarrantyAnswer, c.answer);
        EXPECT_EQ(d.r().WarrantyProgram, c.program) << c.answer;
        EXPECT_EQ(d.r().WarrantyExpires, c.expires) << c.answer;
        for (int row = 21; row <= 24; ++row)
            EXPECT_EQ(d.At(row, 1, 79), std::string(79, ' ')) << c.answer << " row " << row;
    }
}

TEST(SectionSSy, WarrantyQuestionsStandBelowTheFigures) {
    Desk d;
    d.r().WarrantyAnswer = "Y";
    d.r().WarrantyProgram = "HBW";
    d.Blank(16);
    EXPECT_THROW(SectionS(d.p), ScriptExhausted);  // waits for the program name
    EXPECT_EQ(d.At(21, 1, 30), "Construction Warranty (Y/N)  Y");
    EXPECT_EQ(d.Fg(21, 1), 12);
    EXPECT_EQ(d.At(22, 1, 26), "Name Of Warranty Program- ");
    EXPECT_EQ(d.At(22, 27, 5), "? HBW");
    EXPECT_EQ(d.Fg(22, 1), 7);
    EXPECT_EQ(d.Fg(22, 27), 3);
}

TEST(SectionSSy, ReachedFromTheSelectorAndLeavesForItOfferingT) {
    Desk d;
    d.p.CurrentSection = 18;
    d.Enter();  // the selector offers S
    TypeCostKeys(d, {.area1 = "25", .rate1 = "10.5"});
    EXPECT_TRUE(d.Run(Destination::To(Place::SelectorNext)));
    EXPECT_EQ(d.r().CostFigure[1], 263.0f);
    EXPECT_EQ(d.p.CurrentSection, 20);
    EXPECT_EQ(d.At(12, 30, 1), "T");
    EXPECT_EQ(d.At(20, 50, 7), "    263");  // the selector's box leaves the figures in sight
}

TEST(SectionSSy, LeavingEarlyKeepsEveryEntryAlreadyTyped) {
    Desk d;
    d.Lines({"25", "10.5"}).F(10);
    EXPECT_TRUE(d.Run(Destination::ToSection(19)));
    EXPECT_EQ(d.r().CostFigure[1], 263.0f);
    EXPECT_EQ(d.r().DwellingArea[1], 25.0f);

    // F9 at a rate keeps the area just typed; F9 at an amount keeps the description just typed.
    Desk e;
    e.r().DwellingRate[2] = 80;
    e.Lines({"", "", "1200"}).F(9);
    EXPECT_TRUE(e.Run(Destination::ToSection(19)));
    EXPECT_EQ(e.r().DwellingArea[2], 1200.0f);
    EXPECT_EQ(e.r().DwellingRate[2], 80.0f);

    Desk f;
    f.r().CostComment[17] = "Old";
    f.r().CostFigure[5] = 400;
    f.Blank(6).Lines({"Solar"}).F(9);
    EXPECT_TRUE(f.Run(Destination::ToSection(19)));
    EXPECT_EQ(f.r().CostComment[17], "Solar");
    EXPECT_EQ(f.r().CostFigure[5], 400.0f);
}

}  // namespace vedo::test
