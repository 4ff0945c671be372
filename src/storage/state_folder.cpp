/*
 * Picks the per-user state folder from the environment, then the password database, and creates it
 * separately on request.
 */
#include "storage/state_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace vedo {

namespace fs = std::filesystem;

fs::path UserStateFolder() {
    // A relative XDG_STATE_HOME is no setting at all.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/')
        return fs::path(state) / "vedo";
    const char* home = std::getenv("HOME");
    if (!home || *home != '/') {
        const passwd* user = ::getpwuid(::getuid());
        home = user && user->pw_dir && *user->pw_dir == '/' ? user->pw_dir : nullptr;
    }
    if (!home) return {};
    return fs::path(home) / ".local" / "state" / "vedo";
}

bool MakeStateFolder(const fs::path& folder) {
    if (folder.empty()) return false;
    fs::path path;
    // For /home/a/x this tries /, /home, /home/a and /home/a/x. Folders already there make mkdir
    // fail and keep their mode, so its result is ignored and the stat below decides.
    for (const fs::path& part : folder) {
        path /= part;
        ::mkdir(path.c_str(), 0700);
    }
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace vedo
