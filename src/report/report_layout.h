// The report file's 218 lines, described once: which field of the catalogue stands on which
// line, in which order and as which kind of item. The writer and the reader (report_format.cpp)
// both walk this one description, so no line can be written one way and read another, and an
// element added here is both saved and loaded.
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

#include "report/field_catalogue.h"
#include "report/fields.h"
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
// writer a const one. Every item names its field in the catalogue.
enum class ItemKind { Bare, Quoted, Number };

// Each item is one field of the catalogue and the element it stands for in the report walked.
template <class S>
struct Bare {
    static constexpr ItemKind kind = ItemKind::Bare;
    template <class R>
    Bare(R& r, FieldRef f) : field(f), text(Text(r, f)) {}
    FieldRef field;
    S& text;
};
template <class S>
struct Quoted {
    static constexpr ItemKind kind = ItemKind::Quoted;
    template <class R>
    Quoted(R& r, FieldRef f, bool comma = false) : field(f), text(Text(r, f)), commaAfter(comma) {}
    FieldRef field;
    S& text;
    bool commaAfter;
};
template <class F>
struct Number {
    static constexpr ItemKind kind = ItemKind::Number;
    template <class R>
    Number(R& r, FieldRef f, bool zone = false)
        : field(f), value(vedo::Number(r, f)), zoneAfter(zone) {}
    FieldRef field;
    F& value;
    bool zoneAfter;
};

// A Report gives items of its elements to change, a const Report items to read.
template <class R>
using TextOfReport = std::conditional_t<std::is_const_v<R>, const std::string, std::string>;
template <class R>
using NumberOfReport = std::conditional_t<std::is_const_v<R>, const float, float>;
template <class R>
Bare(R&, FieldRef) -> Bare<TextOfReport<R>>;
template <class R>
Quoted(R&, FieldRef, bool = false) -> Quoted<TextOfReport<R>>;
template <class R>
Number(R&, FieldRef, bool = false) -> Number<NumberOfReport<R>>;

template <class R>
Quoted<TextOfReport<R>> QuotedThenComma(R& r, FieldRef f) {
    return Quoted(r, f, true);
}
template <class R>
Number<NumberOfReport<R>> NumberThenZone(R& r, FieldRef f) {
    return Number(r, f, true);
}

// The field of an element that the file holds. Every element has one: the catalogue's build
// proves it.
inline FieldRef At(Member m, std::size_t index, std::size_t column = 0) {
    return *FieldAt(m, index, column);
}

// The whole file, block by block, each line one call of `file.Line(items...)` in the order of the
// lines. R is Report or const Report. A field written in two blocks (the cost comments 1 to 14)
// is the same entry in both.
template <class Archive, class R>
void DescribeReportFile(Archive& file, R& r) {
    using std::size_t;
    using M = Member;
    for (size_t i = 1; i <= 18; ++i)  // block 1: lender, subject and the neighbourhood's ranges
        file.Line(Bare(r, At(M::SubjectText, i)), Quoted(r, At(M::NeighborhoodText, i)),
                  Number(r, At(M::CodeScratch, i)), Number(r, At(M::CostFigure, i)));
    for (size_t i = 1; i <= 14; ++i)  // block 2
        file.Line(Bare(r, At(M::CostComment, i)), Bare(r, At(M::GeneralComment, i)),
                  Bare(r, At(M::SpareTextA, i)), Number(r, At(M::PropertyRating, i)),
                  Number(r, At(M::NeighborhoodRating, i)), Number(r, At(M::SpareNumberA, i)),
                  Number(r, At(M::CarStorageCode, i)));
    for (size_t i = 1; i <= 9; ++i)  // block 3: the improvements grid
        file.Line(Bare(r, At(M::ImprovementColumn1, i)), Bare(r, At(M::ImprovementColumn2, i)),
                  Bare(r, At(M::ImprovementColumn3, i)), Bare(r, At(M::ImprovementColumn4, i)),
                  Bare(r, At(M::ImprovementColumn5, i)));
    for (size_t level = 0; level <= 3; ++level)  // block 4: the room list, a level at a time
        for (size_t column = 1; column <= 12; ++column)
            file.Line(Bare(r, At(M::RoomGrid, level, column)));
    for (size_t i = 1; i <= 9; ++i)  // block 5
        file.Line(Bare(r, At(M::InteriorFinish, i)), Bare(r, At(M::HeatingCooling, i)),
                  Bare(r, At(M::LandUseText, i)), Number(r, At(M::KitchenCode, i)),
                  Number(r, At(M::AtticCode, i)));
    for (size_t i = 0; i <= 4; ++i)  // block 6
        file.Line(QuotedThenComma(r, At(M::SiteComment, i)), Bare(r, At(M::NeighborhoodComment, i)),
                  Bare(r, At(M::CompText, i)), Bare(r, At(M::MarketComment, i)),
                  Bare(r, At(M::ConditionText, i)), Bare(r, At(M::ReconciliationText, i)),
                  Number(r, At(M::DwellingRate, i)), Number(r, At(M::DwellingArea, i)),
                  Number(r, At(M::CompPrice, i)), Number(r, At(M::CompFigure, i)),
                  Number(r, At(M::CompAdjustedValue, i)), Number(r, At(M::CompNetAdjustment, i)));
    for (size_t i = 1; i <= 10; ++i)  // block 7
        file.Line(Number(r, At(M::NeighborhoodCode, i)), Number(r, At(M::SiteImprovementCode, i)),
                  Number(r, At(M::SpareNumberB, i)));
    // Block 8. Its cost comments 1..14 repeat block 2's; on reading these are the ones that stay.
    for (size_t i = 1; i <= 26; ++i)
        file.Line(Bare(r, At(M::CostComment, i)), Bare(r, At(M::SubjectMarketColumn, i)),
                  Bare(r, At(M::SiteText, i)));
    for (size_t comp = 1; comp <= 3; ++comp)  // block 9: the market grid, a comparable at a time
        for (size_t row = 1; row <= 26; ++row)
            file.Line(Bare(r, At(M::CompMarketText, row, comp)),
                      Number(r, At(M::CompAdjustment, row, comp)));
    using namespace fields;
    file.Line(Quoted(r, {&kAppraisalDate}), Quoted(r, {&kEstimatedValue}),  // block 10
              NumberThenZone(r, {&kSalesIndicatedValue}), NumberThenZone(r, {&kPropertyRights}),
              NumberThenZone(r, {&kIncomeRent}), NumberThenZone(r, {&kIncomeMultiplier}),
              NumberThenZone(r, {&kIncomeValue}), NumberThenZone(r, {&kRequirement}),
              Number(r, {&kCarCount}), Bare(r, {&kFhaVaConforms}), Number(r, {&kInstructions}),
              Bare(r, {&kSpareText}), Bare(r, {&kCarCondition}), Bare(r, {&kFinishedRooms}),
              Bare(r, {&kFinishedBedrooms}), Bare(r, {&kFinishedBaths}), Bare(r, {&kFinishedArea}),
              Bare(r, {&kWarrantyAnswer}), Bare(r, {&kWarrantyProgram}),
              Bare(r, {&kWarrantyExpires}), Bare(r, {&kFhaVaExplanation1}),
              Bare(r, {&kFhaVaExplanation2}));
}

}  // namespace vedo::layout
