// Where the data that comes with the installation lives: share/vedo beside the bin folder that
// holds the running binary, so that an installation moved elsewhere as a whole keeps working.
#pragma once

#include <filesystem>
#include <string>

namespace vedo {

// The installed data folder of the running binary (its bin/../share/vedo), or empty when that
// folder is not there (a binary run from its build tree).
std::filesystem::path InstalledDataFolder();
// The same for a binary at `binary`.
std::filesystem::path InstalledDataFolderOf(const std::filesystem::path& binary);

// Where a helper program of the installation is: where `variable` names it (an absolute path),
// else beside the running binary, else in its ../libexec/vedo. `path` is empty when it is not
// found, and `problem` then says where it was looked for.
struct HelperLookup {
    std::filesystem::path path;
    std::string problem;
};
HelperLookup FindHelperProgram(const char* name, const char* variable);

}  // namespace vedo
