#include "report/kept_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace vedo {

DiskIdentity IdentityOf(const std::filesystem::path& file, std::string_view bytes) {
    DiskIdentity id;
    id.size = bytes.size();
    id.hash = std::hash<std::string_view>{}(bytes);
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0)
        id.modified =
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return id;
}

RecoveryKeeping::~RecoveryKeeping() {
    // Ending without Quit or Restart (a failed start, a test): the file stays for the next
    // start-up, but the lock must not keep it hidden.
    Forget(false);
}

void RecoveryKeeping::Forget(bool remove) {
    if (guard && !ownLock.empty()) ReleaseLock(ownLock, guard->Me());
    if (remove && !ownFile.empty()) ::unlink(ownFile.c_str());
    ownFile.clear();
    ownLock.clear();
    written.clear();
    firstUnkept.reset();
}

}  // namespace vedo
