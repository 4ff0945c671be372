// Screens S to Y: the cost approach, the market data grid, the income approach, the requirements,
// the reconciliation and the date of appraisal, driven key by key on the headless backend.
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame.h"
#include "platform/printer_sink.h"
#include "print/side_two.h"
#include "sections/cost_figures.h"
#include "sections/market_figures.h"
#include "sections/sections.h"
#include "tests/harness.h"
#include "ui/boxes.h"

namespace vedo::test {

namespace {

// A program as start-up leaves it with a report in memory, without reading the installation's
// data files: the screens here depend on none of them.
struct Desk : Scenario {
    // The screens read these shared values, so they are set by hand. The ten bars fill rows 4 and
    // 5 of the subject's market column, which is why the grid tests below find "||||||||||" there.
    // The file name shows up in the title line of a screen, and "DEFAULT.RPT" shifts the layout of
    // screen W, so the test of that layout passes its own name.
    explicit Desk(std::string fileName = "TEST.RPT") : Scenario(false) {
        p.BlankLine = std::string(79, ' ');
        p.BarString = std::string(10, '|');
        p.CurrentFileName = std::move(fileName);
        p.report.PropertyRightsCode = 1;
        p.report.SubjectMarketColumn[4] = p.BarString;
        p.report.SubjectMarketColumn[5] = p.BarString;
        p.ui.console.Color(7, 1, 1);
        p.ui.console.Clear();
        StandardKeyLabels(p.ui);
        InstallGeneralErrorHandler(p);
    }

    // The wrappers from here to F hide the base methods of the same name and return Desk&, so that
    // a chain such as Lines(...).F(9) or Type("2").Blank(5) keeps the type that has Lines and
    // Blank. Keys are queued in the order of the calls, before the screen that reads them is run.
    Desk& Type(std::string_view text) {
        Scenario::Type(text);
        return *this;
    }
    Desk& Enter() {
        Scenario::Enter();
        return *this;
    }
    Desk& Esc() {
        Scenario::Esc();
        return *this;
    }
    Desk& Ext(std::uint8_t scan) {
        Scenario::Ext(scan);
        return *this;
    }
    Desk& F(int n) {
        Scenario::F(n);
        return *this;
    }

    // Each entry typed and ended with Enter.
    Desk& Lines(std::initializer_list<std::string_view> entries) {
        // An empty entry is Enter alone, which in most fields keeps the stored value. It still
        // uses up one question, so a list must hold exactly one entry for each question the screen
        // will ask.
        for (std::string_view e : entries) Type(e).Enter();
        return *this;
    }
    Desk& Blank(int count) {
        for (int i = 0; i < count; ++i) Enter();
        return *this;
    }

    // A reference to the live report: a test may take it before the screen runs and read the
    // results through it afterwards.
    Report& r() { return p.report; }
};

// The upright line between the grid's columns on screen T, as a code page 437 character.
constexpr char kVertical = '\xB3';

// The entries of screen S on a report whose descriptions are all empty, so that no extras,
// energy or patio amount is asked: 2 + 2 dwelling, 4 descriptions, 2 garage, site improvements,
// 3 depreciations, site value, warranty.
struct CostKeys {
    // Every member defaults to an empty string, so a test names just the entries it cares about
    // and the others become Enter alone.
    std::string area1{}, rate1{}, area2{}, rate2{};
    std::string garageFeet{}, garageRate{}, siteImprovements{};
    std::string physical{}, functional{}, external{}, siteValue{}, warranty{};
};

// Sends sixteen entries in the order of the questions. The four fixed empty strings answer the
// descriptions. If the report already held a description, its amount would be asked too and each
// later entry would land one question too early, so a report with descriptions needs its own key
// list.
void TypeCostKeys(Desk& d, const CostKeys& k) {
    d.Lines({k.area1, k.rate1, k.area2, k.rate2, "", "", "", "", k.garageFeet, k.garageRate,
             k.siteImprovements, k.physical, k.functional, k.external, k.siteValue, k.warranty});
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Screen S

TEST(CostFiguresSy, RoundsEachElementInSinglePrecisionThenFormsTheTotals) {
    // Elements 1 to 7 add up to 9, the depreciation in 10 is taken off to give 11, and 13 is 11
    // plus the site value in 12 plus the site improvements in 8. The improvements stay out of 9,
    // so the -50 appears in the last sum alone.
    Report r;
    r.CostFigure[1] = 262.5f;       // half up
    r.CostFigure[3] = -2.5f;        // half up is toward zero for negatives
    r.CostFigure[4] = 0.49999997f;  // x + 0.5 is exactly 1 in single precision
    r.CostFigure[7] = 500.0f;
    r.CostFigure[8] = -50.0f;
    r.CostFigure[10] = 1.2f;
    r.CostFigure[12] = 1000.4f;
    r.CostFigure[17] = 12.5f;
    // Between 2^23 and 2^24 neighbouring floats are 1 apart. 8388609 + 0.5 would fall midway and
    // go to the even neighbour 8388610, so a plain "add a half and cut" would change a number that
    // is already whole.
    r.CostFigure[18] = 8388609.0f;  // whole above 2^23: stays as it is
    RecomputeCostFigures(r);
    EXPECT_EQ(r.CostFigure[1], 263.0f);
    EXPECT_EQ(r.CostFigure[3], -2.0f);
    EXPECT_EQ(r.CostFigure[4], 1.0f);
    EXPECT_EQ(r.CostFigure[17], 13.0f);
    EXPECT_EQ(r.CostFigure[18], 8388609.0f);
    // The sum is taken over the rounded elements: 263 - 2 + 1 + 500 = 762. The unrounded ones
    // would give about 760.5, so the order of rounding and adding shows in the result.
    EXPECT_EQ(r.CostFigure[9], 263.0f - 2.0f + 1.0f + 500.0f);
    EXPECT_EQ(r.CostFigure[10], 1.0f);
    EXPECT_EQ(r.CostFigure[11], 762.0f - 1.0f);
    EXPECT_EQ(r.CostFigure[13], 761.0f + 1000.0f - 50.0f);
}

// The mask rounds differently from RecomputeCostFigures: -2.5 becomes -3 here but -2 there. The
// sign takes a place of its own, so -1234567 needs eight places and overflows a mask of seven, and
// the comma counts as well: 1,000,000 is nine characters against the seven of "###,###".
TEST(CostFiguresSy, AmountsAreRoundedHalvesAwayAndOverflowBehindPercent) {
    EXPECT_EQ(AmountUsing("#######", 262.5f), "    263");
    EXPECT_EQ(AmountUsing("###", 12.5f), " 13");
    EXPECT_EQ(AmountUsing("#######", -2.5f), "     -3");
    EXPECT_EQ(AmountUsing("#######", 10000000.0f), "%10000000");
    EXPECT_EQ(AmountUsing("#######", -1234567.0f), "%-1234567");
    EXPECT_EQ(AmountUsing("###,###", 125500.0f), "125,500");
    EXPECT_EQ(AmountUsing("###,###", 1000000.0f), "%1,000,000");
}

// No key is queued, so the screen stops at its first question and what is checked is the drawing
// alone. The stored figures do not agree with each other on purpose: recomputed, element 13 would
// be 68250 - 50 and fit its place, so the stars in row 20 prove that drawing does not recompute.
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
    // The fourteen blanks carry the line from column 36 to column 50, where the seven places of
    // the amounts begin: 12 for the label, 7 for the area, 13 for the text between and 3 for the
    // rate come before them. The rate 45.5 shows as 46 in its three places.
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
    // The square feet come from element 18 and the rate from element 17, the reverse of the order
    // in which they are numbered.
    EXPECT_EQ(d.At(9, 1, 35), "Garage/Carport     40 SqFt @     13");
    EXPECT_EQ(d.At(11, 1, 24), "Total Estimated Cost New");
    EXPECT_EQ(d.At(13, 1, 41), "                 Phys      Func       Ext");
    EXPECT_EQ(d.At(14, 1, 41), "Depreciation        0         0         0");
    EXPECT_EQ(d.At(15, 1, 36), "Depreciated Value Of Improvements   ");
    EXPECT_EQ(d.At(16, 1, 56), "Site Improvements 'as is' " + std::string(23, ' ') + "    -50");
    EXPECT_EQ(d.Fg(16, 56), 3);
    EXPECT_EQ(d.At(18, 1, 20), "ESTIMATED SITE VALUE");
    EXPECT_EQ(d.At(19, 48, 9), "_________");
    // Ten million does not fit the seven places: they are filled with "*" (the value is kept).
    EXPECT_EQ(d.At(20, 1, 58),
              "INDICATED VALUE BY COST APPROACH" + std::string(17, ' ') + "*******  ");
    EXPECT_EQ(d.Fg(20, 1), 3);
    for (int row : {2, 10, 12, 17}) EXPECT_EQ(d.Row(row), std::string(80, ' ')) << row;
    // The cursor waits for the first area two columns right of the "? " at column 13.
    EXPECT_EQ(d.At(3, 13, 2), "? ");
    EXPECT_EQ(d.p.ui.console.CursorColumn(), 15);
}

// An area or rate below 1, negative ones included, is stored as 0, while a typed 0 or an empty
// entry keeps the old value. So 0 cannot be used to clear a field, but .5 or -1 can. In the fourth
// case 100 and 20 are both kept and give 2000.
TEST(SectionSSy, DwellingLinesKeepTheirRatesAndDropValuesBelowOne) {
    // The members with a trailing underscore and the amount are what is expected after the pass;
    // oldArea and oldRate are put into the report before it.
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
        // Nothing else in the report has a value, so the total cost new and the indicated value
        // must both equal this one amount.
        EXPECT_EQ(d.r().CostFigure[9], c.amount) << c.area;
        EXPECT_EQ(d.r().CostFigure[13], c.amount) << c.area;
    }
}

// The first drawing gives the rate three places, columns 33 to 35, behind a "$" in column 29. Once
// entered it is written with seven places from column 29, which covers the "$". Just the display
// is rounded to 11; the amount is 25 x 10.5 = 262.5, shown as 263.
TEST(SectionSSy, DwellingLineShowsAreaAndRateInTheWideMask) {
    Desk d;
    d.Lines({"25", "10.5"});
    EXPECT_THROW(SectionS(d.p), ScriptExhausted);  // waits in dwelling line 2
    EXPECT_EQ(d.At(3, 13, 7), "     25");
    EXPECT_EQ(d.At(3, 29, 7), "     11");  // covers the "$"; 10.5 stays stored
    EXPECT_EQ(d.At(3, 50, 7), "    263");
    // The total and the indicated value are already up to date although the screen still waits in
    // the second dwelling line: the figures are recomputed after a finished line and not at the
    // end of the screen.
    EXPECT_EQ(d.At(11, 50, 7), "    263");
    EXPECT_EQ(d.At(20, 50, 7), "    263");
    EXPECT_EQ(d.Fg(3, 19), 3);
    EXPECT_EQ(d.Fg(20, 56), 15);
    EXPECT_EQ(d.r().DwellingRate[1], 10.5f);
}

// The amount is 40 x 12.5 = 500, formed from the rate as typed. The recomputation that follows
// rounds element 17 to 13, and it is this 13 that stays in the report for later visits.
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
    // The second pass has just the rounded rate to work with, so the amount moves from 500 to 520
    // without any number being typed. Rounding the rate before the first product would give 520 at
    // once and break the check above.
    EXPECT_EQ(d.r().CostFigure[7], 520.0f);
    EXPECT_EQ(d.At(9, 50, 7), "    520");
}

