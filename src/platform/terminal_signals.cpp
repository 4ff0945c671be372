#include "platform/terminal_signals.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <exception>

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
std::function<void()> emergencyHook;
std::terminate_handler previousTerminate = nullptr;

constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kExitSignals[] = {SIGTERM, SIGHUP};
// How long the key loop has to notice SIGTERM or SIGHUP before the alarm ends the program
// without the hook (the program may be stuck in a write that never returns).
constexpr unsigned kLastResortSeconds = 3;

struct sigaction previousCrash[std::size(kCrashSignals)];
struct sigaction previousExit[std::size(kExitSignals)];
struct sigaction previousInterrupt, previousAlarm;

alignas(16) char alternateStack[64 * 1024];

void OnCrash(int sig) {
    RestoreTerminal();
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
    RestoreTerminal();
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
    Handle(SIGALRM, OnLastResort, 0, &previousAlarm);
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

void RunEmergencyHookOnce() {
    if (hookStarted.exchange(true) || !emergencyHook) return;
    emergencyHook();
}

void CancelLastResort() {
    alarm(0);
}

}  // namespace vedo::terminal_signals
