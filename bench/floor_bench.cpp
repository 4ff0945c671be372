// The figures whose aims are ratios to a reference, each measured beside its reference in one
// benchmark, turn about, so that the ratio holds however the machine's speed drifts:
//
// - the start-up to the main menu on a pseudo-terminal, its peak memory (VmHWM) and its share of
//   memory (Pss) there, against the minimal curses program of bench/floor/curses_screen.c drawing
//   a full 80 x 25 screen (both started the same way, with a key waiting, until the main menu's
//   last line is on the terminal);
// - a save, from the key that starts the writing to the main menu back on the terminal, against
//   the raw save of bench/floor/raw_save.h (open, write, fsync, rename, directory fsync) of the
//   same bytes in the same folder;
//
// and, with no reference but itself, the memory of `vedo print` as the number of reports grows.
//
// Each counter named *_ratio is the median of the ratios pair by pair. vedo_code_kB is how much
// of the binary's code a start has in memory, and vedo_code_kB_beyond_startup_block how much of
// it lies outside the start-up's block: above a few blocks of 64 KB, run tools/startup-order.
#include <benchmark/benchmark.h>
#include <elf.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame.h"
#include "bench/bench_support.h"
#include "bench/floor/raw_save.h"
#include "printing/printer_sink.h"

namespace vedo {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Figures of a series of pairs: each run's figure of the program and of its reference.
struct Pairs {
    std::vector<double> program, reference;
    void Add(double a, double b) {
        program.push_back(a);
        reference.push_back(b);
    }
    double Ratio() const {
        std::vector<double> r;
        for (std::size_t i = 0; i < program.size(); ++i)
            if (reference[i] > 0) r.push_back(program[i] / reference[i]);
        return Median(r);
    }
    void Report(benchmark::State& state, const std::string& name, const char* programName,
                const char* referenceName) const {
        state.counters[std::string(programName) + "_" + name] = Median(program);
        state.counters[std::string(referenceName) + "_" + name] = Median(reference);
        state.counters[name + "_ratio"] = Ratio();
    }
};

// ---- Start-up ------------------------------------------------------------------------------

constexpr std::string_view kMainMenuMark = "Press the highlighted letter of a command";

struct Start {
    double ms = 0;
    long hwmKb = 0, pssKb = 0, minorFaults = 0;
    long codeKb = 0, codeOutsideBlockKb = 0;  // the binary's code in memory, and beyond the block
    bool reached = false;
};

// Where the block of the start-up's functions lies in the binary file (CMakeLists.txt, "The
// start-up's code together"): its file offset and size; nothing for a binary without it.
std::pair<std::uint64_t, std::uint64_t> StartupBlock(const char* binary) {
    std::ifstream in(binary, std::ios::binary);
    Elf64_Ehdr eh{};
    if (!in.read(reinterpret_cast<char*>(&eh), sizeof eh) || eh.e_shentsize != sizeof(Elf64_Shdr))
        return {0, 0};
    std::vector<Elf64_Shdr> sections(eh.e_shnum);
    in.seekg(static_cast<std::streamoff>(eh.e_shoff));
    in.read(reinterpret_cast<char*>(sections.data()),
            static_cast<std::streamsize>(sections.size() * sizeof(Elf64_Shdr)));
    if (!in || eh.e_shstrndx >= sections.size()) return {0, 0};
    std::string names(sections[eh.e_shstrndx].sh_size, '\0');
    in.seekg(static_cast<std::streamoff>(sections[eh.e_shstrndx].sh_offset));
    in.read(names.data(), static_cast<std::streamsize>(names.size()));
    for (const Elf64_Shdr& s : sections)
        if (s.sh_name < names.size() &&
            names.c_str() + s.sh_name == std::string(".text.vedo_startup"))
            return {s.sh_offset, s.sh_size};
    return {0, 0};
}

// The pages of the binary's code mapped into the process, in all and beyond the 64 KB blocks the
// start-up's functions lie in: what the start brought into memory outside the block, which a
// list of them grown old (tools/startup-order writes it anew) lets in.
void CodeInMemory(pid_t pid, const char* binary, Start& s) {
    const auto [blockOffset, blockSize] = StartupBlock(binary);
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    const std::string file = fs::canonical(binary).string();
    while (std::getline(maps, line)) {
        if (line.find(" r-xp ") == std::string::npos || line.size() < file.size() ||
            line.compare(line.size() - file.size(), file.size(), file) != 0)
            continue;
        std::uint64_t start = 0, end = 0, offset = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx %*s %lx", &start, &end, &offset) != 3) return;
        constexpr std::uint64_t kPage = 4096, kAround = 65536;
        const std::uint64_t blockStart = (start + blockOffset - offset) & ~(kAround - 1);
        const std::uint64_t blockEnd =
            (start + blockOffset - offset + blockSize + kAround - 1) & ~(kAround - 1);
        const int pm = ::open(("/proc/" + std::to_string(pid) + "/pagemap").c_str(), O_RDONLY);
        if (pm < 0) return;
        std::vector<std::uint64_t> entries((end - start) / kPage);
        const auto bytes = static_cast<ssize_t>(entries.size() * sizeof(std::uint64_t));
        if (::pread(pm, entries.data(), static_cast<std::size_t>(bytes),
                    static_cast<off_t>(start / kPage * sizeof(std::uint64_t))) == bytes)
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (!(entries[i] >> 63)) continue;  // not present
                const std::uint64_t at = start + i * kPage;
                s.codeKb += 4;
                if (blockSize == 0 || at < blockStart || at >= blockEnd) s.codeOutsideBlockKb += 4;
            }
        ::close(pm);
        return;
    }
}

