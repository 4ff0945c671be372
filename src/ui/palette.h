// The colours of a screen by role. A screen names a role (its labels, its values, its entries)
// and never a colour number; where a screen's colours differ from the others it has a palette of
// its own that maps the same roles to other colours. Numbers are text-screen colours: foreground
// 0-15 (+16 blinks), background 0-7.
#pragma once

namespace vedo {

struct Palette {
    int Cleared = 7;  // the foreground of the blank cells of a freshly cleared screen
    int Screen = 1;   // the background of every section screen
    int Title = 15;
    int Heading = 15;   // a subheading or caption row within the screen
    int Label = 7;      // labels, rules, underscore fills and plain texts
    int Value = 15;     // a stored value shown beside its label
    int Computed = 15;  // a value the screen works out from the entries
    int Entry = 11;     // what is typed into a field or a line
    int Reply = 3;      // what is typed in answer to a question written on its row
    int Question = 7;
    int Legend = 14;     // the key to the codes, or how to use the screen
    int Hint = 12;       // the hint for the place the cursor is at
    int Warning = 12;    // what must be seen before going on
    int Chosen = 12;     // the answer a question has taken
    int Highlight = 15;  // the place being edited, on its own background
    int HighlightBackground = 4;
    int BarText = 1;  // a key bar, in its own background, with its keys in their own colour
    int BarKey = 4;
    int BarBackground = 7;
};

// The colours most section screens share.
inline constexpr Palette kScreenPalette{};

// The same colours on a screen whose blank cells, once cleared, are bright.
inline constexpr Palette kBrightClearedPalette{.Cleared = 15};

}  // namespace vedo
