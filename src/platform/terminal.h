// The backend for a real terminal (ncursesw): draws page 0 and the key line at their cells and
// colours, maps code page 437 to Unicode and back, decodes keys, and restores the terminal on
// every way out.
#pragma once

#include <functional>
#include <memory>

#include "platform/backend.h"

namespace vedo {

// Starts curses on the controlling terminal. Throws std::runtime_error when there is none.
std::unique_ptr<Backend> MakeTerminalBackend();

// Run (once) when the program is ended from outside (SIGHUP, SIGTERM) before the terminal is
// restored, so that unsaved work can be kept.
void SetEmergencyHook(std::function<void()> hook);

}  // namespace vedo
