// A screen's text fields as a table: each row says where the field stands, its label, which
// field of the catalogue it edits and the colour of its value. How much the field holds and how
// an entry is stored come from its catalogue entry. One call draws the table and one edits it in
// order.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "report/entry_rules.h"
#include "report/fields.h"
#include "sections/screen_parts.h"
#include "ui/boxes.h"
#include "ui/entry.h"
#include "ui/palette.h"

namespace vedo {

struct Field {
    int Row = 0;
    int Column = 1;
    std::string_view Label;                // the entry types right after it
    const FieldEntry* Entry = nullptr;     // the field it edits
    int Number = 0;                        // which of a family's fields
    int Palette::*Role = &Palette::Value;  // the colour its value is shown in
    int Shown = -1;  // the columns its value and underscore fill take after the label; -1: one
                     // more than its width

    constexpr FieldRef Ref() const { return {Entry, Number}; }
    constexpr int Width() const { return Entry->width; }
    constexpr int ShownColumns() const { return Shown >= 0 ? Shown : Width() + 1; }
    int Position() const { return PositionCode(Row, Column); }
};

// A line of free comment from column 1: no label, its text in the label colour.
constexpr Field CommentLine(int row, const FieldEntry& entry, int number = 0) {
    return {.Row = row, .Label = {}, .Entry = &entry, .Number = number, .Role = &Palette::Label};
}
// The same, its text and fill taking only its width.
constexpr Field CommentLineToWidth(int row, const FieldEntry& entry) {
    Field line = CommentLine(row, entry);
    line.Shown = line.Width();
    return line;
}

// The fields of a family one under the other: the first as `first` gives it, each next one a row
// lower and the family's next field.
template <std::size_t N>
constexpr std::array<Field, N> FamilyColumn(const Field& first) {
    std::array<Field, N> fields{};
    for (std::size_t i = 0; i < N; ++i) {
        fields[i] = first;
        fields[i].Row = first.Row + static_cast<int>(i);
        fields[i].Number = first.Number + static_cast<int>(i);
    }
    return fields;
}

// Fields of entries of their own one under the other, the first as `first` gives it.
template <std::size_t N>
constexpr std::array<Field, N> EntryColumn(const Field& first,
                                           const std::array<const FieldEntry*, N>& entries) {
    std::array<Field, N> fields{};
    for (std::size_t i = 0; i < N; ++i) {
        fields[i] = first;
        fields[i].Row = first.Row + static_cast<int>(i);
        fields[i].Entry = entries[i];
    }
    return fields;
}

// Each field's label, its stored text (cut to its width) and the underscores up to its shown
// columns. The label colour stays in force.
inline void DrawFields(Ui& ui, std::span<const Field> fields, const Report& r,
                       const Palette& colours = kScreenPalette) {
    Console& con = ui.console;
    for (const Field& f : fields) {
        con.Locate(f.Row, f.Column);
        con.Color(colours.Label);
        con.Print(f.Label);
        const std::string_view shown = ShownPart(Text(r, f.Ref()), f.Width());
        con.Color(colours.*f.Role);
        con.Print(shown);
        con.Color(colours.Label);
        con.Print(Underscores(f.ShownColumns() - Length(shown)));
    }
}

// The text field editor on each field in turn; what it gives is stored by the field's rule. A
// "." that its rule lets stand until the screen is completed goes once the last field is done.
inline void EditFields(Ui& ui, std::span<const Field> fields, Report& r) {
    for (const Field& f : fields)
        TextFieldEditor(ui, f.Label, f.Position(), f.Width(),
                        [&](const std::string& typed) { StoreText(r, f.Ref(), typed); });
    for (const Field& f : fields) EmptyLeftDot(r, f.Ref());
}

// A screen of fields that follow one another: all drawn, then all edited.
inline void FieldTable(Ui& ui, std::span<const Field> fields, Report& r,
                       const Palette& colours = kScreenPalette) {
    DrawFields(ui, fields, r, colours);
    EditFields(ui, fields, r);
}

}  // namespace vedo
