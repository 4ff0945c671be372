/*
 * Paints a box directly onto the console, so Draw has to run before Say, whose text the body rows
 * would otherwise blank out.
 */
#include "ui/dialog_box.h"

#include <algorithm>

namespace vedo {

void DialogBox::Draw(Console& con, std::span<const std::string> lines) const {
    const int body = colours.*Body;
    con.Color(colours.Edge, colours.Background);
    con.Locate(top, column);
    con.Print(std::string(static_cast<std::size_t>(std::max(width, 0)), '\xDF'));
    const std::string shade(static_cast<std::size_t>(std::max(shadow, 0)), ' ');
    for (int i = 0; i < rows; ++i) {
        std::string row = "  ";
        if (static_cast<std::size_t>(i) < lines.size()) row += lines[static_cast<std::size_t>(i)];
        // An overlong line is cut here because the shade prints wherever the row ends.
        row.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
        con.Color(body, colours.Background);
        con.Locate(top + 1 + i, column);
        con.Print(row);
        con.Color(colours.Shadow, colours.Shadow);
        con.Print(shade);
    }
    con.Color(colours.Shadow, colours.Shadow);
    con.Locate(top + 1 + rows, column + shadowIndent);
    // Subtracting the indent ends this row level with the side shadow: column 1, width 30, shadow
    // 2, indent 2 give 30 blanks, columns 3 to 32.
    con.Print(
        std::string(static_cast<std::size_t>(std::max(width + shadow - shadowIndent, 0)), ' '));
}

void DialogBox::Say(Console& con, int line, std::string_view text, int DialogPalette::*ink) const {
    // Sets the background again, since Draw leaves the shadow's colour in both.
    con.Color(colours.*ink, colours.Background);
    con.Locate(top + 1 + line, column + 2);
    con.Print(text);
}

}  // namespace vedo
