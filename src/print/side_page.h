// A side of the form as the printer would get it, laid out in memory by the same print steps
// that print it, on a copy of the report (so side two's "Equal" marks change nothing): what the
// preview shows, and the list of texts that will be cut, given before the first line goes out.
#pragma once

#include <string>
#include <vector>

#include "print/form_line.h"
#include "program/program.h"

namespace vedo {

struct SidePage {
    int side = 1;
    std::vector<std::string> lines;  // code page 437, without their line ends
    std::vector<CutText> cuts;       // in the order of the page
};

SidePage LaySidePage(const Program& p, int side);

// The texts and numbers of side 1 or 2 that do not fit their places on the form, each with its
// field, the section where it is typed, and where it stands on the side.
std::vector<CutText> TextsCutOnSide(const Program& p, int side);

}  // namespace vedo
