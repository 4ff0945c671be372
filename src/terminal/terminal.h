// The backend for a real terminal (terminfo): draws page 0 and the key line at their cells and
// colours, maps code page 437 to Unicode and back, decodes keys, and restores the terminal on
// every way out.
#pragma once

#include <functional>
#include <memory>

#include "console/backend.h"

namespace vedo {

// Takes the controlling terminal. Throws std::runtime_error, with a message for the user, when
// there is none or its type is unknown or cannot place the cursor.
std::unique_ptr<Backend> MakeTerminalBackend();

// Run (once) when the program is ended from outside (SIGHUP, SIGTERM) before the terminal is
// restored, so that unsaved work can be kept.
void SetEmergencyHook(std::function<void()> hook);

}  // namespace vedo
