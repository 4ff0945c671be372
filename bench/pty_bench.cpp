// The real binary on a pseudo-terminal of 80 x 25 (TERM=xterm-256color): the time from starting
// it to the main menu written on the terminal, and its peak resident memory through a session.
//
// The start-up pause (0.9 s on the opening screen) ends early when a key is waiting; the key is
// typed before the program starts, so the pause does not count and the time is the program's
// own work: loading, the screen images, the definitions, the default report and the first
// frames through the screen writer. The key is one the main menu refuses, so the menu stays.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "bench/bench_support.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The last row of the main menu's own text: written after everything above it.
constexpr std::string_view kMainMenuMark = "Press the highlighted letter of a command";

const fs::path& ScratchRunDirectory() {
    static const vedo::bench::ScratchRun scratch("pty-bench");
    return scratch.Dir();
}

struct Child {
    pid_t pid = -1;
    int master = -1;
    std::string seen;  // everything written to the terminal so far
};

// Starts the binary (or, for the floor of this machine, /bin/echo writing the mark) on a new
// pseudo-terminal with `typed` already waiting as its input.
Child Start(std::string_view typed, bool echoOnly = false) {
    // Made here, before the fork, so that every start uses the one directory.
    const fs::path& dir = ScratchRunDirectory();
    Child c;
    struct winsize ws {};
    ws.ws_row = 25;
    ws.ws_col = 80;
    c.pid = ::forkpty(&c.master, nullptr, nullptr, &ws);
    if (c.pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        ::setenv("TERM", "xterm-256color", 1);
        ::setenv("LANG", "C.UTF-8", 1);
        ::unsetenv("LINES");
        ::unsetenv("COLUMNS");
        ::setenv("VEDO_PRINTER", (dir / "printer.prn").c_str(), 1);
        if (echoOnly)
            ::execl("/bin/echo", "echo", std::string(kMainMenuMark).c_str(),
                    static_cast<char*>(nullptr));
        ::execl(VEDO_BINARY, VEDO_BINARY, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The pty holds the bytes until the program reads them.
    if (!typed.empty() && ::write(c.master, typed.data(), typed.size()) < 0) std::abort();
    return c;
}

// Reads what the program writes until `mark` has appeared (true) or `limit` has passed.
bool ReadUntil(Child& c, std::string_view mark, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    char buf[8192];
    while (c.seen.find(mark) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0) return false;
        struct pollfd pfd {
            c.master, POLLIN, 0
        };
        if (::poll(&pfd, 1, static_cast<int>(left.count()) + 1) <= 0) continue;
        const ssize_t n = ::read(c.master, buf, sizeof buf);
        if (n <= 0) return false;
        c.seen.append(buf, static_cast<std::size_t>(n));
    }
    return true;
}

// Reads whatever is waiting, without blocking for more than `ms`.
void Drain(Child& c, int ms) {
    char buf[8192];
    struct pollfd pfd {
        c.master, POLLIN, 0
    };
    while (::poll(&pfd, 1, ms) > 0) {
        const ssize_t n = ::read(c.master, buf, sizeof buf);
        if (n <= 0) return;
        c.seen.append(buf, static_cast<std::size_t>(n));
    }
}

long VmHwmKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Ends the child (no unsaved work matters in the scratch directory) and returns its peak
// resident memory in KB as the kernel counted it.
long Stop(Child& c) {
    ::kill(c.pid, SIGKILL);
    int status = 0;
    struct rusage ru {};
    ::wait4(c.pid, &status, 0, &ru);
    ::close(c.master);
    return ru.ru_maxrss;
}

// Types a chunk of keys at once (an escape sequence must arrive whole) and lets the program
// answer them.
void Type(Child& c, std::string_view keys) {
    if (::write(c.master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
        std::abort();
    Drain(c, 30);
}

}  // namespace

static void RealTerminalStartup(benchmark::State& state, bool echoOnly) {
    for (auto _ : state) {
        const auto start = Clock::now();
        Child c = Start("5", echoOnly);
        const bool reached = ReadUntil(c, kMainMenuMark, std::chrono::seconds(10));
        const auto took = Clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        state.PauseTiming();
        Stop(c);
        state.ResumeTiming();
        if (!reached) {
            state.SkipWithError("the main menu never appeared");
            break;
        }
    }
}

static void BM_RealTerminalStartupToMainMenu(benchmark::State& state) {
    RealTerminalStartup(state, false);
}
BENCHMARK(BM_RealTerminalStartupToMainMenu)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

// The same measure for /bin/echo writing the main menu's last line: what starting any program on
// a pseudo-terminal costs on this machine, the floor under the figure above.
static void BM_RealTerminalFloorEcho(benchmark::State& state) {
    RealTerminalStartup(state, true);
}
BENCHMARK(BM_RealTerminalFloorEcho)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// A session like an appraiser's: section A typed into, the selector through several sections,
// the help page, the print menu with both sides printed to a file, a save and a load.
static void BM_RealTerminalPeakMemory(benchmark::State& state) {
    long hwm = 0, maxrss = 0;
    for (auto _ : state) {
        Child c = Start("5");
        if (!ReadUntil(c, kMainMenuMark, std::chrono::seconds(10))) {
            Stop(c);
            state.SkipWithError("the main menu never appeared");
            return;
        }
        Type(c, "CA");
        Type(c,
             "ROBERT AND ANN MILLER\r0042.01\rPG 17 B-4\r62704\r1428 MAPLE AVENUE\rSPRINGFIELD\r");
        Type(c, "\x1b");
        Type(c,
             "CI\x1b"
             "CT\x1b"
             "CS\x1b");
        Type(c, "\x1bOP");  // F1: the help page
        Type(c, "\x1b");
        Type(c, "PBP");
        Drain(c, 200);
        Type(c, "M");
        Type(c, "Smiller\r");
        Drain(c, 100);
        Type(c, "Lmiller\r");
        Drain(c, 100);
        hwm = VmHwmKb(c.pid);
        maxrss = Stop(c);
    }
    state.counters["VmHWM_kB"] = static_cast<double>(hwm);
    state.counters["ru_maxrss_kB"] = static_cast<double>(maxrss);
}
BENCHMARK(BM_RealTerminalPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
