// Turning what a terminal sends into the PC's keys: curses key codes and typed characters become
// a character or character 0 with the PC's scan code, whatever the terminal type.
#pragma once

#include <optional>

#include "platform/key.h"

namespace vedo {

// A curses function-key code (KEY_UP, KEY_F(1), ...) as the PC's key; nothing for codes that
// have no PC key.
std::optional<Key> KeyFromCursesCode(int code);

// A typed character as the PC's key: Backspace as 8 whether the terminal sends 8 or 127, Enter
// as 13, Unicode through code page 437. Nothing for what must not reach the program as input:
// Ctrl-C, NUL, and characters the code page lacks or that would pose as control keys.
std::optional<Key> KeyFromCharacter(char32_t c);

// The key that Esc followed at once by `c` stands for: Alt+1..Alt+9 and Alt+0 give F1..F10 for
// terminals that keep those function keys for themselves.
std::optional<Key> KeyFromAltCharacter(char32_t c);

// Teaches curses the key sequences that common terminals send besides those their terminal
// description names (xterm's two Home/End forms, the Linux console's F1-F5, rxvt's Home/End).
void DefineCommonKeySequences();

}  // namespace vedo
