// The process-wide side of the terminal: putting the terminal back in a signal handler (where
// curses may not be called), the handlers for crashes, for being ended from outside and for
// being stopped and continued, and the emergency hook. Signal dispositions belong to the
// process, so this state is the process's too.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace vedo::terminal_signals {

// Remembers the terminal's settings on `ttyFd` and installs the handlers: a crash writes the
// copy made ready for the last resort, restores the terminal and ends as the signal would;
// every other signal that ends a process by default is noted for the key loop (which keeps the
// work and ends the program) and ends it by the last resort if the loop does not come; a write
// past the file-size limit fails as a full disk does instead of ending the program; a stop
// (Ctrl+Z, SIGTSTP) puts the terminal back first and is noted for a redraw when continued.
// Uninstall puts the previous handlers back.
void Install(int ttyFd);
void Uninstall();
// The bytes that leave full-screen mode, known once the terminal description has been read.
void SetLeaveSequence(const std::string& bytes);
// Whether the terminal is in full-screen mode now (the program's frames are on it), so that a
// stop or a crash knows whether there is anything to put back.
void SetFullScreen(bool on);

// The signal that asks the program to end, if one has arrived, else 0.
int PendingExitSignal();

// Async-signal-safe: leaves full-screen mode (once) and restores the settings, unless the program
// is in the background (another job has the terminal, or it has gone).
void RestoreTerminal();
// Async-signal-safe: whether the terminal on `fd` is the program's to touch: false only while
// another job has it (the program is in the background, where touching it would stop it).
bool HasTerminal(int fd);

// Stops the process group as the terminal's own Ctrl+Z would (the handler puts the terminal
// back first). Returns once the program has been continued.
void Suspend();
// True once after the process was continued (from a stop of its own or any other); then
// LeftFullScreen says whether the stop put the terminal back, so it must be entered again.
bool TakeContinued();
bool TakeLeftFullScreen();

// Runs the emergency hook unless it has run already (the hook is for keeping unsaved work).
// `sig`: what the program ends with, by the last resort too if the hook is held up.
void SetEmergencyHook(std::function<void()> hook);
void RunEmergencyHookOnce(int sig);
// Called on the normal path before the hook runs, so the last-resort timer cannot cut it short
// (the hook then gets a longer time of its own).
void CancelLastResort();

// The copy of unsaved work that the last resort writes when the program is ended from outside
// while it is held up elsewhere (a print command that does not end, a blocking device, a slow
// disk) and cannot get back to its key loop to write it itself, and that a crash writes. Made
// ready on the normal path whenever the work changes, and written from the signal handler with
// system calls only.
struct LastResortCopy {
    std::string bytes;  // the report file's text
    // This run's recovery file, replaced whole while it is still the file this run wrote last
    // (the same device, inode and change time: an inode number can come again); else a new file
    // in one of:
    std::string ownFile;
    std::uint64_t ownDevice = 0, ownInode = 0;
    std::int64_t ownChanged = 0;         // nanoseconds
    std::array<std::string, 3> folders;  // each ending in "/", tried in turn for RECOVnnn.RPT
    bool makeLastFolder = false;         // the last of them is made when it is missing
    std::array<std::string, 2> locks;    // lock files removed when they still hold `lockText`
    std::string lockText;
};
// The copy to write from now on; ClearLastResortCopy: nothing needs keeping.
void PublishLastResortCopy(const LastResortCopy& copy);
void ClearLastResortCopy();
// Async-signal-safe: writes the published copy (if any) and removes its locks. True when written.
bool WriteLastResortCopy();

}  // namespace vedo::terminal_signals
