// The request to vedo-uad, the helper that makes and reads the data standard's XML: the XML
// library lives in that program alone, so neither the interactive program nor the command line
// ever loads it. Both run it through here.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vedo {

// The environment variable that names the helper to run instead of the installed one (for
// development); it must be an absolute path.
inline constexpr const char* kUadHelperVariable = "VEDO_UAD_HELPER";

// The helper: VEDO_UAD_HELPER when it is set, else beside the program, else in ../libexec/vedo/
// of the program's folder; never on PATH, never in the working folder. Throws PlatformError
// (25) "vedo-uad is missing (looked in ...)" when none is there.
std::filesystem::path UadHelperProgram();

struct UadHelperOutput {
    std::string out, err;
};

// Called between the waits for the helper with the time waited so far: the interactive
// program reads the keys there (and may throw to give up; the helper is then ended).
using UadHelperWait = std::function<void(std::chrono::milliseconds waited)>;

// Runs the helper with `args` (after its name) and `input` on its standard input; its output
// when it ends well (status 0, or `alsoGood`: the status it ended with goes to `exitStatus`). One
// that cannot start, fails or takes longer than a minute throws PlatformError (25) with its status
// and the first line it said.
UadHelperOutput RunUadHelper(std::vector<std::string> args, const std::string& input,
                             const UadHelperWait& betweenWaits = {}, int alsoGood = 0,
                             int* exitStatus = nullptr);

}  // namespace vedo
