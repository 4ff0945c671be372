// The colours of a screen by role. A screen names a role (its labels, its values, its entries)
// and never a colour number; where a screen's colours differ from the others it has a palette of
// its own that maps the same roles to other colours. Numbers are text-screen colours: foreground
// 0-15 (+16 blinks), background 0-7.
#pragma once

#include "console/console.h"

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
    int FileCaption = 3;  // the status line's "File:" and the name of the report after it
    int FileName = 14;
};

// The colours most section screens share.
inline constexpr Palette kScreenPalette{};

// The same colours on a screen whose blank cells, once cleared, are bright.
inline constexpr Palette kBrightClearedPalette{.Cleared = 15};

// The opening screen, cleared before its image is drawn.
inline constexpr Palette kOpeningPalette{.Cleared = 12};

// The help page, cleared to its own red before the help text is put on it.
inline constexpr Palette kHelpPalette{.Cleared = 4, .Screen = 4};

// What the terminal is handed back in when the program leaves it, for good or for a shell.
inline constexpr Palette kHandBackPalette{.Screen = 0};

// The colours a screen is cleared in, the border taken with them. With the section screens'
// colours these are also what every command leaves in force behind it.
inline void ScreenColours(Console& con, const Palette& colours = kScreenPalette) {
    con.Color(colours.Cleared, colours.Screen, colours.Screen);
}

// The boxes drawn over a screen (the message boxes, the dialogs at the top left, the print
// menu's lists) and what is typed and shown in them.
struct DialogPalette {
    int Background = 7;
    int Edge = 4;      // the top edge of upper half blocks; also the blank rows of a message box
    int Text = 1;      // what a box says
    int Urgent = 20;   // what a box says that must not be missed, blinking
    int Prompt = 0;    // a dialog's own words
    int Value = 1;     // a value in force, a file name shown or typed over it
    int Entry = 4;     // a setting, an answer or a section letter typed into a box
    int Question = 4;  // a question a dialog asks on its own row
    int Key = 21;      // the key a question asks for, blinking
    int Shadow = 0;    // the shadow, both its foreground and its background
    int Listing = 11;  // the file listing that "?" shows in place of the box, on the screen's blue
};

inline constexpr DialogPalette kDialogPalette{};

// The main menu page: the title a command lights over its entry, and the hot keys put back in
// their own colour when a command is chosen.
struct MenuPalette {
    int Background = 7;
    int Lit = 4;
    int HotKey = 0;
};

inline constexpr MenuPalette kMenuPalette{};

// The option picker on a section screen: the pointer at the line being answered, the code picked,
// and the pointer taken away by writing over it in the screen's own colour.
struct PickerPalette {
    int Screen = 1;
    int Pointer = 22;  // blinking
    int Code = 15;
    int Erased = 1;
    int Text = 7;  // what the screen goes on writing in
};

inline constexpr PickerPalette kPickerPalette{};

// The preview of a printed side: the page in the colours of paper, what was cut to fit standing
// out, and the status row as the screens' own titles.
struct PreviewPalette {
    int Ink = 0;
    int Paper = 7;
    int CutInk = 15;
    int CutPaper = 4;
    int StatusInk = 14;
    int StatusPaper = 1;
};

inline constexpr PreviewPalette kPreviewPalette{};

}  // namespace vedo
