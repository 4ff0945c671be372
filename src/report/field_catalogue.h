// The catalogue of the report's fields: every element of `Report` has exactly one entry here, with
// a stable name that says what it is, the member and index it stands for, its kind, the rule its
// entry follows, its width on screen and its caption from the form. Screens, the print sides, the
// report file's layout, the JSON form and `vedo check` name fields through these entries; no other
// list of fields is written anywhere.
//
// Names are `section.field`, lower case with underscores (`subject.owner`, `site.zoning`). A field
// that repeats over the comparables, the levels of the room list or the rows of a grid is one entry
// of a family: its name holds "[]" where the number goes (`sales.comparable[].price`), and each of
// its fields is named with the number in place (`sales.comparable[2].price`).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "report/report.h"

namespace vedo {

// Every member of `Report`, in the order of the struct: X(name) once each.
// clang-format off
#define VEDO_REPORT_MEMBERS(X) \
    X(SubjectText) \
    X(NeighborhoodText) \
    X(CodeScratch) \
    X(CostFigure) \
    X(CostComment) \
    X(GeneralComment) \
    X(SpareTextA) \
    X(PropertyRating) \
    X(NeighborhoodRating) \
    X(SpareNumberA) \
    X(CarStorageCode) \
    X(ImprovementColumn1) \
    X(ImprovementColumn2) \
    X(ImprovementColumn3) \
    X(ImprovementColumn4) \
    X(ImprovementColumn5) \
    X(RoomGrid) \
    X(InteriorFinish) \
    X(HeatingCooling) \
    X(LandUseText) \
    X(KitchenCode) \
    X(AtticCode) \
    X(SiteComment) \
    X(NeighborhoodComment) \
    X(CompText) \
    X(MarketComment) \
    X(ConditionText) \
    X(ReconciliationText) \
    X(DwellingRate) \
    X(DwellingArea) \
    X(CompPrice) \
    X(CompFigure) \
    X(CompAdjustedValue) \
    X(CompNetAdjustment) \
    X(NeighborhoodCode) \
    X(SiteImprovementCode) \
    X(SpareNumberB) \
    X(SubjectMarketColumn) \
    X(SiteText) \
    X(CompMarketText) \
    X(CompAdjustment) \
    X(PropertyRightsCode) \
    X(FinishedRooms) \
    X(FinishedBedrooms) \
    X(FinishedBaths) \
    X(FinishedArea) \
    X(CarCount) \
    X(CarStorageCondition) \
    X(FhaVaConforms) \
    X(FhaVaExplanation1) \
    X(FhaVaExplanation2) \
    X(WarrantyAnswer) \
    X(WarrantyProgram) \
    X(WarrantyExpires) \
    X(IndicatedMarketValue) \
    X(EstimatedValueText) \
    X(EconomicRent) \
    X(GrossRentMultiplier) \
    X(IncomeValue) \
    X(RequirementCode) \
    X(AppraisalDate) \
    X(InstructionsChoice) \
    X(SpareText)
// clang-format on

enum class Member : std::uint8_t {
#define VEDO_MEMBER_ENUM(name) name,
    VEDO_REPORT_MEMBERS(VEDO_MEMBER_ENUM)
#undef VEDO_MEMBER_ENUM
};

// What a field holds. A code is a number with small whole values, 0 meaning not answered.
enum class FieldKind : std::uint8_t { Text, Number, Code };

// How a field's value comes in. Each rule is carried out in one place (the entry it names).
enum class EntryRule : std::uint8_t {
    None,       // no screen enters it: only a report file fills it
    Derived,    // worked out by its screen from other fields, stored like an entry
    Working,    // a working copy a screen keeps while it is on view, saved as it stands
    FieldText,  // the text field editor: "," stored as ";" and ":" as "|"; empty keeps the text
    FieldTextDotEmpties,           // as FieldText, and a lone "." empties the text
    FieldTextDotEmptiesOnLeaving,  // as FieldText; a lone "." stands until the screen is completed
    LineText,         // a whole line typed on its row, "," and ":" mended; empty keeps, "." empties
    LineTextAsTyped,  // as LineText, but a "." is stored as typed
    ValueText,  // the "? " entry: blanks around dropped, quotes taken off, a comma asked again
    ValueTextDotEmpties,  // as ValueText; empty keeps the text and a lone "." empties it
    WholeLine,            // every character typed up to Enter, commas included
    QuotedLine,       // a whole line for a quoted item: "," and ":" kept, only what would break the
                      // quotes mended; empty keeps the text
    ValueNumber,      // the "? " entry for a number: an empty entry gives 0
    NumberZeroKeeps,  // a number where an empty entry or 0 keeps the stored value
    NumberNoneBelowZero,  // as NumberZeroKeeps, and a number below 0 is stored as 0
    NumberNoneBelowOne,   // as NumberZeroKeeps, and a number below 1 is stored as 0
    NumberWholeUnits,     // as NumberZeroKeeps, the fraction dropped toward zero
    PickedCode,           // a code chosen from the option picker's list
    TypedCode,            // a code typed as its digit
    GridCell,             // a cell of a grid typed over in place, never longer than its width
};

// Which number a family's fields are told apart by.
enum class Axis : std::uint8_t {
    None,    // a single field
    Index,   // the element of a one-dimensional array, or the row of a grid
    Column,  // the column of a grid (the subject 0, the comparables 1 to 3)
};

struct FieldEntry {
    std::string_view name;  // a family's name holds "[]"
    Member member;
    std::uint8_t index = 0;   // the element; a grid's row
    std::uint8_t column = 0;  // a grid's column
    FieldKind kind = FieldKind::Text;
    EntryRule rule = EntryRule::None;
    std::uint8_t width = 0;  // the characters a screen lets the user enter; 0: none
    std::string_view caption;
    std::string_view start;          // its value in a report before DEFAULT.RPT is loaded
    std::uint8_t low = 0, high = 0;  // a code's answers
    Axis axis = Axis::None;          // a family: the number that varies, from `first` to `last`
    std::uint8_t first = 0, last = 0;

