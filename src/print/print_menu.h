// Printing: the print entry from the main menu, the print menu with its prompts, line feed and
// alignment, and the printer error handler in force while printing.
#pragma once

#include "program/program.h"
#include "ui/destination.h"

namespace vedo {

Destination PrintEntry(Program& p);  // main menu P
Destination PrintMenu(Program& p);   // the print menu display

}  // namespace vedo
