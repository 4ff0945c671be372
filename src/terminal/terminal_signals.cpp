#include "terminal/terminal_signals.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>

#include "processes/child_processes.h"

namespace vedo::terminal_signals {

namespace {

// Everything a handler touches is fixed-size and written before the handlers are installed.
struct SavedTerminal {
    int fd = -1;
    termios settings{};
    bool haveSettings = false;
    char leave[512]{};
    std::size_t leaveLength = 0;
};

SavedTerminal saved;
std::atomic<bool> installed{false};
std::atomic<int> pendingExit{0};
std::atomic<int> crashing{0};
std::atomic<bool> hookStarted{false};
std::atomic<bool> hookFinished{false};
std::atomic<bool> fullScreen{false};
std::atomic<bool> continued{false};
std::atomic<bool> leftFullScreen{false};
std::function<void()> emergencyHook;
std::terminate_handler previousTerminate = nullptr;

constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP};
// Every other signal whose default action ends the process; SIGALRM is the last resort's own
// (one sent from outside is taken as one of these) and the real-time signals join them.
constexpr int kExitSignals[] = {SIGTERM, SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2,  SIGPIPE,
                                SIGXCPU, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSTKFLT};
// How long the key loop has to notice an exit signal before the alarm writes the copy made
// ready for it and ends the program (it may be stuck in a write that never returns), and how
// long the hook (or a crash's copy) has once it runs.
constexpr unsigned kLastResortSeconds = 3;
constexpr unsigned kHookSeconds = 10;

// Two copies: the handler reads the one published last, while the next is made in the other.
// The program has one thread, so a handler never runs while a copy is being published.
struct ReadyCopy {
    bool keep = false;
    LastResortCopy copy;
    std::string ownScratch;
    std::array<std::string, 3> folderScratch;
};
ReadyCopy readyCopies[2];
std::atomic<int> readyIndex{0};

// What each signal did before Install, by its number.
struct sigaction previous[NSIG];
bool replaced[NSIG];

alignas(16) char alternateStack[64 * 1024];

bool IsExitSignal(int sig) {
    for (int s : kExitSignals)
        if (s == sig) return true;
    return sig >= SIGRTMIN && sig <= SIGRTMAX;
}

void Handle(int sig, void (*handler)(int), int flags, const sigset_t* mask = nullptr) {
    struct sigaction action {};
    action.sa_handler = handler;
    if (mask)
        action.sa_mask = *mask;
    else
        sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    if (sigaction(sig, &action, replaced[sig] ? nullptr : &previous[sig]) == 0)
        replaced[sig] = true;
}

// The signals that start the last resort, held back while it (or a crash's copy) is written.
sigset_t ExitMask() {
    sigset_t mask;
    sigemptyset(&mask);
    for (int sig = 1; sig < NSIG; ++sig)
        if (IsExitSignal(sig)) sigaddset(&mask, sig);
    sigaddset(&mask, SIGALRM);
    sigaddset(&mask, SIGTSTP);
    return mask;
}

void OnCrash(int sig) {
    // The copy made ready at the last key wait, unless the work was kept already; a write that
    // hangs (a disk that no longer answers) is cut short by the alarm, which ends as the crash.
    crashing = sig;
    alarm(kHookSeconds);
    if (!hookFinished.load()) WriteLastResortCopy();
    alarm(0);
    RestoreTerminal();
    vedo::EndChildrenAndUnfinishedFiles();
    // SA_RESETHAND has put the default action back: the signal now ends the program as it would
    // have, core dump included.
    raise(sig);
}

void OnExitSignal(int sig) {
    int none = 0;
    if (pendingExit.compare_exchange_strong(none, sig)) alarm(kLastResortSeconds);
}

void OnAlarm(int) {
    if (const int sig = crashing.load()) {
        RestoreTerminal();
        signal(sig, SIG_DFL);
        raise(sig);
        _exit(128 + sig);
    }
    const int sig = pendingExit.load();
    if (sig == 0) {
        // Not the last resort's own alarm: one sent from outside asks the program to end.
        OnExitSignal(SIGALRM);
        return;
    }
    if (!hookFinished.load()) WriteLastResortCopy();
    RestoreTerminal();
    vedo::EndChildrenAndUnfinishedFiles();
    _exit(128 + sig);
}

// The terminal is put back and the process stops; when it is continued the key loop enters
// full-screen mode again and redraws everything.
void OnStop(int) {
    const int savedErrno = errno;
    if (installed.load() && HasTerminal(saved.fd) && fullScreen.exchange(false)) {
        if (saved.leaveLength > 0) {
            ssize_t ignored = write(saved.fd, saved.leave, saved.leaveLength);
            (void)ignored;
        }
        if (saved.haveSettings) tcsetattr(saved.fd, TCSADRAIN, &saved.settings);
        leftFullScreen = true;
    }
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, nullptr);
    raise(SIGTSTP);  // held back until the mask lets it through, just below
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    // Stopped here until SIGCONT.
    sigprocmask(SIG_BLOCK, &only, nullptr);
    Handle(SIGTSTP, OnStop, SA_RESTART);
    continued = true;
    errno = savedErrno;
}

