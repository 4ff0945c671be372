#include "printing/printer_sinks.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "console/failure.h"
#include "printing/page_sinks.h"
#include "processes/child_processes.h"

namespace vedo {

namespace fs = std::filesystem;

namespace {

int CodeFor(int hostErrno) {
    switch (hostErrno) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return failure::OutOfPaper;
        default:
            return failure::PrinterFault;
    }
}

[[noreturn]] void Fail(int hostErrno, const std::string& what) {
    throw PlatformError(CodeFor(hostErrno), what + ": " + std::strerror(hostErrno), hostErrno);
}

using Clock = std::chrono::steady_clock;
constexpr int kWaitStepMs = 50;

std::chrono::milliseconds Since(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

// The destination took nothing for longer than it may.
struct Stalled {};

// Writes everything or throws, on a descriptor that does not block: while it takes nothing,
// `wait` is called between short polls with the time waited so far (it may throw to give up;
// an interrupted poll only brings the next call sooner), and `over` once text went in again.
// Past `stallLimit` without taking a byte it throws Stalled.
template <class Wait, class Over>
void WriteAll(int fd, std::string_view bytes, const std::string& what, Wait&& wait, Over&& over,
              std::chrono::milliseconds stallLimit = std::chrono::milliseconds::max()) {
    const PipeSignalHeld held;
    int error = 0;
    bool waited = false;
    Clock::time_point since{};
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waited) since = Clock::now();
            waited = true;
            if (Since(since) > stallLimit) throw Stalled{};
            pollfd pfd{fd, POLLOUT, 0};
            if (::poll(&pfd, 1, kWaitStepMs) <= 0) wait(Since(since));
            continue;
        }
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        if (n == 0) {
            error = EIO;
            break;
        }
        if (waited) {
            waited = false;
            over();
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (error != 0) Fail(error, what);
}

void SetNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

class FileSink : public PrinterSink {
  public:
    explicit FileSink(fs::path path) : path_(std::move(path)) {}
    ~FileSink() override {
        if (fd_ >= 0) ::close(fd_);
    }

    void Write(std::string_view bytes) override {
        if (fd_ < 0) Open();
        WriteAll(
            fd_, bytes, path_.string(), [&](std::chrono::milliseconds w) { Waiting(w); },
            [&] { WaitOver(); });
    }

    void CancelRun() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    void EndRun() override {
        if (fd_ < 0) return;
        const int rc = ::close(fd_);
        const int error = errno;
        fd_ = -1;
        if (rc != 0 && error != EINTR) Fail(error, path_.string());
    }

  private:
    void Open() {
        // Not blocking on the open itself: a FIFO nobody reads is a printer that is off line,
        // not a program that hangs. It stays non-blocking, so a busy device is waited for
        // while the keys are read.
        const int fd = ::open(
            path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
        if (fd < 0) {
            const int error = errno;
            const fs::path folder = path_.has_parent_path() ? path_.parent_path() : fs::path(".");
            struct stat st {};
            if (error == ENOENT && ::stat(folder.c_str(), &st) != 0)
                throw PlatformError(failure::PrinterFault,
                                    "the folder " + folder.string() + " does not exist");
            Fail(error, path_.string());
        }
        fd_ = fd;
    }

    fs::path path_;
    int fd_ = -1;
};

// How long a print command may keep the text waiting, and take to finish once it has all of it;
// past that it is taken for one that hangs, and ended.
constexpr std::chrono::seconds kCommandLimit{120};

class PipeSink : public PrinterSink {
  public:
    explicit PipeSink(std::string command) : command_(std::move(command)) {}
    ~PipeSink() override { Stop(); }

    void Write(std::string_view bytes) override {
        if (pid_ < 0) Start();
        if (fd_ < 0) throw PlatformError(failure::PrinterFault, "the print command stopped");
        try {
            WriteAll(
                fd_, bytes, command_, [&](std::chrono::milliseconds w) { Waiting(w); },
                [&] { WaitOver(); }, kCommandLimit);
        } catch (const Stalled&) {
            Stop();
            throw PlatformError(failure::PrinterFault, "the print command took no text for " +
                                                           std::to_string(kCommandLimit.count()) +
                                                           " s");
        } catch (const PlatformError&) {
            ::close(fd_);  // it stopped reading: the rest of the run is lost, not piled up
            fd_ = -1;
            // Most often because it ended: then its status is the reason. The run stays with
            // that command: the rest of its lines fail too, none starts another.
            for (int waited = 0; waited < 200; waited += 10) {
                if (!ended_) ended_ = ChildEnded(pid_);
                if (ended_) throw PlatformError(failure::PrinterFault, Ended(*ended_));
                const timespec step{0, 10 * 1000 * 1000};
                ::nanosleep(&step, nullptr);
            }
            throw PlatformError(failure::PrinterFault, "the print command stopped reading");
        }
    }

