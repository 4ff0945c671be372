// The reference for the save: the least that puts a file's new bytes on the disk so that a power
// cut leaves the old file or the new one, never a part: a new file beside it, written, synced,
// renamed over the old, and the folder synced so that the rename itself is kept.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace vedo::bench {

// False when any step fails.
inline bool RawSave(const std::string& folder, const std::string& name, std::string_view bytes) {
    const std::string path = folder + "/" + name, scratch = folder + "/." + name + ".new";
    const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
        ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written) return false;
    if (std::rename(scratch.c_str(), path.c_str()) != 0) return false;
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    const bool synced = ::fsync(dir) == 0;
    return ::close(dir) == 0 && synced;
}

}  // namespace vedo::bench
