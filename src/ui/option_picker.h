// Coded questions: the numbered list of a coded screen and the picker that walks down it with a
// blinking pointer, taking one code key per question. Both work on the screen's CodeScratch.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "ui/ui.h"

namespace vedo {

// Writes one list line per text from the cursor's row: the code as a number from column 2, "|",
// the text.
void ShowOptionList(Ui& ui, std::span<const float> CodeScratch,
                    std::span<const std::string_view> texts);

// Answers question ItemIndex (its line is row ItemIndex + 1). The n-th character of AcceptedKeys
// chooses code n; Enter and Down keep CurrentCode; Up lowers ItemIndex by 2 (never below 0)
// without storing; Esc abandons the section.
void OptionPicker(Ui& ui, int& ItemIndex, std::string_view AcceptedKeys, float CurrentCode,
                  std::span<float> CodeScratch);

}  // namespace vedo
