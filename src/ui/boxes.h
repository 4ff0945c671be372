// The screen toolkit: field positions, message boxes, the status line, the function-key label
// sets and the start-up pause.
#pragma once

#include <string>
#include <string_view>

#include "ui/ui.h"

namespace vedo {

// A screen position in one number: 64 x row + (column - 1).
struct FieldPlace {
    int FieldRow;
    int FieldColumn;
};
constexpr FieldPlace DecodePosition(int FieldPosition) {
    const int row = FieldPosition / 64;
    return FieldPlace{row, FieldPosition - 64 * row + 1};
}
constexpr int PositionCode(int row, int column) {
    return 64 * row + (column - 1);
}

// The first column of a box for a text of `length` characters: 40 - length/2, halves up.
constexpr int BoxColumn(int length) {
    return 40 - length / 2;
}
// The column at which a text is centred on column 40 (halves rounded up).
constexpr int CentredColumn(int length) {
    return 40 - length / 2;
}

// A white box with a red top edge and a black shadow over the current screen.
void CentreBox(Ui& ui, std::string_view text);       // rows 11-14, blue text; leaves 1 on 7
void UpperBox(Ui& ui, std::string_view text);        // rows 8-11, blinking red; leaves 7 on 1
void PromptBox(Ui& ui, std::string_view text);       // rows 11-14, narrower shadow; leaves 1 on 7
void PrintStatusBox(Ui& ui, std::string_view text);  // rows 11-14, blinking red; leaves 7 on 1

// The frame of the dialogs at the top left (file name, kill, settings): a red top edge of `width`
// columns on row 1, white rows 2 to `lastRow` with a two-column black shadow at their right, and
// the shadow's bottom row below them from column 3 (`CornerDialog`).
void DialogFrame(Console& con, int width, int lastRow);

// "File:  " and the name at row 1, column 55, unless the name is "DEFAULT.RPT".
void StatusLine(Ui& ui, std::string_view currentFileName);

void StandardKeyLabels(Ui& ui);  // F1 "=Help ", F9 "=Next ", F10 "=Menu"; traps F1, F9, F10
void PrintKeyLabels(Ui& ui);     // only F8 "=Stop"; traps F8; leaves 7 on 1
void StartupPause(Ui& ui);

}  // namespace vedo
