// Pieces the text-field and coded section screens share: the title row, a field drawn with its
// underscore fill, an entry that keeps the stored value when it gives nothing, and one step of the
// coded-question protocol.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "program/program.h"
#include "report/fields.h"
#include "ui/option_picker.h"
#include "ui/palette.h"

namespace vedo {

// Every section screen has its title on the first row and its body below.
constexpr int kTitleRow = 1;
constexpr int kFirstBodyRow = kTitleRow + 1;

// The screen cleared on the palette's background (its blank cells in its `Cleared` colour), the
// title at row 1, column 1 (the line ended, so the cursor is at row 2, column 1), the status line,
// the label colour left in force.
void TitleRow(Program& p, std::string_view title, const Palette& colours = kScreenPalette);

// The first `room` characters of a stored text. A report file written elsewhere may hold a text
// longer than its field; the screen shows only what fits so that the fill and the neighbouring
// fields stay where they belong, while the stored text itself is kept.
std::string_view ShownPart(std::string_view stored, int room);

// A number in a place of `width` columns: its number text when that fits, else the place filled
// with "*", so that a number too wide is never shown cut into another number or over a label.
std::string NumberInPlace(float value, int width);
// An amount laid out by a "#" mask on the screen, with `room` columns from the mask's first column
// up to the next thing on its row (or the row's end): as the mask gives it when it fits the mask,
// else in full behind "%" when that fits the room, else the room filled with "*". What it writes
// beyond the mask lies in the blank columns of its row; whoever draws it again blanks them first.
std::string AmountInRoom(std::string_view mask, float value, int room);

// The first column from `column` on where `text`, written there, puts anything but a blank: where
// the room of a number in front of it ends.
constexpr int InkFrom(int column, std::string_view text) {
    const std::size_t blanks = text.find_first_not_of(' ');
    return column + static_cast<int>(blanks == std::string_view::npos ? text.size() : blanks);
}

// The room of a number at `column` that runs up to the row's end.
constexpr int RoomToRowEnd(int column) {
    return Console::kColumns + 1 - column;
}

// `text` written into a row being laid out, from `column` on over what stood there; the row is
// lengthened with blanks as needed.
void PutAt(std::string& row, int column, std::string_view text);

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

// A screen's coded questions: question i (from 1) asks the field `codes[i - 1]`, and the picker
// works on element i of the working copy (`fields::kCodeScratch`).
using CodeList = std::span<const FieldRef>;

// The fields first..first + N - 1 of a family of codes, as questions 1 to N.
template <std::size_t N>
constexpr std::array<FieldRef, N> FamilyCodes(const FieldEntry& family, int first) {
    std::array<FieldRef, N> codes{};
    for (std::size_t i = 0; i < N; ++i) codes[i] = {&family, first + static_cast<int>(i)};
    return codes;
}

// The picker's working copy of the codes, each question's element its own.
std::span<float> CodeScratchOf(Report& r);

// Each question's stored code into its element of the working copy, for the list to show.
void CopyCodesToScratch(Report& r, CodeList codes);

// One step of the coded-question protocol for question ItemIndex of `codes`: its code goes into
// the working copy, the picker answers it, and the answer is copied back. Returns false when Up
// sent the picker back (ItemIndex then names the question before the previous one, so the
// caller's step by 1 asks the previous question again).
bool AskCode(Ui& ui, int& ItemIndex, std::string_view AcceptedKeys, Report& r, CodeList codes);

// A rated list of coded questions: question i on row i + 1 (the row the picker answers it on),
// its rating from kRatingColumn and its text from kRatedItemColumn, the key to the ratings on
// kRatingLegendRow below.
constexpr int kRatingColumn = 2;
constexpr int kRatedItemColumn = 6;
constexpr int kRatingLegendRow = 16;
// The texts, then the ratings of `codes`. A rating from a file written elsewhere could be a long
// number; it must not run into the text, nor be cut into another number.
void DrawRatedList(Console& con, std::span<const std::string_view> items, const Report& r,
                   CodeList codes);

// The coded questions of `codes` in order, one AskCode step each: `keys(i)` gives the keys of
// question i, and `answered(i)` runs once question i is answered (not when Up sent the picker
// back to the question before).
template <class KeysOf, class Answered>
void AskCodes(Ui& ui, Report& r, CodeList codes, KeysOf keys, Answered answered) {
    const int count = static_cast<int>(codes.size());
    for (int ItemIndex = 1; ItemIndex <= count; ++ItemIndex) {
        const int asked = ItemIndex;
        if (AskCode(ui, ItemIndex, keys(asked), r, codes)) answered(asked);
    }
}

// The same with one set of keys for every question and nothing after an answer.
inline void AskCodes(Ui& ui, Report& r, CodeList codes, std::string_view AcceptedKeys) {
    AskCodes(
        ui, r, codes, [AcceptedKeys](int) { return AcceptedKeys; }, [](int) {});
}

}  // namespace vedo
