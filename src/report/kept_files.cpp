/*
 * Uses file metadata to tell whether a path still holds what this run put there. NoteOwnFile
 * records device, inode and change time after a write; StillOwnFile compares them with the path's
 * present state. Forget deletes only on a match, then clears the record.
 */
#include "report/kept_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace vedo {

DiskIdentity IdentityOf(const std::filesystem::path& file, std::string_view bytes) {
    DiskIdentity id;
    id.size = bytes.size();
    // Hashes the caller's bytes without reading the file; std::hash values are comparable only
    // within one run.
    id.hash = std::hash<std::string_view>{}(bytes);
    struct stat st {};
    // If stat fails, modified stays 0.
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
    // Must precede the clearing below, as StillOwnFile needs the path and the noted values.
    if (remove && StillOwnFile()) ::unlink(ownFile.c_str());
    if (guard && !ownLock.empty()) ReleaseLock(ownLock, guard->Me());
    ownFile.clear();
    ownDevice = ownInode = 0;
    ownChanged = 0;
    ownLock.clear();
    written.clear();
    firstUnkept.reset();
}

namespace {

std::int64_t ChangeTime(const struct stat& st) {
    return static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
}

}  // namespace

void RecoveryKeeping::NoteOwnFile() {
    struct stat st {};
    // lstat does not follow a symbolic link, so a link at this path is judged as itself.
    if (::lstat(ownFile.c_str(), &st) != 0) {
        ownDevice = ownInode = 0;
        ownChanged = 0;
        return;
    }
    ownDevice = static_cast<std::uint64_t>(st.st_dev);
    ownInode = static_cast<std::uint64_t>(st.st_ino);
    ownChanged = ChangeTime(st);
}

bool RecoveryKeeping::StillOwnFile() const {
    // Inode 0 means nothing was noted.
    if (ownFile.empty() || ownInode == 0) return false;
    struct stat st {};
    return ::lstat(ownFile.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           static_cast<std::uint64_t>(st.st_dev) == ownDevice &&
           static_cast<std::uint64_t>(st.st_ino) == ownInode && ChangeTime(st) == ownChanged;
}

}  // namespace vedo
