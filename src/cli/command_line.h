// The command line: with no arguments the program runs on the terminal as always; with a command
// it does batch work without one (print, check, export, import) and ends with an exit status:
// 0 done, 1 some of the work failed, 2 the command line was wrong.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace vedo {

struct CommandEnvironment {
    std::ostream& out;
    std::ostream& err;
    std::filesystem::path workingDirectory;  // empty: the process's current directory
    std::string printer;                     // VEDO_PRINTER as set (empty when it is not)
    bool errIsTerminal = false;              // standard error is a terminal: progress lines
    int standardInput = 0;                   // the descriptor an input named "-" is read from
};

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// The program's version, from the build.
const char* VedoVersion();

// Runs the command that `args` (the arguments after the program's name) give.
int RunCommandLine(const std::vector<std::string>& args, CommandEnvironment& env);
// The same over the program's own arguments (`argv[0]` its name), which stay where they are: the
// report names of a print are read from them as they are printed, never copied.
int RunCommandLine(int argc, const char* const* argv, CommandEnvironment& env);

}  // namespace vedo
