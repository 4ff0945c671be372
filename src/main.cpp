// VEDO: fill in a residential appraisal report section by section, keep it as a .RPT file and
// print it onto the pre-printed form.
#include <cstdio>
#include <exception>

#include "app/frame.h"
#include "app/recovery.h"
#include "platform/terminal.h"

int main() {
    std::unique_ptr<vedo::Backend> terminal;
    try {
        terminal = vedo::MakeTerminalBackend();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vedo: %s\n", e.what());
        return 1;
    }
    vedo::Program program(*terminal);
    // Ended from outside with unsaved changes: keep them in a recovery file first.
    vedo::SetEmergencyHook([&program] { vedo::KeepWorkOnExit(program); });
    try {
        vedo::RunProgram(program);
    } catch (const vedo::StartupFailure& e) {
        terminal.reset();
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    terminal.reset();
    return 0;
}
