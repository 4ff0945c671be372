// A side of the form as a table: one row for each printer line, holding the items of that line in
// the order of their columns. An item names the catalogue entry it prints; the few items that work
// something out (a box for a code, a total, a rate) name a small function of their side that does
// it, and the entry it reads. Both sides are laid out by the same walk over their rows.
#pragma once

#include <cmath>
#include <initializer_list>
#include <span>
#include <string_view>

#include "print/form_line.h"
#include "program/program.h"
#include "report/fields.h"

namespace vedo {

// A stored code as a whole number. Codes come from report files too, so any value may arrive;
// one far out of range lands beyond the last column, where the print head stops.
inline int CodeOf(float code) {
    if (!std::isfinite(code) || std::fabs(code) > 1000.0f) return 1000;
    return static_cast<int>(std::lround(code));
}

// Where the lines of a side go: the printer, one print step a line, or a page kept in memory
// (the preview, the list of what will be cut).
class SideOutput {
  public:
    virtual ~SideOutput() = default;
    virtual void BeginSide(int side) = 0;
    virtual void Line(int side, int lineNumber, const FormLine& line) = 0;
};

// What the items of a side read: the report, and the program for the print marks and the
// appraiser's name. `marked` is the report itself when the side may mark it as it goes (side
// two's "Equal" cells); side one never changes it.
struct Sheet {
    const Report& report;
    const Program& program;
    Report* marked = nullptr;
};

namespace side {

struct Item;
// Lays out an item that works something out; `item` gives its column, its fields and its screen.
using Lay = void (*)(FormLine& line, const Sheet& sheet, const Item& item);
// Whether an item is on the line at all.
using Guard = bool (*)(const Report& r);

enum class Shown : std::uint8_t { Text, Plain, Amount, Mark, Computed };

struct Item {
    int column = 0;
    FieldRef field{};  // the entry it prints, or the one its function reads
    Shown shown = Shown::Text;
    Lay lay = nullptr;      // for Computed
    FieldRef other{};       // a second field its function reads
    int arg = 0;            // a code its function looks for, or the column of a second box
    const char* text = "";  // a mark's own text (a pointer: GCC 12 cannot make a
                            // string_view in a constant row's items)
    Guard when = nullptr;   // nullptr: always on the line
    char screen = 0;        // the section letter where it is typed; 0: the row's

    constexpr Item On(char s) const {
        Item i = *this;
        i.screen = s;
        return i;
    }
    constexpr Item When(Guard g) const {
        Item i = *this;
        i.when = g;
        return i;
    }
    constexpr Item With(FieldRef f) const {
        Item i = *this;
        i.other = f;
        return i;
    }
    constexpr Item For(int code) const {
        Item i = *this;
        i.arg = code;
        return i;
    }
};

// The items of one printer line and the section where most of them are typed; none for an empty
// line.
struct Row {
    char screen = 0;
    std::initializer_list<Item> items = {};
};

constexpr FieldRef Of(const FieldEntry& entry, int number = 0) {
    return {&entry, entry.IsFamily() ? number : 0};
}

// The field's text as stored, cut to its room.
constexpr Item Field(int column, FieldRef f) {
    return {.column = column, .field = f};
}
constexpr Item Field(int column, const FieldEntry& e) {
    return Field(column, Of(e));
}
// A number without a mask.
constexpr Item Plain(int column, FieldRef f) {
    return {.column = column, .field = f, .shown = Shown::Plain};
}
constexpr Item Plain(int column, const FieldEntry& e) {
    return Plain(column, Of(e));
}
// A number by the amount mask "######".
constexpr Item Amount(int column, FieldRef f) {
    return {.column = column, .field = f, .shown = Shown::Amount};
}
constexpr Item Amount(int column, const FieldEntry& e) {
    return Amount(column, Of(e));
}
// A text of the layout's own.
constexpr Item Mark(int column, const char* text) {
    return {.column = column, .field = FieldRef{}, .shown = Shown::Mark, .text = text};
}
// What `lay` works out from the field.
constexpr Item Computed(int column, FieldRef f, Lay lay) {
    return {.column = column, .field = f, .shown = Shown::Computed, .lay = lay};
}
constexpr Item Computed(int column, const FieldEntry& e, Lay lay) {
    return Computed(column, Of(e), lay);
}

// The field of an item as the cut list names it.
PrintedField Printed(const Item& item);
PrintedField Printed(FieldRef field, const Item& item);

constexpr std::string_view kAmountMask = "######";

// The rows of side `sideNumber`, one line each to `out`.
void LayRows(std::span<const Row> rows, int sideNumber, const Sheet& sheet, SideOutput& out);

}  // namespace side

}  // namespace vedo