// The total is formed from the three entries as typed: .4 + .4 + .4 = 1.2, rounded to 1, while
// each part alone rounds to 0. Adding the rounded parts would give 0 and leave 100 instead of 99
// for the improvements.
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

// The difference is not held at zero: 100 - 150 = -50 goes on into the indicated value, 1000 - 50
// = 950.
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
    // Ten entries: four for the dwelling lines, four empty descriptions and two for the garage.
    // The eleventh question is the site improvements, where the script runs out with the label
    // still in its waiting colour.
    d.Lines({"25", "10.5", "", "", "", "", "", "", "", ""});
    EXPECT_THROW(SectionS(d.p), ScriptExhausted);  // waits at the site improvements
    EXPECT_EQ(d.Fg(16, 56), 28);
    EXPECT_EQ(d.At(16, 50, 2), "? ");

    Desk e;
    TypeCostKeys(e,
                 {.area1 = "25", .rate1 = "10.5", .siteImprovements = "-50", .siteValue = "1000"});
    SectionS(e.p);
    // Unlike the dwelling areas and rates, this figure may be below zero and is stored with its
    // sign.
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

// Descriptions 15 to 18 belong to amounts 3 to 6. An amount is asked when its description is not
// empty after the entry, whether it was just typed or kept from before, so the number of questions
// depends on the report. The last eight empty entries are the garage, site improvements,
// depreciations, site value and warranty.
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
    // The 777 of the undescribed line still counts in the total, since the recomputation adds the
    // elements without looking at the descriptions: 777 + 8000 + 2500 = 11277.
    EXPECT_EQ(r.CostFigure[9], 777.0f + 8000.0f + 2500.0f);
    EXPECT_EQ(d.At(7, 17, 8), "Solar pa");
}

// The quotes around the entry are dropped, the comma becomes ";" and the colon "|", and the text
// is cut to eighteen characters, ending in "gas a". The eleven empty entries are the three other
// descriptions, which stay empty and ask no amount, and the eight questions after them.
TEST(SectionSSy, DescriptionsAreCutAndLoseTheirCommasAndColons) {
    Desk d;
    d.Lines({"", "", "", "", "\"Brick, oven: gas and more\"", "900"}).Blank(11);
    SectionS(d.p);
    EXPECT_EQ(d.r().CostComment[15], "Brick; oven| gas a");
    EXPECT_EQ(d.r().CostFigure[3], 900.0f);
}

// A number too wide for its place fills the place with "*": in full behind a "%" it would run
// over the label or the number beside it. The stored value is kept, and the printed form still
// gives it in full.
TEST(SectionSSy, AmountsTooWideFillTheirPlaceWithStars) {
    Desk d;
    TypeCostKeys(d, {.area1 = "12345678",
                     .rate1 = "1",
                     .garageFeet = "99999999",
                     .garageRate = "1",
                     .physical = "123456789"});
    SectionS(d.p);
    EXPECT_EQ(d.r().DwellingArea[1], 12345678.0f);
    EXPECT_EQ(d.r().CostFigure[1], 12345678.0f);
    // At this size floats are 8 apart, so the typed 123456789 is stored as its nearest neighbour
    // 123456792.
    EXPECT_EQ(d.r().CostFigure[14], 123456792.0f);
    EXPECT_EQ(d.At(3, 1, 59),
              "Dwelling:   *******  SqFt @       1" + std::string(14, ' ') + "*******   ");
    EXPECT_EQ(d.At(9, 1, 35), "Garage/Carport******* SqFt @      1");
    EXPECT_EQ(d.At(11, 50, 9), "*******  ");
    EXPECT_EQ(d.At(14, 1, 59),
              "Depreciation  *******         0         0" + std::string(8, ' ') + "*******   ");
    EXPECT_EQ(d.At(20, 50, 9), "*******  ");
}

