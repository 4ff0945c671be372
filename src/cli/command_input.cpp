#include "cli/command_input.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vedo {

namespace {

constexpr const char* kTooLarge = "more than 4 MB, far more than any report";

[[noreturn]] void FailWith(int hostErrno) {
    throw PlatformError(Files::CodeFor(hostErrno), std::strerror(hostErrno), hostErrno);
}

// A stream read to its end, held to the limit of a file: a pipe that never ends (yes, a
// runaway command) is cut off there and refused, not followed until memory runs out.
std::string ReadToEnd(int fd) {
    std::string out;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            FailWith(errno);
        }
        if (n == 0) return out;
        out.append(buf, static_cast<std::size_t>(n));
        if (out.size() > kLargestFileRead) throw PlatformError(failure::BadFileName, kTooLarge);
    }
}

bool IsPipe(const struct stat& st) {
    return S_ISFIFO(st.st_mode);
}

}  // namespace

std::string ReadCommandInput(const Files& files, std::string_view name, int standardInput) {
    if (name == kStandardStream) return ReadToEnd(standardInput);
    if (name.empty()) throw PlatformError(failure::BadFileName, "an empty name");
    const std::filesystem::path path = files.Resolve(name);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) FailWith(errno);
    if (S_ISDIR(st.st_mode)) throw PlatformError(failure::FileNotFound, "a folder", EISDIR);
    if (S_ISREG(st.st_mode)) {
        if (static_cast<std::uintmax_t>(st.st_size) > kLargestFileRead)
            throw PlatformError(failure::BadFileName, kTooLarge);
        try {
            return files.Read(name);
        } catch (const PlatformError& e) {
            if (e.hostErrno != 0) throw;
            // It changed under the name between the look and the read.
            throw PlatformError(e.code, "changed while it was read");
        }
    }
    if (!IsPipe(st)) throw PlatformError(failure::BadFileName, "not a file or a pipe");
    const int fd = OpenCommandInput(files, name);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    return ReadToEnd(fd);
}

int OpenCommandInput(const Files& files, std::string_view name) {
    if (name.empty()) throw PlatformError(failure::BadFileName, "an empty name");
    const std::filesystem::path path = files.Resolve(name);
    // Opened without waiting, so that what stands there can be looked at first (a device is
    // never read); then waited on as cat waits on it: a FIFO named on the command line is read
    // once its writer has come and until it has gone, whichever of the two was started first.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) FailWith(errno);
    struct Closer {
        int fd;
        ~Closer() {
            if (fd >= 0) ::close(fd);
        }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) FailWith(errno);
    if (S_ISDIR(st.st_mode)) throw PlatformError(failure::FileNotFound, "a folder", EISDIR);
    if (!S_ISREG(st.st_mode) && !IsPipe(st))
        throw PlatformError(failure::BadFileName, "not a file or a pipe");
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (IsPipe(st)) {
        // A read of a FIFO whose writer has not opened it yet says "end"; a poll waits for the
        // writer (the kernel holds back the hang-up until one has been there).
        pollfd ready{fd, POLLIN, 0};
        while (::poll(&ready, 1, -1) < 0)
            if (errno != EINTR) FailWith(errno);
    }
    closer.fd = -1;
    return fd;
}

std::string InputFailureReason(const PlatformError& e) {
    const std::string why = e.hostErrno != 0 ? std::strerror(e.hostErrno) : e.what();
    return why + " (error " + std::to_string(e.code) + ")";
}

}  // namespace vedo
