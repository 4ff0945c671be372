#include "storage/installed_data.h"

#include "storage/files.h"

namespace vedo {

namespace fs = std::filesystem;

fs::path InstalledDataFolderOf(const fs::path& binary) {
    std::error_code ec;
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
        if (installed_.empty() || e.code != failure::FileNotFound) throw;
    }
    return Files(installed_).Read(name);
}

}  // namespace vedo
