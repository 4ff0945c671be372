/*
 * Answers both menu commands with the main menu as the next destination.
 */
#include "report/report_file.h"

namespace vedo {

Destination SaveCommand(Program&) { return Destination::To(Place::MainMenu); }
Destination LoadCommand(Program&) { return Destination::To(Place::MainMenu); }
void ReadReportFile(Program&) {}

}  // namespace vedo