    void EndRun() override {
        if (pid_ < 0) return;
        Finish();
    }

    void CancelRun() override { Stop(); }

  private:
    void Start() {
        if (command_.empty()) throw PlatformError(failure::PrinterFault, "no print command");
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) Fail(errno, command_);
        // The command is one argument of the shell: it is the user's own setting, and nothing
        // from a report ever reaches it. Its own output is discarded (it would draw over the
        // screen); it runs in a process group of its own, so that stopping it (F8) stops
        // whatever the shell started for it too, not the shell alone.
        pid_t pid = -1;
        try {
            pid = StartChild({"/bin/sh", {"sh", "-c", command_}, fds[0], -1, -1});
        } catch (...) {
            ::close(fds[0]);
            ::close(fds[1]);
            throw;
        }
        ::close(fds[0]);
        pid_ = pid;
        fd_ = fds[1];
        SetNonBlocking(fd_);
    }

    // Closes the pipe and waits for the command, reading the keys meanwhile (the hook may stop
    // the wait; the command is then still there for Stop). Throws unless it exited with 0.
    void Finish() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        const Clock::time_point since = Clock::now();
        std::optional<int> status = ended_;
        while (!status && !(status = ChildEnded(pid_))) {
            if (Since(since) > kCommandLimit) {
                Stop();
                throw PlatformError(failure::PrinterFault,
                                    "the print command did not finish within " +
                                        std::to_string(kCommandLimit.count()) + " s");
            }
            const timespec step{0, kWaitStepMs * 1000 * 1000};
            ::nanosleep(&step, nullptr);  // a signal only ends the step sooner
            Waiting(Since(since));
        }
        pid_ = -1;
        ended_.reset();
        if (WIFEXITED(*status) && WEXITSTATUS(*status) == 0) return;
        throw PlatformError(failure::PrinterFault, Ended(*status));
    }

    // Why a command that has ended did not print.
    static std::string Ended(int status) {
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            return "the print command ended before it had read all the text";
        if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
            return "the print command was not found (status 127)";
        return "the print command failed (" + DescribeWaitStatus(status) + ")";
    }

    // Ends the command without waiting for it to finish on its own: the pipe is closed, then it
    // (its whole process group) is asked to end and, if it does not within a second, made to.
    void Stop() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        if (ended_) pid_ = -1;  // reaped already: its group is no longer ours to signal
        ended_.reset();
        if (pid_ < 0) return;
        ::kill(-pid_, SIGTERM);
        for (int waited = 0; waited < 1000; waited += 10) {
            if (ChildEnded(pid_)) {
                // What the shell had started and that outlived it, too.
                ::kill(-pid_, SIGKILL);
                pid_ = -1;
                return;
            }
            const timespec step{0, 10 * 1000 * 1000};
            ::nanosleep(&step, nullptr);
        }
        EndChild(pid_);
        pid_ = -1;
    }

    std::string command_;
    pid_t pid_ = -1;
    int fd_ = -1;
    std::optional<int> ended_;  // its wait status, once reaped before the end of the run
};

fs::path FromWorkingDirectory(const fs::path& workingDirectory, const fs::path& path) {
    if (path.is_absolute() || workingDirectory.empty()) return path;
    return workingDirectory / path;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::unique_ptr<PrinterSink> MakeFileSink(fs::path path) {
    return std::make_unique<FileSink>(std::move(path));
}

std::unique_ptr<PrinterSink> MakePipeSink(std::string command) {
    return std::make_unique<PipeSink>(std::move(command));
}

std::unique_ptr<PrinterSink> MakePrinterSink(std::string_view setting,
                                             const fs::path& workingDirectory) {
    if (setting.empty())
        return MakeFileSink(FromWorkingDirectory(workingDirectory, kDefaultPrinterFile));
    if (StartsWith(setting, "pdf:"))
        return MakePdfSink(std::string(setting.substr(4)), workingDirectory);
    if (setting == "lp") return MakeLpSink("", workingDirectory);
    if (StartsWith(setting, "lp:"))
        return MakeLpSink(std::string(setting.substr(3)), workingDirectory);
    if (StartsWith(setting, "|")) return MakePipeSink(std::string(setting.substr(1)));
    if (StartsWith(setting, "pipe:")) return MakePipeSink(std::string(setting.substr(5)));
    return MakeFileSink(FromWorkingDirectory(workingDirectory, fs::path(setting)));
}

bool OneRunForAll(std::string_view setting) {
    return StartsWith(setting, "pdf:") || StartsWith(setting, "|") || StartsWith(setting, "pipe:");
}

std::unique_ptr<PrinterSink> MakePrinterSink(const fs::path& workingDirectory) {
    const char* setting = std::getenv("VEDO_PRINTER");
    return MakePrinterSink(setting ? std::string_view(setting) : std::string_view(),
                           workingDirectory);
}

}  // namespace vedo