long ProcField(pid_t pid, const char* file, std::string_view field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::strtol(line.c_str() + field.size(), nullptr, 10);
    return -1;
}

// Starts `program` in `dir` on a pseudo-terminal of 80 x 25 with a key already typed, waits for
// the main menu's last line, takes its memory figures there and ends it.
Start StartOnPty(const char* program, const fs::path& dir) {
    Start s;
    struct winsize ws {};
    ws.ws_row = 25;
    ws.ws_col = 80;
    int master = -1;
    const auto begin = Clock::now();
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0) return s;
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        ::setenv("TERM", "xterm-256color", 1);
        ::setenv("LANG", "C.UTF-8", 1);
        ::unsetenv("LINES");
        ::unsetenv("COLUMNS");
        ::setenv("VEDO_PRINTER", (dir / "printer.prn").c_str(), 1);
        ::execl(program, program, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The key ends the opening screen's pause; the main menu refuses it and stays.
    if (::write(master, "5", 1) != 1) std::abort();
    std::string seen;
    char buf[8192];
    const auto limit = begin + std::chrono::seconds(10);
    while (seen.find(kMainMenuMark) == std::string::npos && Clock::now() < limit) {
        struct pollfd p {
            master, POLLIN, 0
        };
        if (::poll(&p, 1, 100) <= 0) continue;
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, static_cast<std::size_t>(n));
    }
    s.ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    s.reached = seen.find(kMainMenuMark) != std::string::npos;
    s.hwmKb = ProcField(pid, "status", "VmHWM:");
    s.pssKb = ProcField(pid, "smaps_rollup", "Pss:");
    CodeInMemory(pid, program, s);
    ::kill(pid, SIGKILL);
    int status = 0;
    struct rusage ru {};
    ::wait4(pid, &status, 0, &ru);
    ::close(master);
    s.minorFaults = ru.ru_minflt;
    return s;
}

const fs::path& StartDirectory() {
    static const bench::ScratchRun scratch("floor-start");
    return scratch.Dir();
}

}  // namespace

