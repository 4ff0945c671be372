// Keeping unsaved work when the program is ended from outside (the terminal went away, or it was
// told to stop): the report goes to a recovery file in the data directory, which the load command
// opens like any report, and the next start-up says that it is there.
#pragma once

#include <string>
#include <vector>

#include "report/program.h"

namespace vedo {

// Writes the report to the first free name RECOV001.RPT .. RECOV999.RPT in the data path, when it
// has changed since it was last saved or loaded. Never replaces a file. Returns the name written,
// or "" when nothing needed keeping or nothing could be written.
std::string WriteRecoveryFile(Program& p);

// The recovery files waiting in the data path.
std::vector<std::string> RecoveryFiles(const Program& p);

// At start-up: tells the user about waiting recovery files and how to load them.
void AnnounceRecoveryFiles(Program& p);

}  // namespace vedo
