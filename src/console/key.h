// One key from the keyboard: a character, or character 0 followed by a scan code.
#pragma once

#include <cstdint>
#include <string>

namespace vedo {

struct Key {
    std::uint8_t ch = 0;
    std::uint8_t scan = 0;

    static constexpr Key Char(std::uint8_t c) { return Key{c, 0}; }
    static constexpr Key Extended(std::uint8_t s) { return Key{0, s}; }
    constexpr bool IsExtended() const { return ch == 0; }
    constexpr bool Is(std::uint8_t c) const { return ch == c && ch != 0; }
    constexpr bool IsScan(std::uint8_t s) const { return ch == 0 && scan == s; }
    // The key as the program reads it: one character, or two (NUL and the scan code).
    std::string Text() const {
        return IsExtended() ? std::string{'\0', static_cast<char>(scan)}
                            : std::string(1, static_cast<char>(ch));
    }
    friend constexpr bool operator==(Key a, Key b) { return a.ch == b.ch && a.scan == b.scan; }
};

namespace keys {
inline constexpr std::uint8_t Enter = 13;
inline constexpr std::uint8_t Esc = 27;
inline constexpr std::uint8_t Backspace = 8;
inline constexpr std::uint8_t Tab = 9;
// Scan codes of the extended keys.
inline constexpr std::uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65,
                              F8 = 66, F9 = 67, F10 = 68;
inline constexpr std::uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79,
                              Down = 80, PgDn = 81, Ins = 82, Del = 83;
// A character typed that the program cannot take: one code page 437 does not have, or one of its
// glyphs for the control codes. It comes as an extended key of its own, no PC key's, so that an
// entry can refuse it with its tone where another key would mean nothing.
inline constexpr std::uint8_t NotInCodePage = 255;
}  // namespace keys

}  // namespace vedo
