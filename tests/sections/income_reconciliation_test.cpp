// Screens U to Y, the market data comments, the income approach, the requirements, the
// reconciliation and the date of appraisal, driven key by key on the headless backend.
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame.h"
#include "print/side_two.h"
#include "printing/printer_sink.h"
#include "sections/sections.h"
#include "tests/support/harness.h"
#include "tests/support/screens.h"
#include "ui/boxes.h"

namespace vedo::test {

// ---------------------------------------------------------------------------------------------
// Screens U to Y

TEST(SectionUSy, EditsTheThreeCommentLines) {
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
    Snapshots snaps(d);
    d.Lines({"abc", "65", "1e2s", "120"});
    SectionV(d.p);
    EXPECT_EQ(d.r().EconomicRent, 65.0f);
    EXPECT_EQ(d.r().GrossRentMultiplier, 120.0f);
    EXPECT_EQ(d.TonesOf(tone::Refused), 2);
    // The key after the refused "abc": the reason in a box below, the rows of the screen whole.
    const Console& refused = snaps.shots.at(4);
    EXPECT_NE(refused.RowText(17).find("That is not a number"), std::string::npos);
    EXPECT_EQ(refused.RowText(4, 1, 34), "Gross Rent Multiplier    |    150 ");
    EXPECT_EQ(refused.RowText(6, 1, 28), "Income Approach To Value |  ");
    EXPECT_EQ(refused.CursorRow(), 3);
    EXPECT_EQ(refused.CursorColumn(), 31);
    // Afterwards: every label as it was, each value alone, and no message anywhere.
    EXPECT_EQ(d.Row(3), "Economic Market Rent     |    65" + std::string(48, ' '));
    EXPECT_EQ(d.Row(4), "Gross Rent Multiplier    |    120" + std::string(47, ' '));
    EXPECT_EQ(d.Row(5), std::string(80, ' '));
    EXPECT_EQ(d.Row(6), "Income Approach To Value |    7800" + std::string(46, ' '));
    EXPECT_FALSE(d.ScreenHas("number"));
}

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
    Desk d;
    d.p.CurrentSection = 21;
    d.Enter().Lines({"650", "150"});
    EXPECT_TRUE(d.Run(Destination::To(Place::SelectorNext)));
    EXPECT_EQ(d.At(6, 30, 7), " 97500 ");
    EXPECT_EQ(d.At(12, 30, 1), "W");
}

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
        EXPECT_EQ(d.At(9 + shift, 1, 5), "As Is");
        EXPECT_EQ(d.At(11 + shift, 1, 17), "Select:  1    ? 2");
        EXPECT_EQ(d.Fg(11 + shift, 15), 3);
        EXPECT_EQ(d.At(14 + shift, 1, 39), "Subject To Repairs and Conditions Below") << file;
        EXPECT_EQ(d.Fg(14 + shift, 1), 12);
    }
}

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
    EXPECT_EQ(d.At(10, 1, 61), "Cost:  125,500      Market:   98,001      Income:  %1,000,000");
    EXPECT_EQ(d.Fg(10, 1), 14);
    EXPECT_EQ(d.At(12, 1, 68), std::string(67, '_') + " ");
    EXPECT_EQ(d.At(14, 1, 79), std::string(78, '_') + " ");
}

// An approach value of a million or more is written in full behind "%", with its commas, over
// the blanks in front of the next label (the income over the rest of the row); the labels stay at
// their columns. Only a value too wide even for that fills its room with "*".
TEST(SectionsXY, ApproachValuesTooWideTakeTheBlanksBeforeTheNextLabel) {
    struct Case {
        float cost, market, income;
        // What each value shows from its column: the cost and the market value have thirteen
        // columns up to the next label, the income the rest of the row.
        const char *costShown, *marketShown, *incomeShown;
    };
    const Case cases[] = {
        {999999, 1250000, 97500, "999,999", "%1,250,000", " 97,500"},
        {10000000, -1000000, -1000000, "%10,000,000", "%-1,000,000", "%-1,000,000"},
        {1e9f, 123456792, 1e9f, "*************", "%123,456,792", "%1,000,000,000"},
    };
    const auto room = [](std::string shown) {
        shown.resize(13, ' ');
        return shown;
    };
    for (const Case& c : cases) {
        const std::string expected = "Cost:  " + room(c.costShown) +
                                     "Market:  " + room(c.marketShown) +
                                     "Income:  " + c.incomeShown;
        for (char screen : {'X', 'Y'}) {
            Desk d;
            Report& r = d.r();
            r.CostFigure[13] = c.cost;
            r.IndicatedMarketValue = c.market;
            r.IncomeValue = c.income;
            if (screen == 'Y') d.Enter();  // the date: the values are shown below it
            EXPECT_THROW(screen == 'X' ? SectionX(d.p) : SectionY(d.p), ScriptExhausted);
            const int row = screen == 'X' ? 10 : 9;
            EXPECT_EQ(d.Row(row), expected + std::string(80 - expected.size(), ' '))
                << screen << " " << c.cost;
        }
    }
}

// Y's date and value have no length of their own: typed past the row's end they are kept whole.
TEST(SectionYSy, ADateAndAValueLongerThanTheRowAreKeptWhole) {
    Desk d;
    const std::string date = "the fifth of May in the year two thousand and twenty-six, as agreed";
    const std::string value = "two hundred and eighty-one thousand dollars, give or take a little";
    d.Lines({date, value, ""});
    EXPECT_EQ(SectionY(d.p), Destination::To(Place::MainMenu));
    EXPECT_EQ(d.r().AppraisalDate, date);
    EXPECT_EQ(d.r().EstimatedValueText, value);
    EXPECT_EQ(d.TonesOf(tone::Refused), 0);
    EXPECT_EQ(d.io.Beeps(), 0);
}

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
    EXPECT_EQ(d.At(9, 1, 61), "Cost:        0      Market:        0      Income:  %1,000,000");
    EXPECT_EQ(d.Fg(9, 1), 7);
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
        MemorySink& sink = *memory;
        d.p.printerSink = std::move(memory);
        d.Lines({c.date, c.value, ""});
        SectionY(d.p);
        EXPECT_EQ(d.r().AppraisalDate, c.storedDate);
        EXPECT_EQ(d.r().EstimatedValueText, c.storedValue);
        SideTwoLayout(d.p);
        const std::string printed = std::string(46, ' ') + c.storedDate +
                                    std::string(71 - 46 - std::string(c.storedDate).size(), ' ') +
                                    c.storedValue + "\r\n";
        EXPECT_NE(sink.bytes.find("\r\n" + printed), std::string::npos) << c.date;
    }
}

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
    EXPECT_EQ(y.Row(3), "Current Date : " + std::string(65, 'W'));
    EXPECT_EQ(y.Row(4), std::string(80, ' '));
    EXPECT_EQ(y.Row(11), "Current Estimated Value: " + std::string(55, 'W'));
    EXPECT_EQ(y.At(19, 1, 21), "Select" + std::string(13, '*') + "? ");
    EXPECT_EQ(y.r().EstimatedValueText, longText);
    EXPECT_EQ(y.r().InstructionsChoice, 12345678.0f);
}

}  // namespace vedo::test
