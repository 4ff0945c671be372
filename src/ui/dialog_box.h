// The one box every dialog and message is drawn in: a top edge of upper half blocks, body rows in
// the box's background with a shadow at their right, and the shadow's row under them.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "ui/palette.h"

namespace vedo {

struct DialogBox {
    int top;               // the row of the edge
    int column;            // the first column of the edge and of the body rows
    int width;             // the columns of the edge and of each body row
    int rows;              // the body rows under the edge
    int shadow = 2;        // the shadow's columns at the right of each body row
    int shadowIndent = 1;  // how far in from `column` the shadow's row under the body starts
    // The colour of the body rows and of the lines drawn with them: a message box's blank rows
    // take the edge's colour, and its text is said over them afterwards.
    int DialogPalette::*Body = &DialogPalette::Text;
    DialogPalette colours = kDialogPalette;

    // The box over what the screen shows; body row i holds "  " and lines[i], padded or cut to
    // the width. The cursor is left after the shadow's bottom row, in the shadow's colours.
    void Draw(Console& con, std::span<const std::string> lines = {}) const;
    // `text` on body row `line` (from 0), two columns in, in the box's background; the cursor
    // stays after it.
    void Say(Console& con, int line, std::string_view text,
             int DialogPalette::*ink = &DialogPalette::Text) const;
};

// The box of a one-line message of `length` characters: two body rows, the text on the first.
constexpr DialogBox MessageBoxAt(int top, int column, int length, int shadow = 2) {
    return DialogBox{.top = top,
                     .column = column,
                     .width = length + 4,
                     .rows = 2,
                     .shadow = shadow,
                     .Body = &DialogPalette::Edge};
}

// The dialogs at the top left (file name, kill, settings): the edge on row 1, `width` columns,
// body rows 2 to `lastRow`, and the shadow's bottom row from column 3.
constexpr DialogBox CornerDialog(int width, int lastRow) {
    return DialogBox{.top = 1, .column = 1, .width = width, .rows = lastRow - 1, .shadowIndent = 2};
}

}  // namespace vedo
