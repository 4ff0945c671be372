/*
 * Turns what curses reads from the terminal into the program's key values. TerminalBackend::Poll
 * passes function codes to one mapping and plain characters to another; an empty result makes it
 * drop the input and read on. A character that closely follows Esc goes through a third mapping,
 * from AfterEsc. The sequence table is registered once, while the backend is constructed, so that
 * curses can recognise those keys before any mapping sees them.
 */
#include "platform/terminal_keys.h"

#include <curses.h>

#include "platform/cp437.h"

namespace vedo {

std::optional<Key> KeyFromCursesCode(int code) {
    // Both numberings must run without gaps here: KEY_F(3) becomes keys::F1 + 2. F11 and F12 lie
    // outside that run and get their own codes below.
    if (code >= KEY_F(1) && code <= KEY_F(10))
        return Key::Extended(static_cast<std::uint8_t>(keys::F1 + (code - KEY_F(1))));
    switch (code) {
        case KEY_F(11):
            return Key::Extended(133);
        case KEY_F(12):
            return Key::Extended(134);
        case KEY_UP:
            return Key::Extended(keys::Up);
        case KEY_DOWN:
            return Key::Extended(keys::Down);
        case KEY_LEFT:
            return Key::Extended(keys::Left);
        case KEY_RIGHT:
            return Key::Extended(keys::Right);
        case KEY_HOME:
        // KEY_A1, KEY_A3, KEY_C1 and KEY_C3 are the corners of the numeric keypad, hence Home,
        // PgUp, End and PgDn.
        case KEY_A1:
        case KEY_FIND:
            return Key::Extended(keys::Home);
        case KEY_END:
        case KEY_C1:
        case KEY_SELECT:
            return Key::Extended(keys::End);
        case KEY_PPAGE:
        case KEY_A3:
            return Key::Extended(keys::PgUp);
        case KEY_NPAGE:
        case KEY_C3:
            return Key::Extended(keys::PgDn);
        case KEY_IC:
            return Key::Extended(keys::Ins);
        case KEY_DC:
            return Key::Extended(keys::Del);
        case KEY_BTAB:
            return Key::Extended(15);  // the PC's Shift+Tab
        case KEY_BACKSPACE:
            return Key::Char(keys::Backspace);
        case KEY_ENTER:
            return Key::Char(keys::Enter);
        default:
            return std::nullopt;
    }
}

std::optional<Key> KeyFromCharacter(char32_t c) {
    switch (c) {
        case 0:  // a NUL would read as the first half of an extended key
        case 3:  // Ctrl-C: the terminal is raw so it cannot interrupt, and it is no input either
            return std::nullopt;
        case 127:
        case 8:
            return Key::Char(keys::Backspace);
        case 10:
        case 13:
            return Key::Char(keys::Enter);
        default:
            break;
    }
    // Other control characters pass unchanged too, so Ctrl-A arrives as 1; Poll has already taken
    // 27 out for AfterEsc.
    if (c < 0x80) return Key::Char(static_cast<std::uint8_t>(c));
    // The code page's glyphs for bytes below 32 (a typed "♪" is byte 13) must not act as Enter,
    // Esc or Backspace, and 127's glyph must not act as Delete.
    const std::optional<std::uint8_t> byte = UnicodeToCp437(c);
    if (!byte || *byte < 32 || *byte == 127) return std::nullopt;
    return Key::Char(*byte);
}

// '1' to '9' give F1 to F9, so '3' is keys::F1 + 2, and '0' stands for F10. On an empty result
// AfterEsc pushes the character back and reports Esc alone.
std::optional<Key> KeyFromAltCharacter(char32_t c) {
    if (c == '0') return Key::Extended(keys::F10);
    if (c >= '1' && c <= '9') return Key::Extended(static_cast<std::uint8_t>(keys::F1 + (c - '1')));
    return std::nullopt;
}

// Needs the screen selected first, because key_defined and define_key act on the current one.
// key_defined also returns -1 for a text that is the start of a longer bound sequence, and such a
// text is skipped as well.
void DefineCommonKeySequences() {
    struct Sequence {
        const char* text;
        int code;
    };
    static constexpr Sequence kSequences[] = {
        {"\033[A", KEY_UP},      {"\033[B", KEY_DOWN},   {"\033[C", KEY_RIGHT},
        {"\033[D", KEY_LEFT},    {"\033OA", KEY_UP},     {"\033OB", KEY_DOWN},
        {"\033OC", KEY_RIGHT},   {"\033OD", KEY_LEFT},   {"\033[H", KEY_HOME},
        {"\033[F", KEY_END},     {"\033OH", KEY_HOME},   {"\033OF", KEY_END},
        {"\033[1~", KEY_HOME},   {"\033[4~", KEY_END},   {"\033[7~", KEY_HOME},
        {"\033[8~", KEY_END},    {"\033[2~", KEY_IC},    {"\033[3~", KEY_DC},
        {"\033[5~", KEY_PPAGE},  {"\033[6~", KEY_NPAGE}, {"\033OP", KEY_F(1)},
        {"\033OQ", KEY_F(2)},    {"\033OR", KEY_F(3)},   {"\033OS", KEY_F(4)},
        {"\033[11~", KEY_F(1)},  {"\033[12~", KEY_F(2)}, {"\033[13~", KEY_F(3)},
        {"\033[14~", KEY_F(4)},  {"\033[15~", KEY_F(5)}, {"\033[17~", KEY_F(6)},
        {"\033[18~", KEY_F(7)},  {"\033[19~", KEY_F(8)}, {"\033[20~", KEY_F(9)},
        {"\033[21~", KEY_F(10)}, {"\033[[A", KEY_F(1)},  {"\033[[B", KEY_F(2)},
        {"\033[[C", KEY_F(3)},   {"\033[[D", KEY_F(4)},  {"\033[[E", KEY_F(5)},
    };
    // Only sequences the terminal description leaves free: its own meaning wins.
    for (const Sequence& s : kSequences)
        if (key_defined(s.text) == 0) define_key(s.text, s.code);
}

}  // namespace vedo
