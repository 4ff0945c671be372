// The user's own state folder for VEDO: where work is kept when no folder of the reports can
// take it. `$XDG_STATE_HOME/vedo`, by default `~/.local/state/vedo`.
#pragma once

#include <filesystem>

namespace vedo {

// The folder (it need not exist yet); empty when the user has no home to put it in.
std::filesystem::path UserStateFolder();

// Makes `folder` and what is missing above it, for the user alone. True when it is there.
bool MakeStateFolder(const std::filesystem::path& folder);

}  // namespace vedo
