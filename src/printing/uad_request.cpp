/*
 * Runs the vedo-uad program once for one request and hands back what it wrote. The input is put
 * into a memory file before the start, and the output and error texts gather in two more, so
 * neither side can block on a full pipe while the parent merely polls. RunUadHelper finds the
 * program, starts it, asks every few milliseconds whether it has ended, and then judges its wait
 * status. A failure leaves as a PlatformError, and on that way out the destructors end the child
 * and close the files.
 */
#include "printing/uad_request.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>

#include "console/failure.h"
#include "processes/child_processes.h"
#include "storage/installed_data.h"

namespace vedo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kHelperName = "vedo-uad";
// A report's XML is made in milliseconds; a helper still at work after this is stuck.
constexpr std::chrono::seconds kHelperLimit{60};

[[noreturn]] void Fault(const std::string& why) {
    throw PlatformError(failure::PrinterFault, why);
}

// A file in memory for the child's standard input, output or error.
class MemoryFile {
  public:
    explicit MemoryFile(const char* name) : fd_(::memfd_create(name, MFD_CLOEXEC)) {
        if (fd_ < 0) Fault(std::string("no memory file for vedo-uad: ") + std::strerror(errno));
    }
    ~MemoryFile() { ::close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    int fd() const { return fd_; }

    // The file position is shared with the child's duplicate of the descriptor, so it has to go
    // back to 0 at the end: left behind the last byte, it would give the child an empty input.
    void Fill(const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
                Fault(std::string("the report cannot be given to vedo-uad: ") +
                      std::strerror(errno));
            done += static_cast<std::size_t>(n);
        }
        ::lseek(fd_, 0, SEEK_SET);
    }
    std::string Contents() const {
        std::string bytes;
        char buffer[65536];
        ::lseek(fd_, 0, SEEK_SET);
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return bytes;
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
    }

  private:
    int fd_;
};

std::string FirstLine(std::string text) {
    const auto end = text.find('\n');
    if (end != std::string::npos) text.erase(end);
    return text;
}

// Ends the child unless it has been waited for, also when the wait is given up by a throw.
class RunningChild {
  public:
    explicit RunningChild(pid_t pid) : pid_(pid) {}
    ~RunningChild() {
        if (pid_ > 0) EndChild(pid_);
    }
    RunningChild(const RunningChild&) = delete;
    RunningChild& operator=(const RunningChild&) = delete;
    // Once a status is returned the pid is reaped and may go to another process, so it is dropped
    // to keep the destructor from killing a stranger. Not to be called again after that: waitpid
    // takes -1 for any child.
    std::optional<int> Ended() {
        std::optional<int> status = ChildEnded(pid_);
        if (status) pid_ = -1;
        return status;
    }

  private:
    pid_t pid_;
};

}  // namespace

fs::path UadHelperProgram() {
    HelperLookup found = FindHelperProgram(kHelperName, kUadHelperVariable);
    if (found.path.empty()) Fault(found.problem);
    return found.path;
}

UadHelperOutput RunUadHelper(std::vector<std::string> args, const std::string& input,
                             const UadHelperWait& betweenWaits, int alsoGood, int* exitStatus) {
    const fs::path helper = UadHelperProgram();
    MemoryFile in("vedo-uad-input"), out("vedo-uad-output"), err("vedo-uad-errors");
    in.Fill(input);
    args.insert(args.begin(), kHelperName);
    // Declared after the three files, so a throw in the loop ends the child first and closes the
    // files afterwards.
    RunningChild child(StartChild({helper.string(), args, in.fd(), out.fd(), err.fd()}));
    const auto start = std::chrono::steady_clock::now();
    std::optional<int> status;
    while (!(status = child.Ended())) {
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        if (waited > kHelperLimit) Fault("vedo-uad did not finish within a minute");
        if (betweenWaits) betweenWaits(waited);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // WEXITSTATUS means something only after a normal exit, hence WIFEXITED first. With `alsoGood`
    // 1, statuses 0 and 1 are good and 2 is a fault.
    const bool good =
        WIFEXITED(*status) && (WEXITSTATUS(*status) == 0 || WEXITSTATUS(*status) == alsoGood);
    if (!good) {
        const std::string why = FirstLine(err.Contents());
        Fault("vedo-uad ended with " + DescribeWaitStatus(*status) +
              (why.empty() ? "" : ": " + why));
    }
    if (exitStatus) *exitStatus = WEXITSTATUS(*status);
    return {out.Contents(), err.Contents()};
}

}  // namespace vedo