// After each line the screen shows the stored values alone: nothing typed behind a "? ", and
// nothing of a longer old description, stays beside them.
TEST(SectionSSy, LinesShowOnlyWhatIsStoredOnceTaken) {
    // Both new descriptions are shorter than the old ones, and whole rows are compared, so a
    // leftover letter of "Extra fifteen" or "Solar panels", or a "? " not wiped, fails the test.
    // The eight digits of 12345678 also check that an amount too wide for its place disturbs
    // nothing else in the row.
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
              "Extras:         Pool" + std::string(29, ' ') + "*******" + std::string(24, ' '));
    EXPECT_EQ(d.Row(7),
              "Energy Items:   Sun" + std::string(30, ' ') + "      0" + std::string(24, ' '));
}

// A yes, typed or kept, leads to two more questions; a no ends the screen. The answer is stored as
// it was typed, so "Y", "yes" and "Yes" all have to count as yes. Program and expiry keep their
// old values when they are skipped or passed with Enter.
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
        // Fifteen of the sixteen entries of the screen come before the warranty answer; the case
        // supplies the rest.
        d.Blank(15);
        for (std::string_view k : c.keys) d.Type(k).Enter();
        EXPECT_EQ(SectionS(d.p), Destination::To(Place::SelectorNext)) << c.answer;
        // No key may be left over: one too many would mean that a question expected by the case
        // was not asked. One too few would end in ScriptExhausted.
        EXPECT_EQ(d.io.KeysLeft(), 0u) << c.answer;
        EXPECT_EQ(d.r().WarrantyAnswer, c.answer);
        EXPECT_EQ(d.r().WarrantyProgram, c.program) << c.answer;
        EXPECT_EQ(d.r().WarrantyExpires, c.expires) << c.answer;
        // The rows of the warranty questions are wiped before the screen is left, whatever the
        // answer was.
        for (int row = 21; row <= 24; ++row)
            EXPECT_EQ(d.At(row, 1, 79), std::string(79, ' ')) << c.answer << " row " << row;
    }
}

// The sixteenth Enter keeps the stored "Y", and that is enough to bring up the program question.
// Its stored text is shown behind the "? ", where the typing will go.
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
    // Sections are numbered by their letter's place in the alphabet: after 18 the selector offers
    // 19, which is S. Leaving S moves the number on to 20, hence the "T" in the selector's box.
    d.p.CurrentSection = 18;
    d.Enter();  // the selector offers S
    TypeCostKeys(d, {.area1 = "25", .rate1 = "10.5"});
    EXPECT_TRUE(d.Run(Destination::To(Place::SelectorNext)));
    EXPECT_EQ(d.r().CostFigure[1], 263.0f);
    EXPECT_EQ(d.p.CurrentSection, 20);
    EXPECT_EQ(d.At(12, 30, 1), "T");
    EXPECT_EQ(d.At(20, 50, 7), "    263");  // the selector's box leaves the figures in sight
}

// Entries go into the report as soon as they are taken, not at the end of the screen or of a line.
// In the first case a whole line is finished, so its amount of 263 is formed as well.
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
    // Six empty entries pass the two dwelling lines and the two extras, whose descriptions are
    // empty. "Solar" then answers the energy description, and F9 comes at its amount, which keeps
    // 400.
    f.Blank(6).Lines({"Solar"}).F(9);
    EXPECT_TRUE(f.Run(Destination::ToSection(19)));
    EXPECT_EQ(f.r().CostComment[17], "Solar");
    EXPECT_EQ(f.r().CostFigure[5], 400.0f);
}

// ---------------------------------------------------------------------------------------------
// Screen T

namespace {

// Keys for a whole comparable pass on rows that are all empty (each row becomes "Equal"),
// with `row4` typed into grid row 4 instead.
void ComparableKeys(Desk& d, std::initializer_list<std::string_view> top,
                    std::initializer_list<std::string_view> row4 = {""}) {
    // These five have no adjustment and take one entry each, in the order given here.
    d.Lines(top);  // address, city, proximity, price, source
    d.Lines(row4);
    // An empty row turns into "Equal" and asks for no adjustment, so one Enter passes it. A text
    // typed into row 4 does ask for one, and `row4` must then hold two entries, or the first of
    // these blanks is taken for the adjustment.
    d.Blank(22);  // rows 5 to 26
}

}  // namespace

TEST(SectionTSy, OpeningDrawsTheGridPageOneAndTheKeyBar) {
    Desk d;
    Report& r = d.r();
    r.SubjectMarketColumn[1] = "12 Elm Street";
    // The first index is the grid row and the second the comparable: row 1 is the address, 2 the
    // city, 3 the source, and 4 to 26 are the rows with adjustments. Proximity and price have
    // arrays of their own, CompText and CompPrice, where price 0 is the subject's.
    r.CompMarketText[1][1] = "40 Oak Avenue and beyond";
    r.CompMarketText[1][3] = "7 Birch Lane, the long way";  // cut to 17
    r.CompText[2] = ".25 mi N";
    r.CompPrice[0] = 98000;
    r.CompPrice[1] = 1500000;
    r.CompMarketText[4][1] = "Cash";
    r.CompAdjustment[4][1] = -1500;
    r.CompNetAdjustment[1] = -1500;
    r.CompAdjustedValue[1] = 1498500;
    r.IndicatedMarketValue = 125000;
    d.Esc();
    EXPECT_EQ(SectionT(d.p), Destination::To(Place::SelectorNext));
    EXPECT_EQ(d.At(1, 1, 15), "T:  MARKET DATA");
    EXPECT_EQ(d.At(1, 55, 15), "File:  TEST.RPT");
    EXPECT_EQ(d.At(2, 1, 77),
              "  Exit     Subject    Comparable #1      Comparable #2      Comparable #3    ");
    EXPECT_EQ(d.Bg(2, 1), 7);
    // The letters in colour 4 are the keys the bar answers to: E, S, 1, 2 and 3. In column 4 the
    // word "Exit" has already gone back to colour 1.
    EXPECT_EQ(d.Fg(2, 3), 4);
    EXPECT_EQ(d.Fg(2, 4), 1);
    EXPECT_EQ(d.Fg(2, 12), 4);
    EXPECT_EQ(d.Fg(2, 35), 4);
    EXPECT_EQ(d.Fg(2, 54), 4);
    EXPECT_EQ(d.Fg(2, 73), 4);
    EXPECT_EQ(d.Bg(3, 1), 1);
    // Lines in columns 9, 20, 39, 58 and 77 leave 8 places for the label, 10 for the subject and
    // 18 for each comparable. A text that runs past its cell would overwrite one of them.
    const std::string V(1, kVertical);
    for (int row : {3, 4, 5, 7, 9, 10, 19, 22})
        for (int column : {9, 20, 39, 58, 77})
            EXPECT_EQ(d.At(row, column, 1), V) << row << "," << column;
    EXPECT_EQ(d.At(3, 1, 20), "Addr    " + V + "12 Elm Str" + V);
    // The address of comparable 1 is cut to 16 places with a blank before the line, while that of
    // comparable 3 has 17 and reaches the line.
    EXPECT_EQ(d.At(3, 21, 18), " 40 Oak Avenue an ");
    EXPECT_EQ(d.At(3, 59, 18), " 7 Birch Lane, the");
    EXPECT_EQ(d.At(4, 1, 8), "City    ");
    EXPECT_EQ(d.At(5, 1, 20), "Prox.   " + V + "||||||||||" + V);
    EXPECT_EQ(d.At(5, 40, 18), " .25 mi N         ");
    // A price too wide for its six places fills them with "*"; the row keeps its lines.
    EXPECT_EQ(d.At(6, 1, 77), "Price   " + V + "     98000" + V + std::string(12, ' ') + "******" +
                                  V + std::string(12, ' ') + "     0" + V + std::string(12, ' ') +
                                  "     0" + V);
    EXPECT_EQ(d.At(7, 1, 8), "Source  ");
    EXPECT_EQ(d.At(8, 1, 77), std::string(34, '\xC4') + "Part One" + std::string(35, '\xC4'));
    EXPECT_EQ(d.Fg(8, 1), 15);
    EXPECT_EQ(d.At(9, 1, 20), "Sls Con " + V + "||||||||||" + V);
    // A cell in these rows holds a blank, ten places for the text, another blank and six places
    // for the adjustment, which ends against the line.
    EXPECT_EQ(d.At(9, 21, 18), " Cash        -1500");
    EXPECT_EQ(d.At(9, 40, 18), std::string(17, ' ') + "0");
    EXPECT_EQ(d.Fg(9, 1), 7);
    EXPECT_EQ(d.At(11, 1, 8), "Date    ");
    EXPECT_EQ(d.At(19, 1, 8), "Area    ");
    EXPECT_EQ(d.Row(20), std::string(80, ' '));
    EXPECT_EQ(d.At(21, 1, 77), std::string(77, '\xC4'));
    EXPECT_EQ(d.At(22, 1, 38), "Net Adj." + V + "||||||||||" + V + std::string(12, ' ') + " -1500");
    EXPECT_EQ(d.At(23, 1, 41),
              "Adj.Val." + V + "  125000  " + V + std::string(12, ' ') + "******" + V + "  ");
    EXPECT_EQ(d.At(24, 1, 77), std::string(77, '\xC4'));
    EXPECT_EQ(d.Fg(23, 1), 15);
    EXPECT_EQ(r.EstimatedValueText, "  125000");
}

