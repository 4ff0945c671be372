// VEDO: fill in a residential appraisal report section by section, keep it as a .RPT file and
// print it onto the pre-printed form. With a command on the command line it does batch work
// instead, without a terminal.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "app/frame.h"
#include "app/recovery.h"
#include "cli/batch_stop.h"
#include "cli/command_line.h"
#include "storage/installed_data.h"
#include "storage/state_folder.h"
#include "terminal/terminal.h"

namespace {

int RunCommand(int argc, char** argv) {
    // A write past the file-size limit fails, and is told, as a full disk: the command cleans
    // up after it instead of ending half-way with a scratch file and a lock left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    const char* printer = std::getenv("VEDO_PRINTER");
    vedo::CommandEnvironment env{
        std::cout, std::cerr, {}, printer ? printer : "", ::isatty(STDERR_FILENO) == 1};
    vedo::batch_stop::Install();
    try {
        return vedo::RunCommandLine(argc, argv, env);
    } catch (const std::exception& e) {
        std::cout.flush();
        std::fprintf(stderr, "vedo: %s: %s\n", argv[1], e.what());
        return vedo::kExitFailed;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) return RunCommand(argc, argv);
    std::unique_ptr<vedo::Backend> terminal;
    try {
        terminal = vedo::MakeTerminalBackend();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vedo: %s\n", e.what());
        return 1;
    }
    vedo::Program program(*terminal);
    program.ui.files.SetInstalledData(vedo::InstalledDataFolder());
    program.ui.files.SetStateFolder(vedo::UserStateFolder());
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
