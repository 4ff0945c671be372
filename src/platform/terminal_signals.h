// The process-wide side of the terminal: putting the terminal back in a signal handler (where
// curses may not be called), the handlers for crashes and for being ended from outside, and the
// emergency hook. Signal dispositions belong to the process, so this state is the process's too.
#pragma once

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
void SetEmergencyHook(std::function<void()> hook);
void RunEmergencyHookOnce();
// Called on the normal path before the hook runs, so the last-resort timer cannot cut it short.
void CancelLastResort();

}  // namespace vedo::terminal_signals