// 21 pairs, the order in each pair turned about every time.
static void BM_StartupAgainstCurses(benchmark::State& state) {
    constexpr int kPairs = 21;
    Pairs ms, hwm, pss, faults;
    std::vector<double> code, outside;
    for (auto _ : state) {
        for (int i = 0; i < kPairs; ++i) {
            Start v, c;
            if (i % 2 == 0) {
                v = StartOnPty(VEDO_BINARY, StartDirectory());
                c = StartOnPty(VEDO_CURSES_REFERENCE, StartDirectory());
            } else {
                c = StartOnPty(VEDO_CURSES_REFERENCE, StartDirectory());
                v = StartOnPty(VEDO_BINARY, StartDirectory());
            }
            if (!v.reached || !c.reached) {
                state.SkipWithError("the main menu's last line never appeared");
                return;
            }
            ms.Add(v.ms, c.ms);
            hwm.Add(static_cast<double>(v.hwmKb), static_cast<double>(c.hwmKb));
            pss.Add(static_cast<double>(v.pssKb), static_cast<double>(c.pssKb));
            faults.Add(static_cast<double>(v.minorFaults), static_cast<double>(c.minorFaults));
            code.push_back(static_cast<double>(v.codeKb));
            outside.push_back(static_cast<double>(v.codeOutsideBlockKb));
        }
    }
    ms.Report(state, "ms", "vedo", "curses");
    hwm.Report(state, "VmHWM_kB", "vedo", "curses");
    pss.Report(state, "Pss_kB", "vedo", "curses");
    faults.Report(state, "minflt", "vedo", "curses");
    state.counters["vedo_code_kB"] = Median(code);
    state.counters["vedo_code_kB_beyond_startup_block"] = Median(outside);
}
BENCHMARK(BM_StartupAgainstCurses)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- Save ----------------------------------------------------------------------------------

namespace {

// Drives the program through saves, each frame through the terminal writer into a file; times
// each save from the key that starts the writing until the program waits at the main menu
// again, and right after each one the raw save of the bytes it wrote.
class SaveMeter : public Backend {
  public:
    // `newName`: each save under a name of its own, timed from the Enter after it; else over
    // the loaded report, timed from the Y that answers the overwrite question.
    SaveMeter(const fs::path& dir, bool newName, int saves)
        : dir_(dir), terminal_(false), newName_(newName) {
        for (char c : std::string("5Lfloor\r")) Push(c);
        for (int i = 0; i < saves; ++i) {
            Push('S');
            if (newName) {
                char name[16];
                std::snprintf(name, sizeof name, "NEW%04d", i);
                for (const char* c = name; *c; ++c) Push(*c);
                Push('\r', true);
            } else {
                Push('\r');
                Push('Y', true);
            }
        }
    }

    void Present(const Console& console) override { terminal_.backend->Present(console); }
    std::optional<Key> PeekKey(const Console& console) override {
        Present(console);
        if (script_.empty()) return std::nullopt;
        return script_.front().key;
    }
    Key ReadKey(const Console& console) override {
        Present(console);
        if (timing_) {
            timing_ = false;
            pairs.program.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - from_).count());
            RawSaveOfTheSameBytes();
        }
        if (script_.empty()) throw ScriptExhausted();
        const Step step = script_.front();
        script_.pop_front();
        if (step.timed) {
            timing_ = true;
            from_ = Clock::now();
        }
        return step.key;
    }
    void Tone(int, int) override {}
    void Beep() override {}
    void Idle(const Console& console, int) override { Present(console); }
    void RunShell() override {}

    Pairs pairs;
    bool failed = false;

  private:
    struct Step {
        Key key;
        bool timed;
    };
    void Push(char c, bool timed = false) {
        script_.push_back({Key::Char(static_cast<std::uint8_t>(c)), timed});
    }
    void RawSaveOfTheSameBytes() {
        const std::string name = newName_ ? LatestNewName() : "FLOOR.RPT";
        std::ifstream in(dir_ / name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        if (bytes.empty()) failed = true;
        const auto begin = Clock::now();
        if (!bench::RawSave(dir_.string(), "RAW.RPT", bytes)) failed = true;
        pairs.reference.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    }
    std::string LatestNewName() const {
        char name[16];
        std::snprintf(name, sizeof name, "NEW%04zu.RPT", pairs.program.size() - 1);
        return name;
    }

    fs::path dir_;
    bench::FileTerminal terminal_;
    bool newName_;
    std::deque<Step> script_;
    bool timing_ = false;
    Clock::time_point from_;
};

}  // namespace

