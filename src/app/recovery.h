// Keeping unsaved work: while the report has changes that were not saved, they are written to a
// recovery file at most once a minute of work, and again when the program is ended from outside
// (the terminal went away, or it was told to stop), whatever it is waiting on at that moment. A
// save, Quit and Restart remove it. The next start-up says where such a file is, and L there
// loads it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "program/program.h"

namespace vedo {

// How long work goes unkept at most while the program runs.
inline constexpr std::chrono::seconds kKeepWorkEvery{60};

// Writes the report to this run's recovery file, or the first time to the first free name
// RECOV001.RPT .. RECOV999.RPT in the data path (the working directory when the data path cannot
// take it), when it has changes not saved since it was loaded, saved or started. Never replaces
// another file. Returns the name written, or "" when nothing needed keeping or nothing could be
// written.
std::string WriteRecoveryFile(Program& p);

// The report's text as a recovery file keeps it now: with what the entry being edited would
// store if Enter (on a grid: End) were pressed, by that entry's own rules. The report in memory
// is not changed.
std::string RecoveryText(Program& p);

// From start-up on: the work of every key wait (keeping unsaved work, ready for the last
// resort as well).
void InstallWorkKeeping(Program& p);
// The report as start-up left it: what counts as no change.
void NoteStartingPoint(Program& p);
// One key wait's worth of keeping (what InstallWorkKeeping runs).
void KeepUnsavedWork(Program& p);

// Quit and Restart: the user has given the changes up; the recovery file and the lock go.
void LeaveReport(Program& p);
// Ended from outside: the work is written, and the locks go.
void KeepWorkOnExit(Program& p);

struct WaitingRecovery {
    std::string name;            // RECOVnnn.RPT as it stands in its folder
    std::filesystem::path file;  // where it is
    bool inWorkingFolder = false;
};

// The recovery files waiting in the data path and then the working directory (when that is
// another folder), leaving out those that a running VEDO is keeping.
std::vector<WaitingRecovery> RecoveryFiles(const Program& p);

// At start-up: tells the user about waiting recovery files and where they are; L loads the
// first at once, any other key goes on.
void AnnounceRecoveryFiles(Program& p);

}  // namespace vedo
