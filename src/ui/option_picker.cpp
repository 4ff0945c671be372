/*
 * Lists the coded questions of a section screen and takes one answer at a time. Questions count
 * from 1, and the picker expects question n on row n + 1. It reports back through ItemIndex and
 * CodeScratch rather than a return value, so the caller decides which question comes next.
 */
#include "ui/option_picker.h"

#include "core/number_text.h"
#include "ui/palette.h"

namespace vedo {

namespace {

// A code as a list line shows it, in the three columns before the bar: a code from a file that
// is too wide fills them with "*" rather than push the bar and the question to the right.
std::string CodeText(float code) {
    std::string text = NumberText(code);
    if (text.size() > 3) text = "***";
    return text;
}

}  // namespace

void ShowOptionList(Ui& ui, std::span<const float> CodeScratch,
                    std::span<const std::string_view> texts) {
    Console& con = ui.console;
    for (std::size_t i = 1; i <= texts.size(); ++i) {
        con.Tab(2);
        con.Print(CodeText(i < CodeScratch.size() ? CodeScratch[i] : 0.0f));
        con.Print("|");
        con.PrintLine(texts[i - 1]);
    }
}

void OptionPicker(Ui& ui, int& ItemIndex, std::string_view AcceptedKeys, float CurrentCode,
                  std::span<float> CodeScratch) {
    Console& con = ui.console;
    con.Color(kPickerPalette.Code, kPickerPalette.Screen, kPickerPalette.Screen);
    std::string accepted(AcceptedKeys);
    accepted += '\r';
    con.Locate(ItemIndex + 1, 1);
    con.ShowCursor(false);
    con.Color(kPickerPalette.Pointer);
    con.Print("\x10");
    con.Color(kPickerPalette.Code);
    float PickedCode = CurrentCode;
    for (;;) {
        const Key key = ui.ReadKey();
        if (key.IsScan(keys::Down) || key.Is(keys::Enter)) {
            PickedCode = CurrentCode;
            break;
        }
        if (key.Is(keys::Esc)) throw Abandon{Destination::To(Place::SelectorNext)};
        // From question 5 this clears the pointer on row 6, draws it on row 5 and leaves 3, so a
        // caller that adds 1 asks question 4 next. On question 1 the key falls through and is
        // ignored.
        if (key.IsScan(keys::Up) && ItemIndex > 1) {
            con.Locate(ItemIndex + 1, 1);
            con.Color(kPickerPalette.Erased);
            con.Print(" ");
            con.Color(kPickerPalette.Text);
            con.Locate(ItemIndex, 1);
            con.Color(kPickerPalette.Pointer);
            con.Print("\x10");
            ItemIndex -= 2;
            if (ItemIndex < 1) ItemIndex = 0;
            return;
        }
        if (key.IsExtended()) continue;
        const std::size_t pos = accepted.find(static_cast<char>(key.ch));
        if (pos == std::string::npos) continue;
        PickedCode = static_cast<float>(pos + 1);
        break;
    }
    if (static_cast<std::size_t>(ItemIndex) < CodeScratch.size())
        CodeScratch[static_cast<std::size_t>(ItemIndex)] = PickedCode;
    // The cursor still stands in column 2, just after the pointer, because the help page puts
    // cursor and colours back when it closes.
    con.Print(CodeText(PickedCode));
    con.Locate(ItemIndex + 1, 1);
    con.Color(kPickerPalette.Erased);
    con.Print(" ");
    con.Color(kPickerPalette.Text);
    if (ItemIndex < 1) ItemIndex = 0;
}

}  // namespace vedo
