// What the terminal should show, cell by cell: page 0 with row 25 taken by the key line while it
// is on.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"

namespace vedo {

struct ScreenCell {
    std::uint8_t ch = ' ';     // code page 437
    std::uint8_t attr = 0x07;  // PC attribute: bits 0-3 foreground, 4-6 background, 7 blink
    friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

using ScreenImage = std::array<ScreenCell, Console::kColumns * Console::kRows>;

// The key line drawn as the PC drew it: each key's number in white on black, its label in
// reverse video, so numbers and labels stay apart whatever the screen's colours.
inline constexpr std::uint8_t kKeyNumberAttr = 0x07;
inline constexpr std::uint8_t kKeyLabelAttr = 0x70;
// A notice in the key line: yellow on red, seen at once.
inline constexpr std::uint8_t kKeyNoticeAttr = 0x4E;

ScreenImage ComposeScreen(const Console& console);

// How many cells differ between two images.
int ChangedCells(const ScreenImage& a, const ScreenImage& b);

// The lines of the message for a terminal smaller than the screen, each short enough for `width`.
std::vector<std::string> SizeMessageLines(int width, int height);

}  // namespace vedo