// Drawing the screen replaces the text typed on Y with the stored market value: two blanks before
// a positive number or zero, one blank before a minus sign. The fraction of 97500.5 is kept.
TEST(SectionTSy, EnteringTheScreenRewritesTheEstimatedValueText) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{125000, "  125000"}, {-5, " -5"}, {0, "  0"}, {97500.5f, "  97500.5"}};
    for (const auto& c : cases) {
        Desk d;
        d.r().IndicatedMarketValue = c.value;
        d.r().EstimatedValueText = "typed on Y";
        d.Esc();
        SectionT(d.p);
        EXPECT_EQ(d.r().EstimatedValueText, c.text);
    }
}

// Enter on an empty row, or "Equal" typed out, settles the row without asking for an amount. Enter
// on a row that already says "Equal" does ask, so an amount can still be given to it. A dot
// empties the text and asks as well. Amounts are cut toward zero, not rounded as on screen S:
// 2500.75 gives 2500, -2.5 gives -2, and .5 gives 0, although a typed 0 keeps the old amount.
TEST(SectionTSy, RowEntryFollowsTheEqualRules) {
    struct Case {
        const char* name;
        const char* oldText;
        float oldAdjustment;
        std::vector<std::string_view> keys;  // the text, then the adjustment when it is asked
        const char* text;
        float adjustment;
    };
    const Case cases[] = {
        {"Enter on an empty row", "", 0, {""}, "Equal", 0},
        {"dot on an empty row", "", 0, {".", ""}, "", 0},
        {"Equal again", "Equal", 0, {"Equal"}, "Equal", 0},
        {"Enter on an Equal row", "Equal", 0, {"", ""}, "Equal", 0},
        {"Equal row given an amount", "Equal", 0, {"", "300"}, "Equal", 300},
        {"zero keeps", "Cash", 1500, {"", "0"}, "Cash", 1500},
        {"fraction dropped", "Cash", 1500, {"", "2500.75"}, "Cash", 2500},
        {"negative fraction toward zero", "", 0, {"Fee", "-2.5"}, "Fee", -2},
        {"half a dollar is none", "Cash", 1500, {"", ".5"}, "Cash", 0},
        {"dot clears the text only", "Cash", 1500, {".", ""}, "", 1500},
        {"new text and amount", "", 0, {"Conv; 8%", "-4000"}, "Conv; 8%", -4000},
        {"comma and colon replaced", "", 0, {"FHA, pts: 2", "-500"}, "FHA; pts| 2", -500},
    };
    for (const Case& c : cases) {
        Desk d;
        d.r().CompMarketText[4][1] = c.oldText;
        d.r().CompAdjustment[4][1] = c.oldAdjustment;
        d.Type("1");
        d.Blank(5);
        for (std::string_view k : c.keys) d.Type(k).Enter();
        d.Blank(22);
        d.Esc();
        EXPECT_EQ(SectionT(d.p), Destination::To(Place::SelectorNext)) << c.name;
        // This is how the cases prove whether the adjustment was asked: a question more or less
        // would shift the 22 blanks, leaving a key unread or ending the script early.
        EXPECT_EQ(d.io.KeysLeft(), 0u) << c.name;
        EXPECT_EQ(d.r().CompMarketText[4][1], c.text) << c.name;
        EXPECT_EQ(d.r().CompAdjustment[4][1], c.adjustment) << c.name;
        // The other rows come out as "Equal" without an amount, so the net adjustment is that of
        // row 4 alone.
        EXPECT_EQ(d.r().CompNetAdjustment[1], c.adjustment) << c.name;
        for (std::size_t k = 5; k <= 26; ++k) EXPECT_EQ(d.r().CompMarketText[k][1], "Equal");
    }
}

// The text rules, the dot included, are applied and stored before the adjustment is asked. Leaving
// at that point therefore finds the new text in the report beside the old amount of 1500.
TEST(SectionTSy, LeavingAtAnAdjustmentKeepsTheRowTextSettled) {
    const struct {
        const char* typed;
        int key;  // F9 or F10 at the adjustment
        const char* text;
    } cases[] = {{"", 10, "Cash"}, {".", 9, ""}, {"Fee", 10, "Fee"}};
    for (const auto& c : cases) {
        Desk d;
        d.r().CompMarketText[4][1] = "Cash";
        d.r().CompAdjustment[4][1] = 1500;
        d.Type("1").Blank(5).Lines({c.typed}).F(c.key);
        EXPECT_TRUE(d.Run(Destination::ToSection(20))) << c.typed;
        EXPECT_EQ(d.r().CompMarketText[4][1], c.text) << c.typed;
        EXPECT_EQ(d.r().CompAdjustment[4][1], 1500.0f) << c.typed;
    }
}

// An entry typed past its cell runs over the cells beside it while it is typed; once it is taken
// the row is drawn again from the stored values, the neighbours' included.
TEST(SectionTSy, ARowIsDrawnAgainOnceItsEntryIsTaken) {
    // The address typed into comparable 1 is long enough to run into comparable 2, whose "9 Pine
    // Road" must come back. The report keeps the full text while the cell shows 16 places of it,
    // and "Conventional mortgage" shows as "Convention", ten places.
    const std::string V(1, kVertical);
    Desk d;
    d.r().CompMarketText[1][2] = "9 Pine Road";
    d.r().CompMarketText[4][1] = "Cash";
    d.r().CompAdjustment[4][1] = 100;
    d.Type("1").Lines({"44 Long Street at the corner of Elm", "", "", "", ""});
    d.Lines({"Conventional mortgage", "-12500"});  // row 4 of the grid, on screen row 9
    EXPECT_THROW(SectionT(d.p), ScriptExhausted);
    EXPECT_EQ(d.r().CompMarketText[1][1], "44 Long Street at the corner of Elm");
    EXPECT_EQ(d.At(3, 20, 39), V + " 44 Long Street a " + V + " 9 Pine Road      " + V);
    EXPECT_EQ(d.At(9, 20, 39), V + " Convention -12500" + V + std::string(17, ' ') + "0" + V);
    EXPECT_EQ(d.Fg(9, 22), 7);
}

