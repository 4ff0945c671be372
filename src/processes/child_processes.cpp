#include "processes/child_processes.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "console/failure.h"
#include "processes/child_signals.h"

extern char** environ;

namespace vedo {

namespace {

// More than a print run ever has at once (the helper and lp); a child beyond them still runs,
// it is only not ended with the program.
constexpr int kGroups = 16;
std::atomic<pid_t> groups[kGroups];

constexpr int kFiles = 8;
char filePaths[kFiles][PATH_MAX];
// A slot is claimed, its path written, and only then published to the handler as in use.
std::atomic<bool> fileClaimed[kFiles];
std::atomic<bool> fileUsed[kFiles];

void Remember(pid_t pid) {
    for (auto& slot : groups) {
        pid_t none = 0;
        if (slot.compare_exchange_strong(none, pid)) return;
    }
}

void Forget(pid_t pid) {
    for (auto& slot : groups) {
        pid_t mine = pid;
        if (slot.compare_exchange_strong(mine, 0)) return;
    }
}

void AtExit() {
    EndChildrenAndUnfinishedFiles();
}

void EnsureAtExit() {
    static const bool registered = std::atexit(AtExit) == 0;
    (void)registered;
}

// Moves `fd` to a number above the standard three, so that placing one descriptor on 0, 1 or 2
// cannot close another still to be placed. Only system calls: this runs in the child of vfork.
int Lift(int fd) {
    return fd < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, 10);
}

}  // namespace

pid_t StartChild(const ChildCommand& command) {
    EnsureAtExit();
    // Everything the child needs is made before it starts: in it only system calls.
    std::vector<char*> argv;
    for (const std::string& a : command.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const char* program = command.program.c_str();
    const pid_t parent = ::getpid();

    // The child reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        throw PlatformError(failure::PrinterFault,
                            command.program + " cannot be started: " + std::strerror(errno));
    // The child shares the program's memory until it runs the program (vfork: a process of any
    // size starts as fast as a small one), so no handler of the program may run in it: every
    // signal is held back until the child has put them all to their default actions.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    const pid_t pid = ::vfork();
    if (pid == 0) {
        ::close(report[0]);
        ::setpgid(0, 0);
        DefaultSignalsInChild();
        // Ended with the program even when nothing of it can run any more (SIGKILL).
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
        const int sources[3] = {Lift(command.in < 0 ? null : command.in),
                                Lift(command.out < 0 ? null : command.out),
                                Lift(command.err < 0 ? null : command.err)};
        for (int target = 0; target < 3; ++target)
            if (sources[target] >= 0) ::dup2(sources[target], target);
        ::execve(program, argv.data(), environ);
        const int e = errno;
        [[maybe_unused]] const ssize_t n = ::write(report[1], &e, sizeof e);
        ::_exit(127);
    }
    const int forkErrno = errno;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (pid < 0) {
        ::close(report[0]);
        ::close(report[1]);
        throw PlatformError(failure::PrinterFault,
                            command.program + " cannot be started: " + std::strerror(forkErrno));
    }
    ::close(report[1]);
    // Also here, so that the group exists before anything is sent to it.
    ::setpgid(pid, pid);
    Remember(pid);
    int execErrno = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &execErrno, sizeof execErrno);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof execErrno)) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        Forget(pid);
        throw PlatformError(failure::PrinterFault,
                            command.program + " cannot be started: " + std::strerror(execErrno));
    }
    return pid;
}

std::optional<int> ChildEnded(pid_t pid) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) {
        Forget(pid);
        return status;
    }
    if (r < 0 && errno == ECHILD) {
        // Reaped elsewhere (a handler of SIGCHLD that is not ours): gone all the same.
        Forget(pid);
        return 0;
    }
    return std::nullopt;
}

void EndChild(pid_t pid) {
    if (pid <= 0) return;
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);  // should it have left its group
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    Forget(pid);
}

void EndChildrenAndUnfinishedFiles() {
    for (auto& slot : groups) {
        const pid_t pid = slot.load();
        if (pid > 0) ::kill(-pid, SIGKILL);
    }
    for (int i = 0; i < kFiles; ++i)
        if (fileUsed[i].load()) ::unlink(filePaths[i]);
}

UnfinishedFile::UnfinishedFile(const std::string& path) {
    EnsureAtExit();
    if (path.size() >= PATH_MAX) return;
    for (int i = 0; i < kFiles; ++i) {
        bool claimed = false;
        if (!fileClaimed[i].compare_exchange_strong(claimed, true)) continue;
        std::memcpy(filePaths[i], path.c_str(), path.size() + 1);
        fileUsed[i].store(true);
        slot_ = i;
        return;
    }
}

void UnfinishedFile::Done() {
    if (slot_ < 0) return;
    fileUsed[slot_].store(false);
    fileClaimed[slot_].store(false);
    slot_ = -1;
}

std::string DescribeWaitStatus(int status) {
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    if (WIFEXITED(status)) return "status " + std::to_string(WEXITSTATUS(status));
    return "status " + std::to_string(status);
}

PipeSignalHeld::PipeSignalHeld() {
    sigemptyset(&pipeOnly_);
    sigaddset(&pipeOnly_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeOnly_, &old_);
}

PipeSignalHeld::~PipeSignalHeld() {
    if (!wasPending_) {
        const timespec zero{0, 0};
        while (sigtimedwait(&pipeOnly_, nullptr, &zero) > 0) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
}

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        start = end + 1;
        if (folder.empty() || folder[0] != '/') continue;
        const std::string candidate = folder + "/" + name;
        struct stat st {};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

}  // namespace vedo