static void BM_SaveAgainstRawSave(benchmark::State& state) {
    const bool newName = state.range(0) == 1;
    constexpr int kSaves = 31;
    Pairs pairs;
    for (auto _ : state) {
        state.PauseTiming();
        bench::ScratchRun run("floor-save");
        fs::copy_file(fs::path(VEDO_SOURCE_DIR) / "tests/e2e/golden/acceptance.RPT",
                      run.Dir() / "FLOOR.RPT");
        state.ResumeTiming();
        SaveMeter meter(run.Dir(), newName, kSaves);
        Program p(meter, run.Dir());
        p.printerSink = std::make_unique<MemorySink>();
        try {
            RunProgram(p);
        } catch (const ScriptExhausted&) {
        }
        if (meter.failed || meter.pairs.program.size() != kSaves) {
            state.SkipWithError("a save did not happen as scripted");
            return;
        }
        pairs = meter.pairs;
    }
    pairs.Report(state, "ms", "vedo", "raw");
}
BENCHMARK(BM_SaveAgainstRawSave)
    ->ArgName("new_name")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// ---- vedo print of many reports --------------------------------------------------------------

namespace {

// The binary whose print is measured: this build's, or another's named by VEDO_BENCH_BINARY (an
// earlier build, measured in the same run).
const char* PrintBinary() {
    const char* other = std::getenv("VEDO_BENCH_BINARY");
    return other && *other ? other : VEDO_BINARY;
}

enum class Names { OnTheCommandLine, FromAFile };

// The peak memory (VmHWM) of the real binary printing `count` copies of a full report, read from
// the process itself while it runs (the PDF helper's own memory is not in it).
long PrintPeakKb(const fs::path& dir, int count, bool pdf, Names names) {
    std::vector<std::string> args{PrintBinary(), "print"};
    if (names == Names::FromAFile) {
        std::ofstream list(dir / "names.txt", std::ios::trunc);
        for (int i = 0; i < count; ++i) list << 'R' << 10000 + i << ".RPT\n";
        args.insert(args.end(), {"--names-from", "names.txt"});
    } else {
        for (int i = 0; i < count; ++i) args.push_back("R" + std::to_string(10000 + i) + ".RPT");
    }
    args.insert(args.end(), {"--to", pdf ? "pdf:pdfs/" : "printed.txt"});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    fs::remove(dir / "printed.txt");
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    long hwm = 0;
    for (;;) {
        // VmHWM only grows: the last reading before the end is the peak but for its last moments.
        hwm = std::max(hwm, ProcField(pid, "status", "VmHWM:"));
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) break;
        ::usleep(2000);
    }
    return hwm;
}

}  // namespace

// 10, 1,000 and 10,000 reports to a text file, their names on the command line or (names:1) read
// from a file; into one PDF each (pdf:1) 10, 1,000 and 3,000, for the helper takes 10 ms a report.
// The growth per report between the last two is what a longer run would add.
static void BM_PrintCommandMemory(benchmark::State& state) {
    const bool pdf = state.range(0) == 1;
    const Names names = state.range(1) == 1 ? Names::FromAFile : Names::OnTheCommandLine;
    const int counts[] = {10, 1000, pdf ? 3000 : 10000};
    bench::ScratchRun run("floor-print");
    const fs::path report = fs::path(VEDO_SOURCE_DIR) / "tests/e2e/golden/acceptance.RPT";
    for (int i = 0; i < counts[2]; ++i)
        fs::copy_file(report, run.Dir() / ("R" + std::to_string(10000 + i) + ".RPT"));
    fs::create_directory(run.Dir() / "pdfs");
    long peak[3] = {0, 0, 0};
    for (auto _ : state)
        for (int i = 0; i < 3; ++i) peak[i] = PrintPeakKb(run.Dir(), counts[i], pdf, names);
    for (int i = 0; i < 3; ++i)
        state.counters["VmHWM_kB_" + std::to_string(counts[i])] = static_cast<double>(peak[i]);
    state.counters["kB_per_report"] =
        static_cast<double>(peak[2] - peak[1]) / (counts[2] - counts[1]);
}
BENCHMARK(BM_PrintCommandMemory)
    ->ArgNames({"pdf", "names"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace vedo
