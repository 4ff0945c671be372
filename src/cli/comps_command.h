// `vedo comps ...`: the comparables store, kept by the helper vedo-comps (the database library
// lives in that program alone, so vedo never loads it).
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace vedo {

// The environment variable that names the helper to run instead of the installed one (for
// development); it must be an absolute path.
inline constexpr const char* kCompsHelperVariable = "VEDO_COMPS_HELPER";

// Runs the helper with `args` (what follows "comps") in `workingDirectory`: what it writes goes
// to `out` and `err`, its status is the command's. A helper that is missing or cannot run is
// said on `err` ("vedo: comps: vedo-comps is missing (looked in ...)"), status 1.
int RunComps(const std::vector<std::string>& args, const std::filesystem::path& workingDirectory,
             std::ostream& out, std::ostream& err);

}  // namespace vedo
