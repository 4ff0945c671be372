// Bytes the terminal backend writes over the appraiser's acceptance session (the keys of
// tests/e2e/acceptance.sh: the whole report typed from A to Y, saved, quitting, starting again,
// loading, looking at screens, printing both sides), per key and per changed cell, against a full
// repaint at every key and against a minimal encoding of the same frames.
//
// The minimal encoding of a frame: for each run of changed cells on a row one cursor address
// (ESC [ row ; col H), then for each cell the attribute changes (one SGR naming only the parts
// that differ from the cell written before it) and the glyph's UTF-8 bytes. Cursor placement and
// visibility are left out of it; curses' bytes include them.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame.h"
#include "bench/bench_support.h"
#include "platform/cp437.h"
#include "platform/printer_sink.h"
#include "platform/terminal_backend.h"
#include "platform/terminal_screen.h"

namespace vedo {

namespace {

namespace fs = std::filesystem;

// The keys of one run of the program in the acceptance session.
using RunKeys = std::vector<Key>;

std::optional<Key> KeyOfTmuxName(const std::string& name) {
    if (name.size() == 1) return Key::Char(static_cast<std::uint8_t>(name[0]));
    static const struct {
        const char* name;
        Key key;
    } named[] = {{"Enter", Key::Char(keys::Enter)},     {"Escape", Key::Char(keys::Esc)},
                 {"BSpace", Key::Char(keys::Backspace)}, {"Tab", Key::Char(keys::Tab)},
                 {"End", Key::Extended(keys::End)},      {"Home", Key::Extended(keys::Home)},
                 {"Up", Key::Extended(keys::Up)},        {"Down", Key::Extended(keys::Down)},
                 {"Left", Key::Extended(keys::Left)},    {"Right", Key::Extended(keys::Right)},
                 {"PPage", Key::Extended(keys::PgUp)},   {"NPage", Key::Extended(keys::PgDn)},
                 {"F1", Key::Extended(keys::F1)},        {"F2", Key::Extended(keys::F2)},
                 {"F5", Key::Extended(keys::F5)},        {"F8", Key::Extended(keys::F8)},
                 {"F9", Key::Extended(keys::F9)},        {"F10", Key::Extended(keys::F10)}};
    for (const auto& n : named)
        if (name == n.name) return n.key;
    return std::nullopt;
}

// The acceptance script run by bash with its tmux steps replaced by stand-ins that write the keys
// it sends, one to a line, so the benchmark replays the very session the test drives. Starting
// the program (typing the command line) begins a run; waiting for its exit ends it.
std::vector<RunKeys> AcceptanceSessionKeys() {
    const fs::path script = fs::path(VEDO_SOURCE_DIR) / "tests/e2e/acceptance.sh";
    std::ifstream in(script);
    std::stringstream body;
    body << R"(e2e_init() { :; }; e2e_fail() { :; }; e2e_log() { :; }; e2e_tmux() { :; }
e2e_wait_for() { :; }; e2e_wait_gone() { :; }; e2e_wait_any() { :; }; e2e_row() { :; }
e2e_expect_at() { :; }; e2e_expect_style() { :; }; e2e_pass() { :; }; sleep() { :; }
e2e_wait_exit() { echo 'X' >&3; }
e2e_keys() { local k; for k in "$@"; do printf 'K%s\n' "$k" >&3; done; }
e2e_type() { printf 'T%s\n' "$1" >&3; }
)";
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("source ", 0) != 0) body << line << '\n';
    const fs::path shim = fs::temp_directory_path() / ("vedo-acceptance-keys-" + std::to_string(::getpid()) + ".sh");
    std::ofstream(shim) << body.str();
    const std::string command = "bash '" + shim.string() + "' 3>&1 1>/dev/null 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    std::vector<RunKeys> runs;
    bool skipEnter = false;
    char buf[4096];
    while (pipe && std::fgets(buf, sizeof buf, pipe)) {
        std::string item(buf);
        if (!item.empty() && item.back() == '\n') item.pop_back();
        if (item.empty()) continue;
        const char kind = item[0];
        const std::string text = item.substr(1);
        if (kind == 'T' && text.rfind("clear; cd ", 0) == 0) {
            runs.emplace_back();  // the command line that starts the program
            skipEnter = true;
        } else if (kind == 'T' && !runs.empty()) {
            for (char c : text) runs.back().push_back(Key::Char(static_cast<std::uint8_t>(c)));
        } else if (kind == 'K' && !runs.empty()) {
            if (skipEnter && text == "Enter") {
                skipEnter = false;
                continue;
            }
            const std::optional<Key> k = KeyOfTmuxName(text);
            if (!k) {
                std::fprintf(stderr, "acceptance session: no key for tmux name %s\n", text.c_str());
                std::abort();
            }
            runs.back().push_back(*k);
        }
    }
    if (pipe) ::pclose(pipe);
    fs::remove(shim);
    return runs;
}

using bench::FileTerminal;

int Digits(int n) { return n >= 10 ? 2 : 1; }

// The bytes of one SGR that turns attribute `from` into `to`, naming only what differs; an
// unknown `from` (-1) names the colours.
int SgrBytes(int from, std::uint8_t to) {
    int parts = 0, chars = 0;
    const bool known = from >= 0;
    if (!known || (from & 15) != (to & 15)) ++parts, chars += 2;                 // 3N or 9N
    if (!known || ((from >> 4) & 7) != ((to >> 4) & 7)) ++parts, chars += 2;     // 4N
    if ((known && (from & 0x80) != (to & 0x80)) || (!known && (to & 0x80)))
        ++parts, chars += (to & 0x80) ? 1 : 2;                                   // 5 or 25
    return parts ? 3 + chars + (parts - 1) : 0;                                  // ESC [ ... m
}