// Grid row 4 stands on screen row 9, so row 5 is screen row 10. While a column is being filled,
// the key bar gives way to the heading of that column alone, and the net adjustment in row 22
// follows as soon as an amount is taken: 1250.9 is cut to 1250.
TEST(SectionTSy, EqualIsShownAtOnceAndTheAdjustmentCellIsRewritten) {
    Desk d;
    d.r().CompMarketText[5][2] = "Conv";
    d.Type("2").Blank(5);
    d.Enter();                // row 4: empty, becomes "Equal"
    d.Lines({"", "1250.9"});  // row 5: the adjustment asked
    EXPECT_THROW(SectionT(d.p), ScriptExhausted);
    EXPECT_EQ(d.At(9, 41, 10), "Equal     ");
    EXPECT_EQ(d.Fg(9, 41), 11);
    EXPECT_EQ(d.At(10, 52, 7), "  1250" + std::string(1, kVertical));
    EXPECT_EQ(d.Fg(10, 52), 7);
    EXPECT_EQ(d.At(22, 52, 6), "  1250");  // the summary after the adjustment
    EXPECT_EQ(d.At(2, 42, 13), "Comparable #2");
    EXPECT_EQ(d.At(2, 1, 41), std::string(41, ' '));
    EXPECT_EQ(d.Bg(2, 42), 7);
    EXPECT_EQ(d.Fg(2, 42), 1);
}

// A negative price is stored as 0, whereas a typed 0 keeps the old price, and fractions are kept.
// The same rules hold for a comparable and for the subject, whose pass asks no proximity: address,
// city and price, then 24 blanks for the source and rows 4 to 26.
TEST(SectionTSy, PricesNeverGoBelowNothingAndZeroKeepsThem) {
    const struct {
        const char* typed;
        float price;
    } cases[] = {{"-5", 0}, {"0", 50000}, {"", 50000}, {"75000", 75000}, {"75000.5", 75000.5f}};
    for (const auto& c : cases) {
        Desk d;
        d.r().CompPrice[3] = 50000;
        d.r().CompPrice[0] = 50000;
        d.Type("3");
        ComparableKeys(d, {"", "", "", c.typed, ""});
        d.Type("S").Lines({"", "", c.typed}).Blank(24);
        d.Esc();
        SectionT(d.p);
        EXPECT_EQ(d.r().CompPrice[3], c.price) << c.typed;
        EXPECT_EQ(d.r().CompPrice[0], c.price) << c.typed;
        // The rows of this column are all "Equal", so the adjusted value is the price itself.
        EXPECT_EQ(d.r().CompAdjustedValue[3], c.price) << c.typed;
    }
}

// The sums of comparable 2 are set wrong by hand, and must survive the pass of comparable 1 and be
// shown as stored. Comparable 1 gets 100000 - 1500 = 98500.
TEST(SectionTSy, OnlyTheColumnBeingFilledIsRecomputed) {
    Desk d;
    Report& r = d.r();
    r.CompMarketText[6][2] = "Recent";
    r.CompAdjustment[6][2] = 700;
    r.CompNetAdjustment[2] = 123;  // stale on purpose
    r.CompAdjustedValue[2] = 456;
    d.Type("1");
    ComparableKeys(d, {"", "", "", "100000", ""}, {"Cash", "-1500"});
    d.Esc();
    SectionT(d.p);
    EXPECT_EQ(r.CompNetAdjustment[1], -1500.0f);
    EXPECT_EQ(r.CompAdjustedValue[1], 98500.0f);
    EXPECT_EQ(r.CompNetAdjustment[2], 123.0f);
    EXPECT_EQ(r.CompAdjustedValue[2], 456.0f);
    EXPECT_EQ(d.At(22, 52, 6), "   123");
    EXPECT_EQ(d.At(23, 52, 6), "   456");
    EXPECT_EQ(d.At(23, 33, 6), " 98500");
    // Comparable 2's own pass brings its figures up to date.
    d.Type("2").Blank(5).Blank(2).Blank(2).Blank(20).Esc();  // row 6 "Recent": text, amount
    SectionT(d.p);
    // The price of comparable 2 was left at 0, so 700 is both the net adjustment and the adjusted
    // value. Its pass needs two keys at row 6, because "Recent" is not empty and its amount is
    // asked; the other rows take one.
    EXPECT_EQ(r.CompNetAdjustment[2], 700.0f);
    EXPECT_EQ(r.CompAdjustedValue[2], 700.0f);
}

// In the address and the source a lone dot empties the field; in the proximity it is stored as a
// text of one character.
TEST(SectionTSy, ProximityKeepsATypedDotWhereOtherTextsAreCleared) {
    Desk d;
    Report& r = d.r();
    r.CompText[1] = "1 mile";
    r.CompMarketText[1][1] = "40 Oak";
    r.CompMarketText[3][1] = "MLS";
    d.Type("1");
    ComparableKeys(d, {".", "Springfield", ".", "", "."});
    d.Esc();
    SectionT(d.p);
    EXPECT_EQ(r.CompMarketText[1][1], "");
    EXPECT_EQ(r.CompMarketText[2][1], "Springfield");
    EXPECT_EQ(r.CompText[1], ".");
    EXPECT_EQ(r.CompMarketText[3][1], "");
}

// The subject's rows have no adjustments, so each takes one entry, and an empty one stays as it
// was instead of becoming "Equal": row 4 keeps its bars. The eleven entries of the second list are
// rows 4 to 14; "Full", ten blanks and "Shed" are rows 15 to 26.
TEST(SectionTSy, SubjectPassFillsTheSubjectColumnOverBothPages) {
    Desk d;
    Report& r = d.r();
    r.SubjectMarketColumn[2] = "Springfield";
    r.CompPrice[0] = 50000;
    d.Type("s").Lines({"12 Elm", ".", "-5", "Owner"});
    d.Lines({"", "", "5/2026", "Suburb", "", "Ranch", "Good", "12", "Avg", "7-3-2", "1,500 sq"});
    d.Lines({"Full"}).Blank(10).Lines({"Shed"});
    d.Esc();
    EXPECT_EQ(SectionT(d.p), Destination::To(Place::SelectorNext));
    EXPECT_EQ(r.SubjectMarketColumn[1], "12 Elm");
    EXPECT_EQ(r.SubjectMarketColumn[2], "");
    EXPECT_EQ(r.CompPrice[0], 0.0f);
    EXPECT_EQ(r.SubjectMarketColumn[3], "Owner");
    EXPECT_EQ(r.SubjectMarketColumn[4], "||||||||||");
    EXPECT_EQ(r.SubjectMarketColumn[6], "5/2026");
    EXPECT_EQ(r.SubjectMarketColumn[14], "1;500 sq");
    // The comma of "1,500 sq" has become a semicolon before the number is read, and reading stops
    // there, so 1 is stored and not 1500.
    EXPECT_EQ(r.CompFigure[0], 1.0f);  // the number the text begins with
    EXPECT_EQ(r.SubjectMarketColumn[15], "Full");
    EXPECT_EQ(r.SubjectMarketColumn[26], "Shed");
    // Redrawn on page one after the pass.
    EXPECT_EQ(d.At(8, 35, 8), "Part One");
    EXPECT_EQ(d.At(3, 10, 10), "12 Elm    ");
}

// Rows 4 to 14 are page one and rows 15 to 26 page two, both starting on screen row 9. The page
// turns when row 15 is reached. Row 14 also gives the number at the head of its text to
// CompFigure, where index 0 is the subject and 1 to 3 the comparables.
TEST(SectionTSy, SecondHalfOfAPassShowsPageTwoWithAreaFigureRefreshed) {
    Desk d;
    d.Type("1").Blank(5).Blank(10).Lines({"1800 sf"}).Enter();  // rows 4..13, row 14, adjustment
    d.Lines({"Full"});                                          // row 15: text, then its amount
    EXPECT_THROW(SectionT(d.p), ScriptExhausted);
    EXPECT_EQ(d.r().CompFigure[1], 1800.0f);
    EXPECT_EQ(d.At(8, 35, 8), "Part Two");
    EXPECT_EQ(d.At(9, 1, 8), "Bsmt    ");
    EXPECT_EQ(d.At(20, 1, 8), "Other   ");
    EXPECT_EQ(d.At(9, 33, 2), "? ");  // row 15's adjustment is asked
}

