// A screen's text fields as a table: each row says where the field stands, its label, how much
// it holds and shows, which of the screen's texts it edits, how an entry is taken and the colour
// of its value. One call draws the table and one edits it in order.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "sections/screen_parts.h"
#include "ui/boxes.h"
#include "ui/entry.h"
#include "ui/palette.h"

namespace vedo {

enum class FieldKind {
    Text,        // an empty entry keeps the stored text
    DotEmpties,  // as Text, and a single "." empties it
};

struct Field {
    int Row = 0;
    int Column = 1;
    std::string_view Label;   // the entry types right after it
    int Width = 0;            // the characters the value may hold
    std::size_t Element = 0;  // the screen's text it edits
    FieldKind Kind = FieldKind::Text;
    int Palette::*Role = &Palette::Value;  // the colour its value is shown in
    int Shown = Width + 1;  // the columns its value and underscore fill take after the label

    int Position() const { return PositionCode(Row, Column); }
};

// A line of free comment from column 1: no label, its text in the label colour.
constexpr Field CommentLine(int row, int width, std::size_t element) {
    return {.Row = row, .Label = {}, .Width = width, .Element = element, .Role = &Palette::Label};
}
// The same, its text and fill taking `shown` columns.
constexpr Field CommentLine(int row, int width, std::size_t element, int shown) {
    Field line = CommentLine(row, width, element);
    line.Shown = shown;
    return line;
}

// N fields one under the other: the first as `first` gives it, each next one a row lower and
// editing the next text.
template <std::size_t N>
constexpr std::array<Field, N> FieldColumn(const Field& first) {
    std::array<Field, N> fields{};
    for (std::size_t i = 0; i < N; ++i) {
        fields[i] = first;
        fields[i].Row = first.Row + static_cast<int>(i);
        fields[i].Element = first.Element + i;
    }
    return fields;
}

// Each field's label, its stored text (cut to its width) and the underscores up to its shown
// columns. The label colour stays in force.
inline void DrawFields(Ui& ui, std::span<const Field> fields, std::span<const std::string> texts,
                       const Palette& colours = kScreenPalette) {
    Console& con = ui.console;
    for (const Field& f : fields) {
        con.Locate(f.Row, f.Column);
        con.Color(colours.Label);
        con.Print(f.Label);
        const std::string_view shown = ShownPart(texts[f.Element], f.Width);
        con.Color(colours.*f.Role);
        con.Print(shown);
        con.Color(colours.Label);
        con.Print(Underscores(f.Shown - Length(shown)));
    }
}

// The text field editor on each field in turn; what it gives is stored as the field's kind says.
inline void EditFields(Ui& ui, std::span<const Field> fields, std::span<std::string> texts) {
    for (const Field& f : fields)
        TextFieldEditor(ui, f.Label, f.Position(), f.Width, [&](const std::string& entry) {
            StoreEntry(texts[f.Element], entry, f.Kind == FieldKind::DotEmpties);
        });
}

// A screen of fields that follow one another: all drawn, then all edited.
inline void FieldTable(Ui& ui, std::span<const Field> fields, std::span<std::string> texts,
                       const Palette& colours = kScreenPalette) {
    DrawFields(ui, fields, texts, colours);
    EditFields(ui, fields, texts);
}

}  // namespace vedo
