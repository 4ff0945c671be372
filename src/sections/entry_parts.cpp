/*
 * Writes a screen's title row and builds underscore fill, keeping no state.
 */
#include "sections/entry_parts.h"

#include "ui/boxes.h"

namespace vedo {

void SectionTitle(Program& p, std::string_view title) {
    Console& con = p.ui.console;
    con.Clear();
    con.Color(15);
    con.Locate(1, 1);
    con.PrintLine(title);
    StatusLine(p.ui, p.CurrentFileName);
    con.Locate(2, 1);
}

std::string Underscores(int count) {
    // A negative count would convert to a huge size and make the string constructor throw.
    return count > 0 ? std::string(count, '_') : std::string();
}

}  // namespace vedo