// E asks for the market value and then leaves the screen without going back to the key bar, so no
// Esc is queued. Unlike a price, this value may be negative; 0 and Enter keep it. The label has
// colour 31 while the value is asked and 15 afterwards.
TEST(SectionTSy, MarketValueEntryBlinksAndLeavesAtOnce) {
    Desk d;
    d.r().IndicatedMarketValue = 90000;
    d.Type("E");
    EXPECT_THROW(SectionT(d.p), ScriptExhausted);
    EXPECT_EQ(d.At(23, 1, 9), "MktValue" + std::string(1, kVertical));
    EXPECT_EQ(d.Fg(23, 1), 31);
    EXPECT_EQ(d.At(2, 3, 33), "Enter Indicated Market Value.....");

    const struct {
        const char* typed;
        float value;
    } cases[] = {{"125000", 125000}, {"0", 90000}, {"", 90000}, {"-3000", -3000}};
    for (const auto& c : cases) {
        Desk e;
        e.r().IndicatedMarketValue = 90000;
        e.Type("e").Lines({c.typed});
        EXPECT_EQ(SectionT(e.p), Destination::To(Place::SelectorNext)) << c.typed;
        EXPECT_EQ(e.r().IndicatedMarketValue, c.value) << c.typed;
        EXPECT_EQ(e.Fg(23, 1), 15);
        // The text was formed from 90000 when the screen was drawn, and the new value does not
        // reach it before screen T is drawn again.
        EXPECT_EQ(e.r().EstimatedValueText, "  90000");  // refreshed only at the next summary
    }
}

// A letter outside the bar, an extended key and a digit beyond 3 each give one tone of 3000 and
// leave the bar as it was, so the Esc after them still works.
TEST(SectionTSy, OtherKeysSoundTheToneAndWaitAgain) {
    Desk d;
    d.Type("x").Ext(72).Type("4").Esc();
    EXPECT_EQ(SectionT(d.p), Destination::To(Place::SelectorNext));
    EXPECT_EQ(d.TonesOf(3000), 3);
    EXPECT_EQ(d.At(2, 23, 13), "Comparable #1");
}

// ---------------------------------------------------------------------------------------------
// Screens U to Y

TEST(SectionUSy, EditsTheThreeCommentLines) {
    // The first line has 61 places and the second 78, marked by underscores behind the stored
    // text: "Old line two" is 12 characters, so 66 underscores follow.
    Desk d;
    d.r().MarketComment[2] = "Old line two";
    d.r().MarketComment[3] = "Old line three";
    EXPECT_THROW(SectionU(d.p), ScriptExhausted);
    EXPECT_EQ(d.At(1, 1, 24), "U:  MARKET DATA COMMENTS");
    EXPECT_EQ(d.At(3, 1, 62), std::string(61, '_') + " ");
    EXPECT_EQ(d.At(4, 1, 79), "Old line two" + std::string(66, '_') + " ");

    Desk e;
    e.r().MarketComment[2] = "Old line two";
    e.Lines({"Sales, all: recent", "", "Third"});
    EXPECT_EQ(SectionU(e.p), Destination::To(Place::SelectorNext));
    EXPECT_EQ(e.r().MarketComment[1], "Sales; all| recent");
    EXPECT_EQ(e.r().MarketComment[2], "Old line two");
    EXPECT_EQ(e.r().MarketComment[3], "Third");
}

// The three passes use one report, so each starts from the values the last one left: 650 x 150 =
// 97500, then 650.5 x 150 = 97575 and 650.5 x 1.5 = 975.75.
TEST(SectionVSy, IncomeValueIsRentTimesMultiplierUnrounded) {
    Desk d;
    d.r().IncomeValue = 1234567;  // a longer old value that the six spaces wipe
    d.Lines({"650", "150"});
    EXPECT_EQ(SectionV(d.p), Destination::To(Place::SelectorNext));
    EXPECT_EQ(d.r().IncomeValue, 97500.0f);
    EXPECT_EQ(d.At(1, 1, 19), "V:  INCOME APPROACH");
    EXPECT_EQ(d.At(3, 1, 28), "Economic Market Rent     |  ");
    EXPECT_EQ(d.At(4, 1, 28), "Gross Rent Multiplier    |  ");
    EXPECT_EQ(d.At(6, 1, 45), "Income Approach To Value |  " + std::string(2, ' ') + "97500" +
                                  std::string(10, ' '));
    EXPECT_EQ(d.Fg(6, 31), 15);
    // Once taken, the rent stands alone from column 30: the "? " and the typing are gone.
    EXPECT_EQ(d.At(3, 29, 7), "  650  ");

    // 0 for the multiplier keeps 150; fractions are kept whole in the product.
    d.Lines({"650.5", "0"});
    SectionV(d.p);
    EXPECT_EQ(d.r().GrossRentMultiplier, 150.0f);
    EXPECT_EQ(d.r().IncomeValue, 97575.0f);
    d.Lines({"", "1.5"});
    SectionV(d.p);
    EXPECT_EQ(d.r().IncomeValue, 975.75f);
    EXPECT_EQ(d.At(3, 30, 7), " 650.5 ");  // the stored rent shown before the entry
}

// A refused number is asked again in its place: the labels of the rows below stay, the next
// prompt does not land in the message, and a shorter value leaves nothing of the longer one.
TEST(SectionVSy, ARefusedNumberTakesNothingFromTheScreen) {
    Desk d;
    d.r().EconomicRent = 1234;
    d.r().GrossRentMultiplier = 150;
    // Takes a picture of the console at each key the screen reads. The three letters and Enter are
    // numbers 0 to 3, so number 4 is the screen as it stood when the question was asked again.
    Snapshots snaps(d);
    d.Lines({"abc", "65", "1e2s", "120"});
    SectionV(d.p);
    EXPECT_EQ(d.r().EconomicRent, 65.0f);
    EXPECT_EQ(d.r().GrossRentMultiplier, 120.0f);
    // "abc" and "1e2s" are both refused: a number followed by a stray letter does not count as its
    // leading part.
    EXPECT_EQ(d.TonesOf(tone::Refused), 2);
    // The key after the refused "abc": the reason in a box below, the rows of the screen whole.
    const Console& refused = snaps.shots.at(4);
    EXPECT_NE(refused.RowText(17).find("That is not a number"), std::string::npos);
    EXPECT_EQ(refused.RowText(4, 1, 34), "Gross Rent Multiplier    |    150 ");
    EXPECT_EQ(refused.RowText(6, 1, 28), "Income Approach To Value |  ");
    // The prompt is back on the row of the rent, ready for the second try, and not below the
    // message.
    EXPECT_EQ(refused.CursorRow(), 3);
    EXPECT_EQ(refused.CursorColumn(), 31);
    // Afterwards: every label as it was, each value alone, and no message anywhere.
    EXPECT_EQ(d.Row(3), "Economic Market Rent     |    65" + std::string(48, ' '));
    EXPECT_EQ(d.Row(4), "Gross Rent Multiplier    |    120" + std::string(47, ' '));
    EXPECT_EQ(d.Row(5), std::string(80, ' '));
    EXPECT_EQ(d.Row(6), "Income Approach To Value |    7800" + std::string(46, ' '));
    EXPECT_FALSE(d.ScreenHas("number"));
}

// The rent is stored when it is taken, but the product waits for the multiplier. After F9 the
// report therefore holds a new rent of 650 beside the old value of 50000.
TEST(SectionVSy, LeavingAtTheMultiplierKeepsTheRent) {
    Desk d;
    d.r().EconomicRent = 500;
    d.r().GrossRentMultiplier = 100;
    d.r().IncomeValue = 50000;
    d.Lines({"650"}).F(9);
    EXPECT_TRUE(d.Run(Destination::ToSection(22)));
    EXPECT_EQ(d.r().EconomicRent, 650.0f);
    EXPECT_EQ(d.r().GrossRentMultiplier, 100.0f);
    EXPECT_EQ(d.r().IncomeValue, 50000.0f);  // formed only when the line is passed
}

