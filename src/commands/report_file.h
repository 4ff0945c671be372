// The save and load commands of the main menu with their file-name dialog, and the load of a
// report file (.RPT) into the program.
#pragma once

#include <string>
#include <string_view>

#include "program/program.h"
#include "report/report.h"
#include "ui/destination.h"

namespace vedo {

// The main menu's S and L. Both end at the main menu.
Destination SaveCommand(Program& p);
Destination LoadCommand(Program& p);

// Loads DataPath + `fileName`: the whole file is read into a scratch report, and only then does
// it become the report in memory, with its name and SavedFlag 1. Failures are thrown as
// PlatformError for the caller's handler and leave the report, CurrentFileName and SavedFlag as
// they were.
void LoadReportFile(Program& p, const std::string& fileName);
// LoadReportFile of CurrentFileName (start-up's DEFAULT.RPT).
void ReadReportFile(Program& p);

}  // namespace vedo
