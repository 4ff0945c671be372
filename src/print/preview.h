// The preview of the print menu's V: side one, side two or both, exactly as the printer would
// get them, 23 lines at a time on the screen, with the texts that were cut to fit highlighted.
#pragma once

#include <string>

#include "print/side_page.h"
#include "program/program.h"
#include "ui/destination.h"

namespace vedo {

// V: asks for the side (1, 2 or B), then shows it until Esc; back to the print menu.
Destination PreviewSides(Program& p);

// The status row of the preview with `top` the first of the lines shown (from 0) of `pages`
// shown one after the other: "Side one  lines 24-46 of 85".
std::string PreviewStatus(const std::vector<SidePage>& pages, int top);

}  // namespace vedo