// 1E38 x 100 is beyond the largest float, so the product becomes infinity. Screen V writes it as a
// bounded number, and screen X, with seven places for an amount, fills them with stars.
TEST(SectionVSy, AnOverflowedProductIsShownNotBroken) {
    Desk d;
    d.Lines({"1E38", "100"});
    SectionV(d.p);
    EXPECT_TRUE(std::isinf(d.r().IncomeValue));
    EXPECT_EQ(d.At(6, 30, 14), " 1.701412E+38 ");
    EXPECT_THROW(SectionX(d.p), ScriptExhausted);
    EXPECT_EQ(d.At(10, 52, 7), "*******");
}

TEST(SectionVSy, ResultStaysInSightBehindTheSelector) {
    // Section 21 makes the selector offer V, and the pass moves it on to W. The value in row 6
    // lies outside the selector's box and stays readable.
    Desk d;
    d.p.CurrentSection = 21;
    d.Enter().Lines({"650", "150"});
    EXPECT_TRUE(d.Run(Destination::To(Place::SelectorNext)));
    EXPECT_EQ(d.At(6, 30, 7), " 97500 ");
    EXPECT_EQ(d.At(12, 30, 1), "W");
}

// Enter alone repeats the number shown on the screen, which after a refusal is the refused one.
// With 7 remembered the empty entry sounds a second tone, and the 3 is accepted. The choice must
// be exactly 1, 2 or 3, so 2.5 is refused and not cut to 2.
TEST(SectionWSy, RefusesEveryCodeOutsideOneToThree) {
    struct Case {
        float oldCode;
        std::vector<std::string_view> keys;
        int tones;
        float code;
    };
    const Case cases[] = {
        {0, {"0", "2"}, 1, 2},     {0, {"", "2"}, 1, 2},
        {1, {"7", "", "3"}, 2, 3},  // 7 is remembered: Enter alone is refused again
        {1, {"-1", "1"}, 1, 1},    {2, {"2.5", "1"}, 1, 1},  // no such choice
        {2, {""}, 0, 2},                                     // Enter keeps a valid code
        {3, {"1"}, 0, 1},
    };
    for (const Case& c : cases) {
        Desk d;
        d.r().RequirementCode = c.oldCode;
        for (std::string_view k : c.keys) d.Type(k).Enter();
        EXPECT_EQ(SectionW(d.p), Destination::To(Place::SelectorNext));
        EXPECT_EQ(d.TonesOf(999), c.tones) << c.keys[0];
        EXPECT_EQ(d.r().RequirementCode, c.code) << c.keys[0];
    }
}

// The repeated screen shows the refused number after "Select:", with a place kept for the sign, so
// -1 stands one column further left than 7 begins. That number lives in the screen; the report is
// written when a choice is accepted.
TEST(SectionWSy, RepeatedScreenShowsNoSelectionMade) {
    const struct {
        float oldCode;
        const char* typed;
        const char* select;
    } cases[] = {
        {0, "0", "Select:  0    "}, {2, "7", "Select:  7    "}, {2, "-1", "Select: -1    "}};
    for (const auto& c : cases) {
        Desk d;
        d.r().RequirementCode = c.oldCode;
        d.Lines({c.typed});
        EXPECT_THROW(SectionW(d.p), ScriptExhausted);  // waits on the repeated screen
        EXPECT_EQ(d.TonesOf(999), 1) << c.typed;
        EXPECT_EQ(d.At(9, 1, 17), "No Selection Made") << c.typed;
        EXPECT_EQ(d.Fg(9, 1), 11);
        EXPECT_EQ(d.At(11, 1, 14), c.select) << c.typed;
        // Until an answer is accepted the report keeps its code.
        EXPECT_EQ(d.r().RequirementCode, c.oldCode) << c.typed;
    }
}

TEST(SectionWSy, LayoutAndChosenTextMoveDownWithoutAStatusLine) {
    for (const char* file : {"TEST.RPT", "DEFAULT.RPT"}) {
        // With the default file name everything below the title moves one row down; the title
        // itself stays on row 2 in both runs.
        const int shift = std::string_view(file) == "DEFAULT.RPT" ? 1 : 0;
        Desk d(file);
        d.r().RequirementCode = 1;
        d.Lines({"2"});
        EXPECT_EQ(SectionW(d.p), Destination::To(Place::SelectorNext));
        EXPECT_EQ(d.At(2, 1, 17), "W:  REQUIREMENTS:") << file;
        EXPECT_EQ(d.Fg(2, 1), 15);
        EXPECT_EQ(d.At(3 + shift, 1, 13), "     1) As Is") << file;
        EXPECT_EQ(d.At(4 + shift, 1, 47), "     2) Subject to repairs and conditions below");
        EXPECT_EQ(d.At(5 + shift, 1, 46), "     3) Completion of Plans and Specifications");
        // The text of the stored code stands above the question, and that of the new choice
        // appears five rows below it once 2 is accepted.
        EXPECT_EQ(d.At(9 + shift, 1, 5), "As Is");
        EXPECT_EQ(d.At(11 + shift, 1, 17), "Select:  1    ? 2");
        EXPECT_EQ(d.Fg(11 + shift, 15), 3);
        EXPECT_EQ(d.At(14 + shift, 1, 39), "Subject To Repairs and Conditions Below") << file;
        EXPECT_EQ(d.Fg(14 + shift, 1), 12);
    }
}

// The comma takes one of the seven places, so 125,500 just fits and 1,000,000 is replaced by
// stars. 98000.5 is rounded up to 98,001 for the display.
TEST(SectionXSy, ShowsTheThreeApproachValuesWithThousandsCommas) {
    Desk d;
    Report& r = d.r();
    r.CostFigure[13] = 125500;
    r.IndicatedMarketValue = 98000.5f;
    r.IncomeValue = 1000000;
    r.ConditionText[1] = "None";
    EXPECT_THROW(SectionX(d.p), ScriptExhausted);
    EXPECT_EQ(d.At(1, 1, 27), "X:  COMMENTS AND CONDITIONS");
    EXPECT_EQ(d.At(3, 1, 60), "None" + std::string(55, '_') + " ");
    EXPECT_EQ(d.At(4, 1, 79), std::string(78, '_') + " ");
    EXPECT_EQ(d.At(8, 1, 24), "    FINAL RECONCILIATION");
    EXPECT_EQ(d.Fg(8, 5), 15);
    EXPECT_EQ(d.At(10, 1, 61), "Cost:  125,500      Market:   98,001      Income:  *******   ");
    EXPECT_EQ(d.Fg(10, 1), 14);
    EXPECT_EQ(d.At(12, 1, 68), std::string(67, '_') + " ");
    EXPECT_EQ(d.At(14, 1, 79), std::string(78, '_') + " ");
}

// The two conditions come first and the three lines of the reconciliation after them. An empty
// entry keeps the stored line, and the colon is changed to "|" as on the other comment screens.
TEST(SectionXSy, EditsConditionsThenReconciliation) {
    Desk d;
    d.r().ReconciliationText[2] = "Kept";
    d.Lines({"Cond one", "Cond: two", "Rec one", "", "Rec three"});
    EXPECT_EQ(SectionX(d.p), Destination::To(Place::SelectorNext));
    EXPECT_EQ(d.r().ConditionText[1], "Cond one");
    EXPECT_EQ(d.r().ConditionText[2], "Cond| two");
    EXPECT_EQ(d.r().ReconciliationText[1], "Rec one");
    EXPECT_EQ(d.r().ReconciliationText[2], "Kept");
    EXPECT_EQ(d.r().ReconciliationText[3], "Rec three");
}