    constexpr bool IsFamily() const { return axis != Axis::None; }
    // The same entry for a grid's column, repeated over a family's numbers, with a start value.
    constexpr FieldEntry InColumn(int c) const {
        FieldEntry e = *this;
        e.column = static_cast<std::uint8_t>(c);
        return e;
    }
    constexpr FieldEntry Over(Axis a, int from, int to) const {
        FieldEntry e = *this;
        e.axis = a;
        e.first = static_cast<std::uint8_t>(from);
        e.last = static_cast<std::uint8_t>(to);
        return e;
    }
    constexpr FieldEntry StartingAs(std::string_view value) const {
        FieldEntry e = *this;
        e.start = value;
        return e;
    }
    constexpr int Count() const { return IsFamily() ? last - first + 1 : 1; }
};

// The three kinds of entry.
constexpr FieldEntry Text(std::string_view name, Member m, int index, EntryRule rule, int width,
                          std::string_view caption) {
    return {.name = name,
            .member = m,
            .index = static_cast<std::uint8_t>(index),
            .kind = FieldKind::Text,
            .rule = rule,
            .width = static_cast<std::uint8_t>(width),
            .caption = caption,
            .start = {}};
}
constexpr FieldEntry Number(std::string_view name, Member m, int index, EntryRule rule,
                            std::string_view caption) {
    FieldEntry e = Text(name, m, index, rule, 0, caption);
    e.kind = FieldKind::Number;
    return e;
}
constexpr FieldEntry Code(std::string_view name, Member m, int index, int low, int high,
                          EntryRule rule, int width, std::string_view caption) {
    FieldEntry e = Text(name, m, index, rule, width, caption);
    e.kind = FieldKind::Code;
    e.low = static_cast<std::uint8_t>(low);
    e.high = static_cast<std::uint8_t>(high);
    return e;
}

// One field: an entry, and for a family the number of the one meant.
struct FieldRef {
    const FieldEntry* entry = nullptr;
    int number = 0;

    constexpr std::size_t Index() const {
        return entry->axis == Axis::Index ? static_cast<std::size_t>(number) : entry->index;
    }
    constexpr std::size_t Column() const {
        return entry->axis == Axis::Column ? static_cast<std::size_t>(number) : entry->column;
    }
    std::string Name() const;  // the family's "[]" with the number in it
};

// The storage of each member: whether it holds texts, and its rows and columns (a single value
// is 1 x 1, a one-dimensional array N x 1).
struct MemberShape {
    std::string_view name;
    bool texts;
    std::size_t rows;
    std::size_t columns;
};
const MemberShape& ShapeOf(Member m);

// The stored value of a field; nullptr when it is not of that storage or out of range.
std::string* TextOf(Report& r, Member m, std::size_t index, std::size_t column = 0);
const std::string* TextOf(const Report& r, Member m, std::size_t index, std::size_t column = 0);
float* NumberOf(Report& r, Member m, std::size_t index, std::size_t column = 0);
const float* NumberOf(const Report& r, Member m, std::size_t index, std::size_t column = 0);

inline std::string& Text(Report& r, const FieldRef& f) {
    return *TextOf(r, f.entry->member, f.Index(), f.Column());
}
inline const std::string& Text(const Report& r, const FieldRef& f) {
    return *TextOf(r, f.entry->member, f.Index(), f.Column());
}
inline float& Number(Report& r, const FieldRef& f) {
    return *NumberOf(r, f.entry->member, f.Index(), f.Column());
}
inline const float& Number(const Report& r, const FieldRef& f) {
    return *NumberOf(r, f.entry->member, f.Index(), f.Column());
}

// The catalogue in the order the JSON form and `vedo check` list it.
std::span<const FieldEntry* const> Catalogue();

// The field that stands for the element; nullopt only for an element outside the member.
std::optional<FieldRef> FieldAt(Member m, std::size_t index, std::size_t column = 0);
// The field of a full name (`sales.comparable[2].price`); nullopt when no field has that name.
std::optional<FieldRef> FieldNamed(std::string_view name);

// Calls f(FieldRef) for every field of the catalogue, a family's fields one after the other.
template <class F>
void ForEachField(F&& f) {
    for (const FieldEntry* e : Catalogue())
        for (int n = e->first; n <= (e->IsFamily() ? e->last : e->first); ++n) f(FieldRef{e, n});
}

// Puts the start value of each field that has one (`FieldEntry::start`): every field, or only
// those of one member. The rest of a report starts empty or 0.
void PutStartValues(Report& r);
void PutStartValues(Report& r, Member m);

// The section of a name: what stands before its first ".".
std::string_view SectionOf(std::string_view name);

}  // namespace vedo
