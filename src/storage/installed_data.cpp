/*
 * Finds what was installed with the program by working outward from the path of the running
 * binary. The data folder and the helper lookup each read /proc/self/exe anew, so no result is
 * kept between calls. A failed lookup gives an empty path, with a message for helpers. Data reads
 * turn to the installed folder only after the first read finds no file.
 */
#include "storage/installed_data.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "storage/files.h"

namespace vedo {

namespace fs = std::filesystem;

fs::path InstalledDataFolderOf(const fs::path& binary) {
    std::error_code ec;
    // Works on the path's text: /opt/v/bin/vedo loses two names and gives /opt/v/share/vedo.
    const fs::path folder = binary.parent_path().parent_path() / "share" / "vedo";
    if (!fs::is_directory(folder, ec)) return {};
    return folder.lexically_normal();
}

fs::path InstalledDataFolder() {
    std::error_code ec;
    // The link names the binary itself, wherever it was started from and through whatever link.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return InstalledDataFolderOf(self);
}

std::string Files::ReadData(std::string_view name) const {
    try {
        return Read(name);
    } catch (const PlatformError& e) {
        // Other errors, such as a failed read of an existing file, reach the caller unchanged
        // instead of being hidden by the installed copy.
        if (installed_.empty() || e.code != failure::FileNotFound) throw;
    }
    return Files(installed_).Read(name);
}

namespace {

bool IsProgram(const std::filesystem::path& file) {
    struct stat st {};
    // Folders can pass the X_OK test too, so the regular file test keeps them out.
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(file.c_str(), X_OK) == 0;
}

}  // namespace

HelperLookup FindHelperProgram(const char* name, const char* variable) {
    namespace fs = std::filesystem;
    if (const char* named = std::getenv(variable); named && *named) {
        const fs::path file(named);
        if (!file.is_absolute())
            return {{},
                    std::string(variable) + " must name " + name + " by an absolute path, not " +
                        named};
        // A variable that is set but wrong ends the search here; only an unset or empty one leads
        // on to the folders below.
        if (!IsProgram(file))
            return {{},
                    std::string(name) + " is missing (looked in " + file.string() + ", named by " +
                        variable + ")"};
        return {file, {}};
    }
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {{}, std::string(name) + " is missing (the program's own folder is unknown)"};
    const fs::path folders[] = {
        self.parent_path(), (self.parent_path() / ".." / "libexec" / "vedo").lexically_normal()};
    for (const fs::path& folder : folders)
        if (IsProgram(folder / name)) return {folder / name, {}};
    return {{},
            std::string(name) + " is missing (looked in " + folders[0].string() + " and " +
                folders[1].string() + ")"};
}

}  // namespace vedo
