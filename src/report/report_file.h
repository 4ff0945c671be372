// The report file (.RPT): writing and reading the 218 lines, and the save and load commands of
// the main menu with their file-name dialog.
#pragma once

#include <string>
#include <string_view>

#include "report/program.h"
#include "report/report.h"
#include "ui/destination.h"

namespace vedo {

// The main menu's S and L. Both end at the main menu.
Destination SaveCommand(Program& p);
Destination LoadCommand(Program& p);

// Reads DataPath + CurrentFileName into the report (start-up and the load command after its
// dialog). Failures are thrown as PlatformError for the caller's handler.
void ReadReportFile(Program& p);

}  // namespace vedo
