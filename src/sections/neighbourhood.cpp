#include <array>
#include <string_view>

#include "core/number_text.h"
#include "sections/field_table.h"
#include "sections/screen_parts.h"
#include "sections/sections.h"
#include "ui/boxes.h"
#include "ui/entry.h"
#include "ui/option_picker.h"

namespace vedo {

namespace {

// B's cleared cells are bright; C calls for the right total in blinking yellow.
constexpr const Palette& kNeighborhoodColours = kBrightClearedPalette;
constexpr Palette kLandUseColours{.Warning = 30};

constexpr std::array<std::string_view, 8> kNeighborhoodQuestions{
    "LOCATION               1=URBAN       2=SUBURBAN     3=RURAL",
    "BUILT UP               1 > 75        2= 75-25       3=< 25",
    "GROWTH                 1=RAPID       2=STEADY       3=SLOW",
    "PROPERTY VALUE         1=INCREASE    2=STABLE       3=DECLINE",
    "DEMAND/SUPPLY          1=SHORTAGE    2=IN BALANCE   3=OVERAGE",
    "MARKETING TIME         1=< 3 MO.     2= 4-6 MO.     3=> 6 MO.",
    "LAND USE CHANGE        1=NOT LIKELY  2=LIKELY       3=IN PROCESS",
    "OCCUPANCY    1=OWNER   2=TENANT      3=VACANT <5%   4=VACANT >5%",
};

constexpr std::array<FieldRef, 8> kNeighborhoodCodes{{{&fields::kNeighborhoodLocation},
                                                      {&fields::kNeighborhoodBuiltUp},
                                                      {&fields::kNeighborhoodGrowth},
                                                      {&fields::kNeighborhoodValues},
                                                      {&fields::kNeighborhoodDemand},
                                                      {&fields::kNeighborhoodMarketingTime},
                                                      {&fields::kNeighborhoodLandUseChange},
                                                      {&fields::kNeighborhoodOccupancy}}};
static_assert(kNeighborhoodCodes.size() == kNeighborhoodQuestions.size());

// C's percentages from row 3. A percentage takes three characters; a loaded one of four (33.3)
// still fits before the "%" that follows the shown columns.
constexpr int kPercentShown = 4;
constexpr Field Percentage(int row, std::string_view label, const FieldEntry& entry) {
    return {.Row = row, .Label = label, .Entry = &entry, .Shown = kPercentShown};
}
constexpr std::array<Field, 6> kLandUseFields{{
    Percentage(3, "SINGLE FAMILY|", fields::kLandUseSingleFamily),
    Percentage(4, "2-4 FAMILY   |", fields::kLandUseTwoToFour),
    Percentage(5, "MULTI-FAMILY |", fields::kLandUseMultiFamily),
    Percentage(6, "COMMERCIAL   |", fields::kLandUseCommercial),
    Percentage(7, "INDUSTRIAL   |", fields::kLandUseIndustrial),
    Percentage(8, "VACANT       |", fields::kLandUseVacant),
}};

// Where a total other than 100 is told, below the ranges.
constexpr int kTotalMessageRow = 22;

// The price and age ranges under their heading; the "? " of each entry stands two columns left
// of its value.
constexpr int kRangeHeadingRow = 10;
constexpr std::array<int, 3> kRangeColumns{18, 32, 44};
// A stored range longer than the gap before the next entry's "? " is shown cut to it.
constexpr std::array<int, 3> kRangeRooms{12, 10, Console::kColumns - 44 + 1};

void DrawLandUse(Program& p) {
    Console& con = p.ui.console;
    for (const Field& f : kLandUseFields) {
        con.Locate(f.Row, f.Column);
        con.Color(kLandUseColours.Label);
        con.Print(f.Label);
        con.Color(kLandUseColours.*f.Role);
        con.Print(ShownPart(Text(p.report, f.Ref()), f.ShownColumns()));
        con.Tab(f.Column + Length(f.Label) + f.ShownColumns());
        con.PrintLine("%");
    }
    con.Color(kLandUseColours.Label);
}

// The single-precision sum of the six percentages, rounded after every addition.
float LandUseTotal(const Report& r) {
    float total = 0;
    for (const Field& f : kLandUseFields)
        total = total + static_cast<float>(NumericValue(Text(r, f.Ref())));
    return total;
}

// One row of ranges: the caption and the three stored texts, then an entry over each, stored by
// its field's rule. After each entry the row's values are drawn again from the stored texts: a
// typed text may have run over the next value, and a shorter one over a longer old one.
void RangeRow(Program& p, int row, std::string_view caption,
              const std::array<const FieldEntry*, 3>& range) {
    Console& con = p.ui.console;
    Report& r = p.report;
    con.Locate(row, 1);
    con.Print(caption);
    const auto values = [&] {
        BlankToRowEnd(con, row, Length(caption) + 1);
        for (std::size_t k = 0; k < 3; ++k) {
            con.Locate(row, kRangeColumns[k]);
            con.Print(ShownPart(Text(r, {range[k]}), kRangeRooms[k]));
        }
    };
    values();
    for (std::size_t k = 0; k < 3; ++k) {
        con.Locate(row, kRangeColumns[k] - 2);
        ValueEntryText(p.ui, "", k < 2,
                       [&](const std::string& entry) { StoreText(r, {range[k]}, entry); });
        values();
    }
    con.Locate(row + 1, 1);
}

}  // namespace

Destination SectionB(Program& p) {
    Ui& ui = p.ui;
    Report& r = p.report;
    TitleRow(p, "B:   NEIGHBORHOOD DATA", kNeighborhoodColours);
    CopyCodesToScratch(r, kNeighborhoodCodes);
    ShowOptionList(ui, CodeScratchOf(r), kNeighborhoodQuestions);
    // Occupancy, the last question, has a fourth answer.
    AskCodes(
        ui, r, kNeighborhoodCodes, [](int question) { return question < 8 ? "123!" : "1234"; },
        [](int) {});
    return Destination::To(Place::SelectorNext);
}

Destination SectionC(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    Report& r = p.report;
    for (;;) {
        TitleRow(p, "C: PRESENT LAND USE", kLandUseColours);
        DrawLandUse(p);
        EditFields(ui, kLandUseFields, r);
        const float total = LandUseTotal(r);
        if (total == 100) break;
        con.Locate(kTotalMessageRow, 1);
        ui.Tone(tone::Refused);
        con.PrintLine("TOTAL EQUALS " + NumberText(total));
        con.Color(kLandUseColours.Warning);
        con.PrintLine("TOTAL MUST EQUAL 100%");
        con.Color(kLandUseColours.Label);
        ValueEntryText(ui, "<ENTER> TO CONTINUE");
    }
    con.Color(kLandUseColours.Heading);
    con.Locate(kRangeHeadingRow, 1);
    con.PrintLine("                 Low          High     Dominant");
    con.Color(kLandUseColours.Label);
    RangeRow(p, kRangeHeadingRow + 1, "PRICE RANGE: ",
             {&fields::kNeighborhoodPriceLow, &fields::kNeighborhoodPriceHigh,
              &fields::kNeighborhoodPricePredominant});
    RangeRow(p, kRangeHeadingRow + 2, "AGE   RANGE:",
             {&fields::kNeighborhoodAgeLow, &fields::kNeighborhoodAgeHigh,
              &fields::kNeighborhoodAgePredominant});
    return Destination::To(Place::SelectorNext);
}

}  // namespace vedo
