// The report file's 218 lines, described once: which element stands on which line, in which
// order and as which kind of item. The writer and the reader (report_format.cpp) both walk this
// one description, so no line can be written one way and read another, and an element added here
// is both saved and loaded.
#pragma once

#include <cstddef>
#include <string>

#include "report/report.h"

namespace vedo::layout {

// The kinds of item. Which texts are quoted is part of the format, not of their values.
//
// What the writer puts between two items follows from their kinds: a comma after a bare text;
// nothing after a quoted one; nothing between two numbers (their own blanks part them); a comma
// between a number and a text. Two places differ, and say so in the description: the quoted
// comment of block 6 is followed by a comma, and the first six numbers of block 10 by the blanks
// up to the next 14-column zone. The reader needs neither: it takes items by its own rules
// (ItemReader), which read every line the writer makes.
//
// S is std::string or const std::string, F float or const float: the reader walks a Report, the
// writer a const one.
enum class ItemKind { Bare, Quoted, Number };

template <class S>
struct Bare {
    static constexpr ItemKind kind = ItemKind::Bare;
    explicit Bare(S& t) : text(t) {}
    S& text;
};
template <class S>
struct Quoted {
    static constexpr ItemKind kind = ItemKind::Quoted;
    explicit Quoted(S& t, bool comma = false) : text(t), commaAfter(comma) {}
    S& text;
    bool commaAfter;
};
template <class F>
struct Number {
    static constexpr ItemKind kind = ItemKind::Number;
    explicit Number(F& v, bool zone = false) : value(v), zoneAfter(zone) {}
    F& value;
    bool zoneAfter;
};

template <class S>
Quoted<S> QuotedThenComma(S& text) {
    return Quoted<S>(text, true);
}
template <class F>
Number<F> NumberThenZone(F& value) {
    return Number<F>(value, true);
}

// The whole file, block by block, each line one call of `file.Line(items...)` in the order of the
// lines. R is Report or const Report.
template <class Archive, class R>
void DescribeReportFile(Archive& file, R& r) {
    using std::size_t;
    for (size_t i = 1; i <= 18; ++i)  // block 1: lender, subject and the neighbourhood's ranges
        file.Line(Bare(r.SubjectText[i]), Quoted(r.NeighborhoodText[i]), Number(r.CodeScratch[i]),
                  Number(r.CostFigure[i]));
    for (size_t i = 1; i <= 14; ++i)  // block 2
        file.Line(Bare(r.CostComment[i]), Bare(r.GeneralComment[i]), Bare(r.SpareTextA[i]),
                  Number(r.PropertyRating[i]), Number(r.NeighborhoodRating[i]),
                  Number(r.SpareNumberA[i]), Number(r.CarStorageCode[i]));
    for (size_t i = 1; i <= 9; ++i)  // block 3: the improvements grid
        file.Line(Bare(r.ImprovementColumn1[i]), Bare(r.ImprovementColumn2[i]),
                  Bare(r.ImprovementColumn3[i]), Bare(r.ImprovementColumn4[i]),
                  Bare(r.ImprovementColumn5[i]));
    for (size_t level = 0; level <= 3; ++level)  // block 4: the room list, a level at a time
        for (size_t column = 1; column <= 12; ++column) file.Line(Bare(r.RoomGrid[level][column]));
    for (size_t i = 1; i <= 9; ++i)  // block 5
        file.Line(Bare(r.InteriorFinish[i]), Bare(r.HeatingCooling[i]), Bare(r.LandUseText[i]),
                  Number(r.KitchenCode[i]), Number(r.AtticCode[i]));
    for (size_t i = 0; i <= 4; ++i)  // block 6
        file.Line(QuotedThenComma(r.SiteComment[i]), Bare(r.NeighborhoodComment[i]),
                  Bare(r.CompText[i]), Bare(r.MarketComment[i]), Bare(r.ConditionText[i]),
                  Bare(r.ReconciliationText[i]), Number(r.DwellingRate[i]),
                  Number(r.DwellingArea[i]), Number(r.CompPrice[i]), Number(r.CompFigure[i]),
                  Number(r.CompAdjustedValue[i]), Number(r.CompNetAdjustment[i]));
    for (size_t i = 1; i <= 10; ++i)  // block 7
        file.Line(Number(r.NeighborhoodCode[i]), Number(r.SiteImprovementCode[i]),
                  Number(r.SpareNumberB[i]));
    // Block 8. Its CostComment 1..14 repeat block 2's; on reading these are the ones that stay.
    for (size_t i = 1; i <= 26; ++i)
        file.Line(Bare(r.CostComment[i]), Bare(r.SubjectMarketColumn[i]), Bare(r.SiteText[i]));
    for (size_t comp = 1; comp <= 3; ++comp)  // block 9: the market grid, a comparable at a time
        for (size_t row = 1; row <= 26; ++row)
            file.Line(Bare(r.CompMarketText[row][comp]), Number(r.CompAdjustment[row][comp]));
    file.Line(Quoted(r.AppraisalDate), Quoted(r.EstimatedValueText),  // block 10
              NumberThenZone(r.IndicatedMarketValue), NumberThenZone(r.PropertyRightsCode),
              NumberThenZone(r.EconomicRent), NumberThenZone(r.GrossRentMultiplier),
              NumberThenZone(r.IncomeValue), NumberThenZone(r.RequirementCode), Number(r.CarCount),
              Bare(r.FhaVaConforms), Number(r.InstructionsChoice), Bare(r.SpareText),
              Bare(r.CarStorageCondition), Bare(r.FinishedRooms), Bare(r.FinishedBedrooms),
              Bare(r.FinishedBaths), Bare(r.FinishedArea), Bare(r.WarrantyAnswer),
              Bare(r.WarrantyProgram), Bare(r.WarrantyExpires), Bare(r.FhaVaExplanation1),
              Bare(r.FhaVaExplanation2));
}

}  // namespace vedo::layout
