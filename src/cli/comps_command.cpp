#include "cli/comps_command.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <ostream>
#include <thread>

#include "cli/batch_stop.h"
#include "cli/failure_text.h"
#include "console/failure.h"
#include "processes/child_processes.h"
#include "storage/installed_data.h"

namespace vedo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kHelperName = "vedo-comps";

// A file in memory for the helper's output or errors, so that what it says reaches the streams
// the command was given whatever they are.
struct MemoryFile {
    explicit MemoryFile(const char* name) : fd(::memfd_create(name, MFD_CLOEXEC)) {}
    ~MemoryFile() {
        if (fd >= 0) ::close(fd);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    // Copies what was written since the last copy to `to`.
    void CopyTo(std::ostream& to) {
        char buffer[65536];
        for (;;) {
            // pread: the helper writes through the same open file, whose offset stays its own.
            const ssize_t n = ::pread(fd, buffer, sizeof buffer, read);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            to.write(buffer, n);
            read += n;
        }
        to.flush();
    }
    int fd;
    off_t read = 0;
};

}  // namespace

int RunComps(const std::vector<std::string>& args, const fs::path& workingDirectory,
             std::ostream& out, std::ostream& err) {
    const HelperLookup found = FindHelperProgram(kHelperName, kCompsHelperVariable);
    if (found.path.empty()) {
        SayFailure(err, "comps", found.problem);
        return 1;
    }
    MemoryFile o("vedo-comps-output"), e("vedo-comps-errors");
    if (o.fd < 0 || e.fd < 0) {
        SayFailure(err, "comps",
                   std::string("no memory file for vedo-comps: ") + std::strerror(errno));
        return 1;
    }
    std::error_code ec;
    const fs::path here = workingDirectory.empty() ? fs::current_path(ec) : workingDirectory;
    std::vector<std::string> argv{kHelperName, "--working-folder", fs::absolute(here, ec).string()};
    argv.insert(argv.end(), args.begin(), args.end());
    // Ended by a signal, the helper goes with vedo (its process group is ended); each report it
    // put in the store is there whole, the one it was at not at all.
    batch_stop::SayOnStop("vedo: comps: ended by ",
                          ": the store keeps every report done before; the next run goes on");
    pid_t pid = 0;
    try {
        pid = StartChild({found.path.string(), argv, -1, o.fd, e.fd});
    } catch (const PlatformError& x) {
        SayFailure(err, "comps", x.what());
        return 1;
    }
    // An index of many reports takes its time: no limit, but what it says is passed on as it
    // comes. A signal that ends vedo ends the helper too, between two of its transactions or in
    // one, which the store then leaves undone.
    // Woken by the helper's end rather than the next tick: a search is some milliseconds, and a
    // tick's wait was a third of it.
    const int ended = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    std::optional<int> status;
    while (!(status = ChildEnded(pid))) {
        o.CopyTo(out);
        e.CopyTo(err);
        if (ended >= 0) {
            pollfd end{ended, POLLIN, 0};
            ::poll(&end, 1, 5);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    if (ended >= 0) ::close(ended);
    o.CopyTo(out);
    e.CopyTo(err);
    if (WIFEXITED(*status)) return WEXITSTATUS(*status);
    SayFailure(err, "comps", "vedo-comps ended with " + DescribeWaitStatus(*status));
    return 1;
}

}  // namespace vedo
