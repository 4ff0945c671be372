// A small file system of a test's own: a mount namespace for the child the test runs in (with a
// user namespace when not root) and a tmpfs mounted on a folder, full after a few kilobytes or
// mounted read-only, so that a full disk and a folder that cannot be written are real even for
// root. Use it in a child (InChild): the mount goes with the child.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace vedo::test {

inline bool WriteProcFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// Mounts a tmpfs with `options` ("size=64k", "ro") on `dir`. Empty on success, else why not
// ("skip: ...").
inline std::string MountSmallDisk(const std::filesystem::path& dir, const char* options) {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0) return "skip: no mount namespace";
    } else {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return "skip: no user namespace";
        WriteProcFile("/proc/self/setgroups", "deny");
        if (!WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return "skip: no user mapping";
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return "skip: mounts not private";
    if (::mount("vedo-test", dir.c_str(), "tmpfs", 0, options) != 0) return "skip: no tmpfs";
    return {};
}

// What a child reported: a skip is a skip, anything else a failure.
inline void SkipOr(const std::string& result) {
    if (result.rfind("skip: ", 0) == 0) GTEST_SKIP() << result;
    EXPECT_EQ(result, "");
}

}  // namespace vedo::test