class MinimalEncoding {
  public:
    // The bytes of the frame that turns the last image into `now`.
    long Frame(const ScreenImage& now) {
        long bytes = 0;
        for (int r = 0; r < Console::kRows; ++r) {
            bool inRun = false;
            for (int c = 0; c < Console::kColumns; ++c) {
                const std::size_t i = static_cast<std::size_t>(r * Console::kColumns + c);
                if (!first_ && now[i] == last_[i]) {
                    inRun = false;
                    continue;
                }
                if (!inRun) bytes += 4 + Digits(r + 1) + Digits(c + 1);  // ESC [ r ; c H
                inRun = true;
                bytes += SgrBytes(attr_, now[i].attr);
                attr_ = now[i].attr;
                bytes += static_cast<long>(Utf8(Cp437ToUnicode(now[i].ch)).size());
            }
        }
        first_ = false;
        last_ = now;
        return bytes;
    }

  private:
    bool first_ = true;
    ScreenImage last_{};
    int attr_ = -1;
};

struct Totals {
    long keys = 0, bytes = 0, fullBytes = 0, changedCells = 0, minimalBytes = 0;
};

// Keys from the session; every screen the program shows goes to the incremental terminal and to
// the minimal encoding, and the screen at each key also to the terminal that repaints everything.
class MeasuredRun : public Backend {
  public:
    MeasuredRun(const RunKeys& keys, Totals& totals)
        : script_(keys.begin(), keys.end()), totals_(totals), incremental_(false), full_(true) {}

    void Present(const Console& console) override {
        incremental_.backend->Present(console);
        const long minimal = minimal_.Frame(ComposeScreen(console));
        if (started_) totals_.minimalBytes += minimal;
    }
    std::optional<Key> PeekKey(const Console& console) override {
        Present(console);
        if (script_.empty()) return std::nullopt;
        return script_.front();
    }
    Key ReadKey(const Console& console) override {
        Present(console);
        full_.backend->Present(console);
        const ScreenImage now = ComposeScreen(console);
        const long bytes = incremental_.Bytes(), fullBytes = full_.Bytes();
        // The first screen is painted whole by all three; from then on each key's answer counts.
        if (started_) {
            ++totals_.keys;
            totals_.bytes += bytes - lastBytes_;
            totals_.fullBytes += fullBytes - lastFullBytes_;
            totals_.changedCells += ChangedCells(now, last_);
        }
        started_ = true;
        last_ = now;
        lastBytes_ = bytes;
        lastFullBytes_ = fullBytes;
        if (script_.empty()) throw ScriptExhausted();
        const Key k = script_.front();
        script_.pop_front();
        return k;
    }
    void Tone(int, int) override {}
    void Beep() override {}
    void Idle(const Console& console, int) override { Present(console); }
    void RunShell() override {}

    std::size_t KeysLeft() const { return script_.size(); }

  private:
    std::deque<Key> script_;
    Totals& totals_;
    FileTerminal incremental_, full_;
    MinimalEncoding minimal_;
    bool started_ = false;
    ScreenImage last_{};
    long lastBytes_ = 0, lastFullBytes_ = 0;
};

// The working directory of the session, filled afresh for every run.
bench::ScratchRun& WorkingDirectory() {
    static bench::ScratchRun scratch("acceptance-bench");
    return scratch;
}

const fs::path& FreshWorkingDirectory() {
    WorkingDirectory().Refill();
    return WorkingDirectory().Dir();
}

}  // namespace

static void BM_AcceptanceSessionTerminalBytes(benchmark::State& state) {
    static const std::vector<RunKeys> runs = AcceptanceSessionKeys();
    if (runs.size() != 2) {
        state.SkipWithError("the acceptance session did not give two runs of the program");
        return;
    }
    Totals totals;
    std::size_t left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path dir = FreshWorkingDirectory();
        totals = Totals{};
        state.ResumeTiming();
        left = 0;
        for (const RunKeys& keys : runs) {
            MeasuredRun run(keys, totals);
            Program p(run, dir);
            p.printerSink = std::make_unique<MemorySink>();
            try {
                RunProgram(p);
            } catch (const ScriptExhausted&) {
            }
            left += run.KeysLeft();
        }
        state.PauseTiming();
        std::error_code ec;
        fs::remove_all(dir, ec);
        state.ResumeTiming();
    }
    // Every key of the session must have been read: otherwise the replay went astray.
    if (left != 0) state.SkipWithError("the replayed session did not take every key");
    const auto perKey = [&](long n) { return totals.keys ? double(n) / double(totals.keys) : 0.0; };
    const auto perCell = [&](long n) {
        return totals.changedCells ? double(n) / double(totals.changedCells) : 0.0;
    };
    state.counters["keys"] = double(totals.keys);
    state.counters["bytes/key"] = perKey(totals.bytes);
    state.counters["full_redraw_bytes/key"] = perKey(totals.fullBytes);
    state.counters["changed_cells/key"] = perKey(totals.changedCells);
    state.counters["bytes/changed_cell"] = perCell(totals.bytes);
    state.counters["minimal_bytes/changed_cell"] = perCell(totals.minimalBytes);
    state.counters["curses/minimal"] =
        totals.minimalBytes ? double(totals.bytes) / double(totals.minimalBytes) : 0.0;
}
BENCHMARK(BM_AcceptanceSessionTerminalBytes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace vedo
