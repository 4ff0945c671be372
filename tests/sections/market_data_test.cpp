// Screen T, the sales comparison grid, driven key by key on the headless backend.
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame.h"
#include "sections/market_figures.h"
#include "sections/sections.h"
#include "tests/support/harness.h"
#include "tests/support/screens.h"
#include "ui/boxes.h"

namespace vedo::test {

namespace {

constexpr char kVertical = '\xB3';

// Keys for a whole comparable pass on rows that are all empty (each row becomes "Equal"),
// with `row4` typed into grid row 4 instead.
void ComparableKeys(Desk& d, std::initializer_list<std::string_view> top,
                    std::initializer_list<std::string_view> row4 = {""}) {
    d.Lines(top);  // address, city, proximity, price, source
    d.Lines(row4);
    d.Blank(22);  // rows 5 to 26
}

}  // namespace

TEST(SectionTSy, OpeningDrawsTheGridPageOneAndTheKeyBar) {
    Desk d;
    Report& r = d.r();
    r.SubjectMarketColumn[1] = "12 Elm Street";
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
    EXPECT_EQ(d.Fg(2, 3), 4);
    EXPECT_EQ(d.Fg(2, 4), 1);
    EXPECT_EQ(d.Fg(2, 12), 4);
    EXPECT_EQ(d.Fg(2, 35), 4);
    EXPECT_EQ(d.Fg(2, 54), 4);
    EXPECT_EQ(d.Fg(2, 73), 4);
    EXPECT_EQ(d.Bg(3, 1), 1);
    const std::string V(1, kVertical);
    for (int row : {3, 4, 5, 7, 9, 10, 19, 22})
        for (int column : {9, 20, 39, 58, 77})
            EXPECT_EQ(d.At(row, column, 1), V) << row << "," << column;
    EXPECT_EQ(d.At(3, 1, 20), "Addr    " + V + "12 Elm Str" + V);
    EXPECT_EQ(d.At(3, 21, 18), " 40 Oak Avenue an ");
    EXPECT_EQ(d.At(3, 59, 18), " 7 Birch Lane, the");
    EXPECT_EQ(d.At(4, 1, 8), "City    ");
    EXPECT_EQ(d.At(5, 1, 20), "Prox.   " + V + "||||||||||" + V);
    EXPECT_EQ(d.At(5, 40, 18), " .25 mi N         ");
    // A price too wide for its six places fills them with "*": the vertical line right after
    // them leaves it no room beyond them, and the row keeps its lines.
    EXPECT_EQ(d.At(6, 1, 77), "Price   " + V + "     98000" + V + std::string(12, ' ') + "******" +
                                  V + std::string(12, ' ') + "     0" + V + std::string(12, ' ') +
                                  "     0" + V);
    EXPECT_EQ(d.At(7, 1, 8), "Source  ");
    EXPECT_EQ(d.At(8, 1, 77), std::string(34, '\xC4') + "Part One" + std::string(35, '\xC4'));
    EXPECT_EQ(d.Fg(8, 1), 15);
    EXPECT_EQ(d.At(9, 1, 20), "Sls Con " + V + "||||||||||" + V);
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

// Every number cell of T is closed by its vertical line: what fits six places is shown, a
// minus sign taking one; anything wider ("%1000000" for a comparable of a million) fills them.
TEST(SectionTSy, NumbersTooWideForTheirCellsFillThemWithStars) {
    struct Case {
        float value;
        const char* cell;
    };
    const Case cases[] = {
        {999999, "999999"},  {1000000, "******"},   {1250000, "******"},   {-99999, "-99999"},
        {-100000, "******"}, {999999.4f, "999999"}, {999999.5f, "******"},  // rounded to a million
    };
    const std::string V(1, kVertical);
    for (const Case& c : cases) {
        Desk d;
        Report& r = d.r();
        r.CompPrice[2] = c.value;
        r.CompAdjustment[4][3] = c.value;
        r.CompNetAdjustment[1] = c.value;
        r.CompAdjustedValue[3] = c.value;
        d.Esc();
        SectionT(d.p);
        EXPECT_EQ(d.At(6, 52, 7), c.cell + V) << c.value;   // comparable 2's price
        EXPECT_EQ(d.At(9, 71, 7), c.cell + V) << c.value;   // comparable 3's adjustment
        EXPECT_EQ(d.At(22, 33, 7), c.cell + V) << c.value;  // comparable 1's net adjustment
        EXPECT_EQ(d.At(23, 71, 7), c.cell + V) << c.value;  // comparable 3's adjusted value
    }
}

// T's texts have no length of their own: comparable 3's, typed from column 60, are taken whole
// past the row's end (the line scrolls in place while it is typed) and shown cut to their cells.
TEST(SectionTSy, TextsLongerThanTheRowAreTakenWhole) {
    Desk d;
    const std::string address = "1234 North Meadowlark Boulevard East";  // 36 characters
    const std::string row = "Fireplace in the den, brick, wood burning, with insert";
    d.Type("3");
    d.Lines({address, "Springfield", "", "250000", "MLS"});
    d.Lines({row, "500"});
    d.Blank(22);
    d.Esc();
    EXPECT_EQ(SectionT(d.p), Destination::To(Place::SelectorNext));
    EXPECT_EQ(d.r().CompMarketText[1][3], address);
    EXPECT_EQ(d.r().CompMarketText[4][3], "Fireplace in the den; brick; wood burning; with insert");
    EXPECT_EQ(d.r().CompAdjustment[4][3], 500.0f);
    EXPECT_EQ(d.TonesOf(tone::Refused), 0);
    EXPECT_EQ(d.io.Beeps(), 0);
    EXPECT_EQ(d.At(3, 59, 19), " 1234 North Meadow" + std::string(1, kVertical));
    // Nothing of the scrolled lines stays beyond the grid's last line.
    EXPECT_EQ(d.At(3, 78, 3), "   ");
    EXPECT_EQ(d.At(9, 78, 3), "   ");

    Desk e;  // the same for the market value, typed from column 10 of the summary
    e.Type("E").Lines({std::string(75, '9')});
    EXPECT_EQ(SectionT(e.p), Destination::To(Place::SelectorNext));
    EXPECT_EQ(e.At(23, 78, 3), "   ");
    EXPECT_EQ(e.TonesOf(tone::Refused), 0);
}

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
        EXPECT_EQ(d.io.KeysLeft(), 0u) << c.name;
        EXPECT_EQ(d.r().CompMarketText[4][1], c.text) << c.name;
        EXPECT_EQ(d.r().CompAdjustment[4][1], c.adjustment) << c.name;
        EXPECT_EQ(d.r().CompNetAdjustment[1], c.adjustment) << c.name;
        for (std::size_t k = 5; k <= 26; ++k) EXPECT_EQ(d.r().CompMarketText[k][1], "Equal");
    }
}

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
        EXPECT_EQ(d.r().CompAdjustedValue[3], c.price) << c.typed;
    }
}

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
    EXPECT_EQ(r.CompNetAdjustment[2], 700.0f);
    EXPECT_EQ(r.CompAdjustedValue[2], 700.0f);
}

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
    EXPECT_EQ(r.CompFigure[0], 1.0f);  // the number the text begins with
    EXPECT_EQ(r.SubjectMarketColumn[15], "Full");
    EXPECT_EQ(r.SubjectMarketColumn[26], "Shed");
    // Redrawn on page one after the pass.
    EXPECT_EQ(d.At(8, 35, 8), "Part One");
    EXPECT_EQ(d.At(3, 10, 10), "12 Elm    ");
}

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
        EXPECT_EQ(e.r().EstimatedValueText, "  90000");  // refreshed only at the next summary
    }
}

TEST(SectionTSy, OtherKeysSoundTheToneAndWaitAgain) {
    Desk d;
    d.Type("x").Ext(72).Type("4").Esc();
    EXPECT_EQ(SectionT(d.p), Destination::To(Place::SelectorNext));
    EXPECT_EQ(d.TonesOf(3000), 3);
    EXPECT_EQ(d.At(2, 23, 13), "Comparable #1");
}

}  // namespace vedo::test
