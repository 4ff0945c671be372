// Pieces the text-field and coded section screens share: the title row, a field drawn with its
// underscore fill, an entry that keeps the stored value when it gives nothing, and one step of the
// coded-question protocol.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "program/program.h"
#include "ui/option_picker.h"

namespace vedo {

// The screen cleared on blue (its blank cells in foreground `clearForeground`), the title at
// row 1, column 1 in bright white (the line ended, so the cursor is at row 2, column 1), the
// status line, foreground 7.
void TitleRow(Program& p, std::string_view title, int clearForeground = 7);

// The first `room` characters of a stored text. A report file written elsewhere may hold a text
// longer than its field; the screen shows only what fits so that the fill and the neighbouring
// fields stay where they belong, while the stored text itself is kept.
std::string_view ShownPart(std::string_view stored, int room);

// A number in a place of `width` columns: its number text when that fits, else the place filled
// with "*", so that a number too wide is never shown cut into another number or over a label.
std::string NumberInPlace(float value, int width);
// An amount laid out by a "#" mask on the screen: as the mask gives it when it fits the mask's
// width, else that width of "*".
std::string AmountInPlace(std::string_view mask, float value);

// Blanks from `column` to the end of `row` in the colours in force, so that what an entry typed
// or an older, longer value left there goes before the stored value is drawn again. The cursor
// is put back at (row, column).
void BlankToRowEnd(Console& con, int row, int column);

// `count` underscores; none when a stored text is already as long as its field or longer.
std::string Underscores(int count);

// The length of a text as a screen column count.
inline int Length(std::string_view text) {
    return static_cast<int>(text.size());
}

// A field of a field table: the label (ending in "|") at a position code, and the columns that
// label and value take together. The value may hold Width - label length characters and the
// field takes Width + 1 columns on the screen.
struct FieldEntry {
    std::string_view Label;
    int Position;
    int Width;

    int ValueRoom() const { return Width - static_cast<int>(Label.size()); }
};

// Label in 7, the stored value (cut to its room) in 15, then underscores in 7 up to Width + 1
// columns. The cursor stays after the fill.
void DrawFieldEntry(Ui& ui, const FieldEntry& field, std::string_view stored);
// The value at the cursor in 15 (cut to `room`), then underscores in 7 until `columns` columns
// are filled. The cursor stays after the fill.
void DrawValueWithFill(Ui& ui, std::string_view stored, int room, int columns);

// The text field editor on the field; a non-empty result replaces the stored value.
void EditFieldEntry(Ui& ui, const FieldEntry& field, std::string& stored);

// What an entry does to a stored text: nothing when it is empty, empty the text when it is a
// single "." and `dotEmpties`, otherwise replace it with the entry, commas and colons replaced
// so the report file's items stay separable.
void StoreEntry(std::string& stored, std::string_view entry, bool dotEmpties = false);

// One step of the coded-question protocol for question ItemIndex of `codes`: its code goes into
// CodeScratch, the picker answers it, and the answer is copied back. Returns false when Up sent
// the picker back (ItemIndex then names the question before the previous one, so the caller's
// step by 1 asks the previous question again).
template <class CodeArray>
bool AskCode(Ui& ui, int& ItemIndex, std::string_view AcceptedKeys, CodeArray& codes,
             std::span<float> CodeScratch) {
    const auto asked = static_cast<std::size_t>(ItemIndex);
    const float CurrentCode = codes[asked];
    CodeScratch[asked] = CurrentCode;
    OptionPicker(ui, ItemIndex, AcceptedKeys, CurrentCode, CodeScratch);
    if (static_cast<std::size_t>(ItemIndex) != asked) return false;
    codes[asked] = CodeScratch[asked];
    return true;
}

}  // namespace vedo