void OnContinue(int) {
    continued = true;
}

void OnTerminate() {
    RestoreTerminal();
    if (previousTerminate) previousTerminate();
    std::abort();
}

}  // namespace

void Install(int ttyFd) {
    saved.fd = ttyFd;
    saved.haveSettings = tcgetattr(ttyFd, &saved.settings) == 0;
    saved.leaveLength = 0;
    fullScreen = false;
    std::fill(std::begin(replaced), std::end(replaced), false);

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);  // so a stack overflow can still restore the terminal

    const sigset_t exitMask = ExitMask();
    // A crash's copy is cut short by the alarm, so that one is let through.
    sigset_t crashMask = exitMask;
    sigdelset(&crashMask, SIGALRM);
    for (int sig : kCrashSignals)
        Handle(sig, OnCrash, SA_RESETHAND | SA_NODEFER | SA_ONSTACK, &crashMask);
    // No SA_RESTART: a wait for input must wake up and let the key loop act on the signal.
    for (int sig = 1; sig < NSIG; ++sig)
        if (IsExitSignal(sig)) Handle(sig, OnExitSignal, 0);
    // The last resort must not be interrupted by another exit signal halfway through.
    Handle(SIGALRM, OnAlarm, 0, &exitMask);
    // A write past the file-size limit fails (EFBIG) and is told as a full disk.
    Handle(SIGXFSZ, SIG_IGN, 0);
    Handle(SIGTSTP, OnStop, SA_RESTART);
    Handle(SIGCONT, OnContinue, SA_RESTART);
    // In the background the terminal stops the program at its first read or write, as it
    // should, whatever the parent ignored.
    Handle(SIGTTIN, SIG_DFL, 0);
    Handle(SIGTTOU, SIG_DFL, 0);
    previousTerminate = std::set_terminate(OnTerminate);
    installed = true;
}

void Uninstall() {
    if (!installed.exchange(false)) return;
    for (int sig = 1; sig < NSIG; ++sig)
        if (replaced[sig]) sigaction(sig, &previous[sig], nullptr);
    std::fill(std::begin(replaced), std::end(replaced), false);
    std::set_terminate(previousTerminate);
}

void SetLeaveSequence(const std::string& bytes) {
    // Written before a handler can read it: the handlers only use the length once it is set.
    const std::size_t length = std::min(bytes.size(), sizeof saved.leave);
    std::memcpy(saved.leave, bytes.data(), length);
    saved.leaveLength = length;
}

void SetFullScreen(bool on) {
    fullScreen = on;
}

int PendingExitSignal() {
    return pendingExit.load();
}

bool HasTerminal(int fd) {
    // Only another job in the foreground says no: a terminal that is no controlling one (no job
    // control there) or that has hung up is nobody else's either.
    const int savedErrno = errno;
    const pid_t foreground = tcgetpgrp(fd);
    errno = savedErrno;
    return foreground < 0 || foreground == getpgrp();
}

void RestoreTerminal() {
    if (!installed.load() || !HasTerminal(saved.fd)) return;
    // Once only: leaving the alternate screen a second time would move the cursor back over
    // what was written since (the message of an uncaught exception, say).
    if (saved.leaveLength > 0 && fullScreen.exchange(false)) {
        ssize_t ignored = write(saved.fd, saved.leave, saved.leaveLength);
        (void)ignored;
    }
    if (saved.haveSettings) tcsetattr(saved.fd, TCSANOW, &saved.settings);
}

void Suspend() {
    if (!installed.load()) return;
    // The whole process group, as the terminal's Ctrl+Z would: a script that started the
    // program stops with it, so its shell sees the job stopped.
    kill(0, SIGTSTP);
}

bool TakeContinued() {
    return continued.exchange(false);
}

bool TakeLeftFullScreen() {
    return leftFullScreen.exchange(false);
}

void SetEmergencyHook(std::function<void()> hook) {
    emergencyHook = std::move(hook);
}

void RunEmergencyHookOnce(int sig) {
    if (hookStarted.exchange(true) || !emergencyHook) return;
    // The last resort acts only on a noted signal: a terminal that went away sent none.
    int none = 0;
    pendingExit.compare_exchange_strong(none, sig);
    // A hook held up (a data path on a disk that no longer answers) still ends in the last resort.
    alarm(kHookSeconds);
    emergencyHook();
    hookFinished = true;
}

