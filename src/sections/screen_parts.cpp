/*
 * Shared drawing and asking steps for the section screens. TitleRow clears the console and so
 * comes before anything else a screen draws. The text helpers cut or star out values so that they
 * stay in their columns. The code helpers move codes between the report and the working copy,
 * which is itself a field of the same report. AskCode loads one element of it, lets the picker
 * change that element and writes it back.
 */
#include "sections/screen_parts.h"

#include <algorithm>

#include "core/number_text.h"
#include "sections/cost_figures.h"
#include "ui/boxes.h"
#include "ui/entry.h"

namespace vedo {

void TitleRow(Program& p, std::string_view title, const Palette& colours) {
    Console& con = p.ui.console;
    con.Color(colours.Cleared, colours.Screen, colours.Screen);
    con.Clear();
    con.Color(colours.Title);
    con.Locate(kTitleRow, 1);
    con.PrintLine(title);
    con.Color(colours.Label);
    StatusLine(p.ui, p.CurrentFileName);
    con.Locate(kFirstBodyRow, 1);
}

std::string_view ShownPart(std::string_view stored, int room) {
    return stored.substr(0, static_cast<std::size_t>(std::max(room, 0)));
}

std::string NumberInPlace(float value, int width) {
    std::string text = NumberText(value);
    // In a place of 3 columns, 45 stays "45" while 1234 becomes "***". A negative width gives an
    // empty text.
    if (Length(text) > width) text.assign(static_cast<std::size_t>(std::max(width, 0)), '*');
    return text;
}

std::string AmountInRoom(std::string_view mask, float value, int room) {
    return FormatInRoom(mask, WholeAmount(value), static_cast<std::size_t>(std::max(room, 0)));
}

void PutAt(std::string& row, int column, std::string_view text) {
    const auto at = static_cast<std::size_t>(std::max(column, 1) - 1);
    // Writing "X" at column 5 of the row "AB" gives index 4, so the row first grows to 5
    // characters and ends as "AB  X".
    if (row.size() < at + text.size()) row.resize(at + text.size(), ' ');
    row.replace(at, text.size(), text);
}

void BlankToRowEnd(Console& con, int row, int column) {
    con.Locate(row, column);
    con.Print(std::string(static_cast<std::size_t>(Console::kColumns - column + 1), ' '));
    con.Locate(row, column);
}

std::string Underscores(int count) {
    return count > 0 ? std::string(static_cast<std::size_t>(count), '_') : std::string();
}

std::span<float> CodeScratchOf(Report& r) {
    const FieldEntry& scratch = fields::kCodeScratch;
    return {&Number(r, {&scratch, scratch.first}), static_cast<std::size_t>(scratch.Count())};
}

void CopyCodesToScratch(Report& r, CodeList codes) {
    for (std::size_t i = 1; i <= codes.size(); ++i)
        Number(r, {&fields::kCodeScratch, static_cast<int>(i)}) = Number(r, codes[i - 1]);
}

bool AskCode(Ui& ui, int& ItemIndex, std::string_view AcceptedKeys, Report& r, CodeList codes) {
    // The picker changes ItemIndex through its reference, so the question is remembered here to
    // tell an answer from a step back.
    const int asked = ItemIndex;
    float& code = Number(r, codes[static_cast<std::size_t>(asked - 1)]);
    float& scratch = Number(r, {&fields::kCodeScratch, asked});
    const float CurrentCode = code;
    scratch = CurrentCode;
    OptionPicker(ui, ItemIndex, AcceptedKeys, CurrentCode, CodeScratchOf(r));
    // Returning before the copy back leaves the stored code as it was when the user goes back.
    if (ItemIndex != asked) return false;
    code = scratch;
    return true;
}

void DrawRatedList(Console& con, std::span<const std::string_view> items, const Report& r,
                   CodeList codes) {
    const int count = static_cast<int>(items.size());
    for (int i = 1; i <= count; ++i) {
        con.Locate(i + 1, kRatedItemColumn);
        con.Print(items[static_cast<std::size_t>(i - 1)]);
    }
    for (int i = 1; i <= count; ++i) {
        con.Locate(i + 1, kRatingColumn);
        // The room is 6 - 2 - 1 = 3 columns, which keeps one blank column between a rating and its
        // text.
        con.Print(NumberInPlace(Number(r, codes[static_cast<std::size_t>(i - 1)]),
                                kRatedItemColumn - kRatingColumn - 1));
    }
}

}  // namespace vedo
