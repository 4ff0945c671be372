#include "platform/printer_sinks.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>

#include "platform/failure.h"
#include "platform/page_sinks.h"

extern char** environ;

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
    throw PlatformError(CodeFor(hostErrno), what, hostErrno);
}

using Clock = std::chrono::steady_clock;
constexpr int kWaitStepMs = 50;

std::chrono::milliseconds Since(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

// SIGPIPE held back for as long as it lives, so a reader that went away (a pipe, a FIFO) shows
// as EPIPE instead of ending the program; one raised meanwhile is taken back unless it was
// already pending before.
class PipeSignalHeld {
  public:
    PipeSignalHeld() {
        sigemptyset(&pipeOnly_);
        sigaddset(&pipeOnly_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipeOnly_, &old_);
    }
    ~PipeSignalHeld() {
        if (!wasPending_) {
            const timespec zero{0, 0};
            while (sigtimedwait(&pipeOnly_, nullptr, &zero) == -1 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

  private:
    sigset_t pipeOnly_, old_;
    bool wasPending_ = false;
};

// Writes everything or throws, on a descriptor that does not block: while it takes nothing,
// `wait` is called between short polls with the time waited so far (it may throw to give up;
// an interrupted poll only brings the next call sooner), and `over` once text went in again.
template <class Wait, class Over>
void WriteAll(int fd, std::string_view bytes, const std::string& what, Wait&& wait, Over&& over) {
    const PipeSignalHeld held;
    int error = 0;
    bool waited = false;
    Clock::time_point since{};
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waited) since = Clock::now();
            waited = true;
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
        if (fd < 0) Fail(errno, path_.string());
        fd_ = fd;
    }

    fs::path path_;
    int fd_ = -1;
};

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
                [&] { WaitOver(); });
        } catch (const PlatformError&) {
            ::close(fd_);  // it stopped reading: the rest of the run is lost, not piled up
            fd_ = -1;
            throw PlatformError(failure::PrinterFault, "the print command stopped reading");
        }
    }

    void EndRun() override {
        if (pid_ < 0) return;
        if (!Finish()) throw PlatformError(failure::PrinterFault, "the print command failed");
    }

    void CancelRun() override { Stop(); }

  private:
    void Start() {
        if (command_.empty()) throw PlatformError(failure::PrinterFault, "no print command");
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) Fail(errno, command_);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

        // The command starts with the signals as a shell would expect them, whatever the
        // terminal backend has set for itself.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults, none;
        sigemptyset(&defaults);
        for (int s :
             {SIGPIPE, SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGCHLD, SIGTSTP, SIGTTIN, SIGTTOU})
            sigaddset(&defaults, s);
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setsigmask(&attributes, &none);
        // Its own process group, so that stopping it (F8) stops whatever the shell started for
        // it too, not the shell alone.
        posix_spawnattr_setpgroup(&attributes, 0);
        posix_spawnattr_setflags(
            &attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

        // The command is one argument of the shell: it is the user's own setting, and nothing
        // from a report ever reaches it.
        std::string sh = "sh", dashC = "-c";
        char* argv[] = {sh.data(), dashC.data(), command_.data(), nullptr};
        pid_t pid = -1;
        const int rc = posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        ::close(fds[0]);
        if (rc != 0) {
            ::close(fds[1]);
            Fail(rc, command_);
        }
        pid_ = pid;
        fd_ = fds[1];
        SetNonBlocking(fd_);
    }

    // Closes the pipe and waits for the command, reading the keys meanwhile (the hook may stop
    // the wait; the command is then still there for Stop). True when it exited with status 0.
    bool Finish() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        if (pid_ < 0) return true;
        const Clock::time_point since = Clock::now();
        int status = 0;
        for (;;) {
            const pid_t r = ::waitpid(pid_, &status, WNOHANG);
            if (r == pid_) break;
            if (r < 0 && errno != EINTR) {
                pid_ = -1;
                return false;
            }
            const timespec step{0, kWaitStepMs * 1000 * 1000};
            ::nanosleep(&step, nullptr);  // a signal only ends the step sooner
            Waiting(Since(since));
        }
        pid_ = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // Ends the command without waiting for it to finish on its own: the pipe is closed, then it
    // (its whole process group) is asked to end and, if it does not within a second, made to.
    void Stop() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        if (pid_ < 0) return;
        ::kill(-pid_, SIGTERM);
        int status = 0;
        bool ended = false;
        for (int waited = 0; waited < 1000 && !ended; waited += 10) {
            const pid_t r = ::waitpid(pid_, &status, WNOHANG);
            ended = r == pid_ || (r < 0 && errno != EINTR);
            if (!ended) {
                const timespec step{0, 10 * 1000 * 1000};
                ::nanosleep(&step, nullptr);
            }
        }
        if (!ended) {
            ::kill(-pid_, SIGKILL);
            while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
        }
        pid_ = -1;
    }

    std::string command_;
    pid_t pid_ = -1;
    int fd_ = -1;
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

std::unique_ptr<PrinterSink> MakePrinterSink(const fs::path& workingDirectory) {
    const char* setting = std::getenv("VEDO_PRINTER");
    return MakePrinterSink(setting ? std::string_view(setting) : std::string_view(),
                           workingDirectory);
}

}  // namespace vedo
