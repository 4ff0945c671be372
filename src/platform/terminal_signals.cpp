#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>

#include "platform/child_processes.h"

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
std::atomic<bool> hookStarted{false};
std::atomic<bool> leaveWritten{false};
std::atomic<bool> hookFinished{false};
std::function<void()> emergencyHook;
std::terminate_handler previousTerminate = nullptr;

constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kExitSignals[] = {SIGTERM, SIGHUP};
// How long the key loop has to notice SIGTERM or SIGHUP before the alarm writes the copy made
// ready for it and ends the program (it may be stuck in a write that never returns), and how
// long the hook has once it runs.
constexpr unsigned kLastResortSeconds = 3;
constexpr unsigned kHookSeconds = 10;

// Two copies: the handler reads the one published last, while the next is made in the other.
// The program has one thread, so a handler never runs while a copy is being published.
struct ReadyCopy {
    bool keep = false;
    LastResortCopy copy;
    std::string ownScratch;
    std::array<std::string, 2> folderScratch;
};
ReadyCopy readyCopies[2];
std::atomic<int> readyIndex{0};

struct sigaction previousCrash[std::size(kCrashSignals)];
struct sigaction previousExit[std::size(kExitSignals)];
struct sigaction previousInterrupt, previousAlarm;

alignas(16) char alternateStack[64 * 1024];

void OnCrash(int sig) {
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

void OnLastResort(int) {
    const int sig = pendingExit.load();
    if (sig == 0) return;
    if (!hookFinished.load()) WriteLastResortCopy();
    RestoreTerminal();
    vedo::EndChildrenAndUnfinishedFiles();
    _exit(128 + sig);
}

void OnTerminate() {
    RestoreTerminal();
    if (previousTerminate) previousTerminate();
    std::abort();
}

void Handle(int sig, void (*handler)(int), int flags, struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(sig, &action, previous);
}

}  // namespace

void Install(int ttyFd) {
    saved.fd = ttyFd;
    saved.haveSettings = tcgetattr(ttyFd, &saved.settings) == 0;
    saved.leaveLength = 0;
    leaveWritten = false;

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);  // so a stack overflow can still restore the terminal

    for (std::size_t i = 0; i < std::size(kCrashSignals); ++i)
        Handle(kCrashSignals[i], OnCrash, SA_RESETHAND | SA_NODEFER | SA_ONSTACK,
               &previousCrash[i]);
    // No SA_RESTART: a wait for input must wake up and let the key loop act on the signal.
    for (std::size_t i = 0; i < std::size(kExitSignals); ++i)
        Handle(kExitSignals[i], OnExitSignal, 0, &previousExit[i]);
    // The last resort must not be interrupted by a second SIGTERM or SIGHUP halfway through.
    {
        struct sigaction action {};
        action.sa_handler = OnLastResort;
        sigemptyset(&action.sa_mask);
        for (int sig : kExitSignals) sigaddset(&action.sa_mask, sig);
        sigaction(SIGALRM, &action, &previousAlarm);
    }
    Handle(SIGINT, SIG_IGN, 0, &previousInterrupt);
    previousTerminate = std::set_terminate(OnTerminate);
    installed = true;
}

void Uninstall() {
    if (!installed.exchange(false)) return;
    for (std::size_t i = 0; i < std::size(kCrashSignals); ++i)
        sigaction(kCrashSignals[i], &previousCrash[i], nullptr);
    for (std::size_t i = 0; i < std::size(kExitSignals); ++i)
        sigaction(kExitSignals[i], &previousExit[i], nullptr);
    sigaction(SIGALRM, &previousAlarm, nullptr);
    sigaction(SIGINT, &previousInterrupt, nullptr);
    std::set_terminate(previousTerminate);
}

void SetLeaveSequence(const std::string& bytes) {
    // Written before a handler can read it: the handlers only use the length once it is set.
    const std::size_t length = std::min(bytes.size(), sizeof saved.leave);
    std::memcpy(saved.leave, bytes.data(), length);
    saved.leaveLength = length;
}

int PendingExitSignal() {
    return pendingExit.load();
}

void RestoreTerminal() {
    if (!installed.load()) return;
    // Once only: leaving the alternate screen a second time would move the cursor back over
    // what was written since (the message of an uncaught exception, say).
    if (saved.leaveLength > 0 && !leaveWritten.exchange(true)) {
        ssize_t ignored = write(saved.fd, saved.leave, saved.leaveLength);
        (void)ignored;
    }
    if (saved.haveSettings) tcsetattr(saved.fd, TCSANOW, &saved.settings);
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
    if (!copy.ownFile.empty() && WriteScratch(ready.ownScratch, copy.bytes)) {
        written = rename(ready.ownScratch.c_str(), copy.ownFile.c_str()) == 0;
        if (!written) unlink(ready.ownScratch.c_str());
    }
    for (std::size_t i = 0; i < copy.folders.size() && !written; ++i) {
        if (copy.folders[i].empty() || !WriteScratch(ready.folderScratch[i], copy.bytes)) continue;
        written = LinkFirstFree(copy.folders[i], ready.folderScratch[i]);
        unlink(ready.folderScratch[i].c_str());
    }
    for (const std::string& lock : copy.locks) RemoveOwnLock(lock, copy.lockText);
    return written;
}

}  // namespace vedo::terminal_signals
