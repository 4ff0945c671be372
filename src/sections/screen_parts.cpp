#include "sections/screen_parts.h"

#include <algorithm>

#include "core/number_text.h"
#include "sections/cost_figures.h"
#include "ui/boxes.h"
#include "ui/entry.h"

namespace vedo {

void TitleRow(Program& p, std::string_view title, int clearForeground) {
    Console& con = p.ui.console;
    con.Color(clearForeground, 1, 1);
    con.Clear();
    con.Color(15);
    con.Locate(1, 1);
    con.PrintLine(title);
    con.Color(7);
    StatusLine(p.ui, p.CurrentFileName);
    con.Locate(2, 1);
}

std::string_view ShownPart(std::string_view stored, int room) {
    return stored.substr(0, static_cast<std::size_t>(std::max(room, 0)));
}

std::string NumberInPlace(float value, int width) {
    std::string text = NumberText(value);
    if (Length(text) > width) text.assign(static_cast<std::size_t>(std::max(width, 0)), '*');
    return text;
}

std::string AmountInPlace(std::string_view mask, float value) {
    std::string text = AmountUsing(mask, value);
    if (text.size() > mask.size()) text.assign(mask.size(), '*');
    return text;
}

void BlankToRowEnd(Console& con, int row, int column) {
    con.Locate(row, column);
    con.Print(std::string(static_cast<std::size_t>(Console::kColumns - column + 1), ' '));
    con.Locate(row, column);
}

std::string Underscores(int count) {
    return count > 0 ? std::string(static_cast<std::size_t>(count), '_') : std::string();
}

void DrawValueWithFill(Ui& ui, std::string_view stored, int room, int columns) {
    Console& con = ui.console;
    const std::string_view shown = ShownPart(stored, room);
    con.Color(15);
    con.Print(shown);
    con.Color(7);
    con.Print(Underscores(columns - Length(shown)));
}

void DrawFieldEntry(Ui& ui, const FieldEntry& field, std::string_view stored) {
    Console& con = ui.console;
    const auto [FieldRow, FieldColumn] = DecodePosition(field.Position);
    con.Locate(FieldRow, FieldColumn);
    con.Color(7);
    con.Print(field.Label);
    DrawValueWithFill(ui, stored, field.ValueRoom(), field.ValueRoom() + 1);
}

void EditFieldEntry(Ui& ui, const FieldEntry& field, std::string& stored) {
    StoreEntry(stored, TextFieldEditor(ui, field.Label, field.Position, field.ValueRoom()));
}

void StoreEntry(std::string& stored, std::string_view entry, bool dotEmpties) {
    if (entry.empty()) return;
    if (dotEmpties && entry == ".") {
        stored.clear();
        return;
    }
    stored = ReplaceCommaColon(entry);
}

}  // namespace vedo
