#include "cli/batch_stop.h"

#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <iterator>

#include "processes/child_processes.h"

namespace vedo::batch_stop {

namespace {

// Those that end a process by default and can be caught; SIGPIPE stays as it is (a reader of the
// output that went away ends the command, as for any filter).
constexpr int kStopSignals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM, SIGUSR1,
                                SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU};
// How long print has to end by itself once told before its handler ends it.
constexpr unsigned kGraceSeconds = 3;

std::atomic<int> requested{0};
std::atomic<bool> endsByItself{false};

// The line to write, in two halves around the signal's name; two copies, so that the handler
// always reads a whole one (the program has one thread: it cannot run while one is made).
struct Line {
    char head[1024];
    char tail[3072];
};
Line lines[2];
std::atomic<int> current{0};
std::atomic<bool> said{false};

void Copy(char* to, std::size_t size, const std::string& from) {
    const std::size_t n = from.size() < size - 1 ? from.size() : size - 1;
    memcpy(to, from.data(), n);
    to[n] = '\0';
}

void Put(const char* text) {
    std::size_t left = strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

const char* NameOf(int sig) {
    switch (sig) {
        case SIGHUP:
            return "SIGHUP";
        case SIGINT:
            return "SIGINT";
        case SIGQUIT:
            return "SIGQUIT";
        case SIGTERM:
            return "SIGTERM";
        case SIGUSR1:
            return "SIGUSR1";
        case SIGUSR2:
            return "SIGUSR2";
        case SIGVTALRM:
            return "SIGVTALRM";
        case SIGPROF:
            return "SIGPROF";
        case SIGXCPU:
            return "SIGXCPU";
        default:
            return nullptr;
    }
}

[[noreturn]] void EndNow(int sig) {
    EndChildrenAndUnfinishedFiles();
    if (said.load()) {
        const Line& line = lines[current.load()];
        Put(line.head);
        const char* name = NameOf(sig);
        Put(name ? name : "a signal");
        Put(line.tail);
        Put("\n");
    }
    ::_exit(128 + sig);
}

void OnStop(int sig) {
    int none = 0;
    const bool first = requested.compare_exchange_strong(none, sig);
    // A second one is not waited on.
    if (!endsByItself.load() || !first) EndNow(requested.load());
    // The children end now, so that no wait on them holds the command up.
    EndChildrenAndUnfinishedFiles();
    ::alarm(kGraceSeconds);
}

void OnGraceOver(int) {
    const int sig = requested.load();
    if (sig != 0) EndNow(sig);
}

}  // namespace

void Install() {
    struct sigaction action {};
    action.sa_handler = OnStop;
    sigemptyset(&action.sa_mask);
    for (int sig : kStopSignals) sigaddset(&action.sa_mask, sig);
    sigaddset(&action.sa_mask, SIGALRM);
    // No SA_RESTART: a read or a wait that the signal interrupts comes back at once.
    action.sa_flags = 0;
    for (int sig : kStopSignals) sigaction(sig, &action, nullptr);
    struct sigaction grace = action;
    grace.sa_handler = OnGraceOver;
    sigaction(SIGALRM, &grace, nullptr);
    signal(SIGXFSZ, SIG_IGN);
}

int Requested() {
    return requested.load();
}

void SayOnStop(const std::string& head, const std::string& tail) {
    const int next = 1 - current.load();
    Copy(lines[next].head, sizeof lines[next].head, head);
    Copy(lines[next].tail, sizeof lines[next].tail, tail);
    current.store(next);
    said.store(true);
}

void EndByItself(bool itself) {
    endsByItself.store(itself);
}

std::string SignalName(int sig) {
    const char* name = NameOf(sig);
    return name ? name : "signal " + std::to_string(sig);
}

namespace {
sigset_t HeldSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kStopSignals) sigaddset(&set, sig);
    return set;
}
thread_local sigset_t heldBefore;
thread_local int heldDepth = 0;
}  // namespace

Held::Held() {
    if (heldDepth++ > 0) return;
    const sigset_t set = HeldSet();
    pthread_sigmask(SIG_BLOCK, &set, &heldBefore);
}

Held::~Held() {
    if (--heldDepth > 0) return;
    pthread_sigmask(SIG_SETMASK, &heldBefore, nullptr);
}

}  // namespace vedo::batch_stop