void CancelLastResort() {
    alarm(0);
}

namespace {

bool WriteAllTo(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A new file at `path` holding `bytes`, on the disk before it is put in place.
bool WriteScratch(const std::string& path, const std::string& bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    const bool ok = WriteAllTo(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
    if (close(fd) != 0 || !ok) {
        unlink(path.c_str());
        return false;
    }
    return true;
}

// Links `scratch` to the first free RECOVnnn.RPT of `folder`; never replaces a file.
bool LinkFirstFree(const std::string& folder, const std::string& scratch) {
    char name[PATH_MAX];
    const std::size_t length = folder.size();
    if (length + 13 >= sizeof name) return false;
    std::memcpy(name, folder.data(), length);
    for (int n = 1; n <= 999; ++n) {
        char* at = name + length;
        std::memcpy(at, "RECOV", 5);
        at[5] = static_cast<char>('0' + n / 100);
        at[6] = static_cast<char>('0' + n / 10 % 10);
        at[7] = static_cast<char>('0' + n % 10);
        std::memcpy(at + 8, ".RPT", 5);  // with its NUL
        if (link(scratch.c_str(), name) == 0) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

// Makes `folder` and the folders above it that are missing (for the user's state folder).
void MakeFolders(const std::string& folder) {
    char path[PATH_MAX];
    if (folder.size() >= sizeof path) return;
    std::memcpy(path, folder.c_str(), folder.size() + 1);
    for (std::size_t i = 1; i < folder.size(); ++i) {
        if (path[i] != '/') continue;
        path[i] = '\0';
        mkdir(path, 0700);
        path[i] = '/';
    }
    mkdir(path, 0700);
}

// Whether `path` is still the file this run wrote last.
bool StillOwnFile(const LastResortCopy& copy) {
    struct stat st {};
    return lstat(copy.ownFile.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           static_cast<std::uint64_t>(st.st_dev) == copy.ownDevice &&
           static_cast<std::uint64_t>(st.st_ino) == copy.ownInode &&
           static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec ==
               copy.ownChanged;
}

// Removes a lock file that still holds exactly `text`.
void RemoveOwnLock(const std::string& path, const std::string& text) {
    if (path.empty()) return;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return;
    char buf[1024];
    std::size_t got = 0;
    for (;;) {
        const ssize_t n = read(fd, buf + got, sizeof buf - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
        if (got == sizeof buf) break;
    }
    close(fd);
    if (got == text.size() && std::memcmp(buf, text.data(), got) == 0) unlink(path.c_str());
}

}  // namespace

void PublishLastResortCopy(const LastResortCopy& copy) {
    const int next = 1 - readyIndex.load();
    ReadyCopy& ready = readyCopies[next];
    ready.copy = copy;
    const std::string pid = std::to_string(getpid());
    ready.ownScratch = copy.ownFile.empty() ? "" : copy.ownFile + "." + pid + ".last";
    for (std::size_t i = 0; i < copy.folders.size(); ++i)
        ready.folderScratch[i] =
            copy.folders[i].empty() ? "" : copy.folders[i] + ".RECOV." + pid + ".last";
    ready.keep = true;
    readyIndex.store(next);
}

void ClearLastResortCopy() {
    const int next = 1 - readyIndex.load();
    readyCopies[next].keep = false;
    readyIndex.store(next);
}

bool WriteLastResortCopy() {
    const ReadyCopy& ready = readyCopies[readyIndex.load()];
    if (!ready.keep) return false;
    const LastResortCopy& copy = ready.copy;
    bool written = false;
    // The own file only while nobody has put another in its place (it was deleted, and another
    // VEDO wrote a recovery file under that free name).
    if (!copy.ownFile.empty() && StillOwnFile(copy) && WriteScratch(ready.ownScratch, copy.bytes)) {
        written = rename(ready.ownScratch.c_str(), copy.ownFile.c_str()) == 0;
        if (!written) unlink(ready.ownScratch.c_str());
    }
    for (std::size_t i = 0; i < copy.folders.size() && !written; ++i) {
        if (copy.folders[i].empty()) continue;
        if (i + 1 == copy.folders.size() && copy.makeLastFolder) MakeFolders(copy.folders[i]);
        if (!WriteScratch(ready.folderScratch[i], copy.bytes)) continue;
        written = LinkFirstFree(copy.folders[i], ready.folderScratch[i]);
        unlink(ready.folderScratch[i].c_str());
    }
    for (const std::string& lock : copy.locks) RemoveOwnLock(lock, copy.lockText);
    return written;
}

}  // namespace vedo::terminal_signals
