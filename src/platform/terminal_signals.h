// The process-wide side of the terminal: putting the terminal back in a signal handler (where
// curses may not be called), the handlers for crashes and for being ended from outside, and the
// emergency hook. Signal dispositions belong to the process, so this state is the process's too.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace vedo::terminal_signals {

// Remembers the terminal's settings on `ttyFd` and installs the handlers (crash signals restore
// and re-raise; SIGTERM and SIGHUP are noted for the key loop; SIGINT is ignored). Uninstall
// puts the previous handlers back.
void Install(int ttyFd);
void Uninstall();
// The bytes that leave full-screen mode, known once curses has read the terminal description.
void SetLeaveSequence(const std::string& bytes);

// SIGTERM or SIGHUP if one has arrived, else 0.
int PendingExitSignal();

// Async-signal-safe: writes the bytes that leave full-screen mode and restores the settings.
void RestoreTerminal();

// Runs the emergency hook unless it has run already (the hook is for keeping unsaved work).
// `sig`: what the program ends with, by the last resort too if the hook is held up.
void SetEmergencyHook(std::function<void()> hook);
void RunEmergencyHookOnce(int sig);
// Called on the normal path before the hook runs, so the last-resort timer cannot cut it short
// (the hook then gets a longer time of its own).
void CancelLastResort();

// The copy of unsaved work that the last resort writes when the program is ended from outside
// while it is held up elsewhere (a print command that does not end, a blocking device, a slow
// disk) and cannot get back to its key loop to write it itself. Made ready on the normal path
// whenever the work changes, and written from the signal handler with system calls only.
struct LastResortCopy {
    std::string bytes;    // the report file's text
    std::string ownFile;  // this run's recovery file, replaced whole; else a new file in:
    std::array<std::string, 2> folders;  // each ending in "/", tried in turn for RECOVnnn.RPT
    std::array<std::string, 2> locks;    // lock files removed when they still hold `lockText`
    std::string lockText;
};
// The copy to write from now on; ClearLastResortCopy: nothing needs keeping.
void PublishLastResortCopy(const LastResortCopy& copy);
void ClearLastResortCopy();
// Async-signal-safe: writes the published copy (if any) and removes its locks. True when written.
bool WriteLastResortCopy();

}  // namespace vedo::terminal_signals