// Esc drops the text being typed, so "Two" stays and the reconciliation is not reached. Leaving
// this way still moves on: from 24 the selector offers Y.
TEST(SectionXSy, EscInTheSecondConditionKeepsTheFirst) {
    Desk d;
    d.r().ConditionText[2] = "Two";
    d.r().ReconciliationText[1] = "Rec";
    d.p.CurrentSection = 24;
    d.Lines({"New one"}).Type("Changed").Esc();
    EXPECT_TRUE(d.Run(Destination::ToSection(24)));
    EXPECT_EQ(d.r().ConditionText[1], "New one");
    EXPECT_EQ(d.r().ConditionText[2], "Two");
    EXPECT_EQ(d.r().ReconciliationText[1], "Rec");
    EXPECT_EQ(d.At(12, 30, 1), "Y");  // the selector offers the next section
}

// Enter keeps the date. The value is stored as text just as typed, with its "$" and comma. The
// choice is not held to the two listed numbers: 7 is stored, and 0 keeps the old one. This last
// screen leaves for the main menu and not for the selector.
TEST(SectionYSy, TakesDateValueAndChoiceThenGoesToTheMainMenu) {
    Desk d;
    Report& r = d.r();
    r.AppraisalDate = "5/1/26";
    r.EstimatedValueText = "  125000";
    r.IncomeValue = 1000000;
    r.InstructionsChoice = 2;
    d.Lines({"", "$125,000", "7"});
    EXPECT_EQ(SectionY(d.p), Destination::To(Place::MainMenu));
    EXPECT_EQ(r.AppraisalDate, "5/1/26");
    EXPECT_EQ(r.EstimatedValueText, "$125,000");
    EXPECT_EQ(r.InstructionsChoice, 7.0f);
    EXPECT_EQ(d.At(1, 1, 21), "Y:  DATE OF APPRAISAL");
    EXPECT_EQ(d.At(3, 1, 21), "Current Date : 5/1/26");
    EXPECT_EQ(d.At(5, 1, 15), "Enter    Date: ");
    EXPECT_EQ(d.At(9, 1, 61), "Cost:        0      Market:        0      Income:  *******   ");
    EXPECT_EQ(d.Fg(9, 1), 7);
    // The two extra blanks belong to the stored text, in the form in which screen T writes it.
    EXPECT_EQ(d.At(11, 1, 33), "Current Estimated Value:   125000");
    EXPECT_EQ(d.At(13, 1, 32), "Estimated Market Value: $125,000");
    EXPECT_EQ(d.At(16, 1, 28), "1) FmHA &/or VA Instructions");
    EXPECT_EQ(d.At(17, 1, 32), "2) Freddie Mac Form 439 Attached");
    EXPECT_EQ(d.At(19, 1, 22), "Select 2" + std::string(11, ' ') + "? 7");

    Desk e;
    e.r().InstructionsChoice = 1;
    e.Lines({"6/2/26", "", "0"});
    SectionY(e.p);
    EXPECT_EQ(e.r().AppraisalDate, "6/2/26");
    EXPECT_EQ(e.r().EstimatedValueText, "");
    EXPECT_EQ(e.r().InstructionsChoice, 1.0f);
}

// The date and the estimated value are quoted items, printed as typed: their commas and colons
// stay, and only a double quote (which would end the quoted item) is mended.
TEST(SectionYSy, DateAndValueKeepCommasAndColonsOnSideTwo) {
    struct Case {
        const char* date;
        const char* value;
        const char* storedDate;
        const char* storedValue;
    } cases[] = {
        {"July 4, 1988", "$150,000", "July 4, 1988", "$150,000"},
        {"4.7.88: noon", "$15,000:", "4.7.88: noon", "$15,000:"},
        {"the \"4th\"", "\"15,000\"", "the '4th'", "'15,000'"},
    };
    for (const Case& c : cases) {
        Desk d;
        auto memory = std::make_unique<MemorySink>();
        // The reference is taken before the pointer is moved. Moving a unique_ptr leaves the sink
        // itself where it is, so the reference stays good as long as the desk holds it.
        MemorySink& sink = *memory;
        d.p.printerSink = std::move(memory);
        d.Lines({c.date, c.value, ""});
        SectionY(d.p);
        EXPECT_EQ(d.r().AppraisalDate, c.storedDate);
        EXPECT_EQ(d.r().EstimatedValueText, c.storedValue);
        SideTwoLayout(d.p);
        // The date starts after 46 blanks and the value after 71 characters: "July 4, 1988" has
        // 12, so 13 blanks follow it. The count is unsigned, so a case added here needs a date of
        // at most 25 characters.
        const std::string printed = std::string(46, ' ') + c.storedDate +
                                    std::string(71 - 46 - std::string(c.storedDate).size(), ' ') +
                                    c.storedValue + "\r\n";
        // The line break in front makes sure that the 46 blanks are the start of a printed line
        // and not the tail of a longer gap.
        EXPECT_NE(sink.bytes.find("\r\n" + printed), std::string::npos) << c.date;
    }
}

// Drawing T replaces "typed before" although the screen is left at once, and the three empty
// entries on Y keep what T wrote. The keys are queued for three stops in turn: T, the selector and
// Y.
TEST(SectionYSy, ShowsTheValueThatScreenTWroteAndLeavesForTheMainMenu) {
    Desk d;
    d.r().IndicatedMarketValue = 125000;
    d.r().EstimatedValueText = "typed before";
    d.p.CurrentSection = 20;
    d.Esc();      // leave T at once
    d.Type("Y");  // the selector offers U; Y is chosen
    d.Lines({"", "", ""});
    EXPECT_TRUE(d.Run(Destination::ToSection(20)));
    EXPECT_EQ(d.r().EstimatedValueText, "  125000");
    // The main menu is waiting: its page is shown and the selector's box is gone.
    EXPECT_FALSE(d.ScreenHas("Enter Report Section"));
    EXPECT_EQ(d.p.CurrentSection, 25);
}

// Texts from a file that are longer than their places are shown cut, on one row each; the
// stored texts are kept.
TEST(SectionsUXY, LongStoredTextsAreShownCutToTheirPlaces) {
    const std::string longText(100, 'W');
    Desk u;
    u.r().MarketComment[1] = longText;
    EXPECT_THROW(SectionU(u.p), ScriptExhausted);
    // The text is cut one short of the place so that its last underscore still shows: 60 of 61
    // here, 58 of 59 and 77 of 78 on screen X.
    EXPECT_EQ(u.Row(3), std::string(60, 'W') + "_" + std::string(19, ' '));
    EXPECT_EQ(u.Row(4), std::string(78, '_') + "  ");

    Desk x;
    x.r().ConditionText[1] = longText;
    x.r().ReconciliationText[2] = longText;
    EXPECT_THROW(SectionX(x.p), ScriptExhausted);
    EXPECT_EQ(x.Row(3), std::string(58, 'W') + "_" + std::string(21, ' '));
    EXPECT_EQ(x.Row(13), std::string(77, 'W') + "_" + "  ");
    EXPECT_EQ(x.r().ConditionText[1], longText);

    Desk y;
    y.r().AppraisalDate = longText;
    y.r().EstimatedValueText = longText;
    y.r().InstructionsChoice = 12345678;
    y.Lines({"", ""});
    EXPECT_THROW(SectionY(y.p), ScriptExhausted);
    // There are no underscores here, so the text runs to the right edge: 15 + 65 characters make
    // 80, and 25 + 55 for the value below. The blank row 4 shows that nothing wrapped onto the
    // next line.
    EXPECT_EQ(y.Row(3), "Current Date : " + std::string(65, 'W'));
    EXPECT_EQ(y.Row(4), std::string(80, ' '));
    EXPECT_EQ(y.Row(11), "Current Estimated Value: " + std::string(55, 'W'));
    // The number is too wide, and its stars fill columns 7 to 19, right up to the prompt.
    EXPECT_EQ(y.At(19, 1, 21), "Select" + std::string(13, '*') + "? ");
    EXPECT_EQ(y.r().EstimatedValueText, longText);
    EXPECT_EQ(y.r().InstructionsChoice, 12345678.0f);
}

}  // namespace vedo::test
