// Bytes the terminal backend writes per key over a scripted session of the real program, against
// a full repaint of the screen at every key and against the number of cells that changed, on a
// terminal of the page's size and on one of 100 x 30.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string_view>

#include "app/frame.h"
#include "bench/bench_support.h"
#include "terminal/terminal_backend.h"
#include "terminal/terminal_screen.h"

namespace vedo {

namespace {

namespace fs = std::filesystem;

const fs::path& ScratchRunDirectory() {
    static const bench::ScratchRun scratch("term-bench");
    return scratch.Dir();
}

using bench::FileTerminal;

// Keys from a script; every screen the program shows goes to the incremental terminal, and the
// screen at each key also to the one that repaints everything.
class MeasuredSession : public Backend {
  public:
    MeasuredSession(FileTerminal& incremental, FileTerminal& full)
        : incremental_(incremental), full_(full) {}

    void Type(std::string_view text) {
        for (char c : text) script_.push_back(Key::Char(static_cast<std::uint8_t>(c)));
    }
    void Press(Key k) { script_.push_back(k); }

    void Present(const Console& console) override { incremental_.backend->Present(console); }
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
        // The first screen is painted whole by both; from then on each key's answer counts.
        if (started_) {
            ++keys_;
            bytes_ += bytes - lastBytes_;
            fullBytes_ += fullBytes - lastFullBytes_;
            changedCells_ += ChangedCells(now, last_);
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

    long keys_ = 0, bytes_ = 0, fullBytes_ = 0, changedCells_ = 0;

  private:
    FileTerminal& incremental_;
    FileTerminal& full_;
    std::deque<Key> script_;
    bool started_ = false;
    ScreenImage last_{};
    long lastBytes_ = 0, lastFullBytes_ = 0;
};

// An appraiser's round: open section A and type into its fields, leave it, look at help, go
// through the selector to later sections, visit the print menu, and refuse the quit question.
void SessionRound(MeasuredSession& s) {
    const Key enter = Key::Char(keys::Enter), esc = Key::Char(keys::Esc);
    s.Type("C");
    s.Press(enter);
    s.Type("First National Bank");
    s.Press(enter);
    s.Type("12 Elm Street");
    s.Press(enter);
    s.Type("Springfield");
    s.Press(enter);
    s.Press(esc);
    s.Type("?");
    s.Press(esc);
    s.Press(Key::Extended(keys::F10));
    s.Press(Key::Extended(keys::F1));
    s.Press(esc);
    s.Type("Cd");
    s.Press(Key::Extended(keys::F9));
    s.Press(Key::Extended(keys::F10));
    s.Type("XP");
    s.Type("M");
    s.Type("Qn");
}

// Typing and rubbing out in section A's first field: each key changes a cell or two, the case
// where the cost of moving the cursor and changing colours weighs most.
void TypingRound(MeasuredSession& s) {
    s.Type("Westfield");
    for (int i = 0; i < 9; ++i) s.Press(Key::Char(keys::Backspace));
}

void Measure(benchmark::State& state, void (*script)(MeasuredSession&)) {
    const fs::path& dir = ScratchRunDirectory();
    long keys = 0, bytes = 0, fullBytes = 0, cells = 0;
    for (auto _ : state) {
        const int columns = static_cast<int>(state.range(0)),
                  rows = static_cast<int>(state.range(1));
        FileTerminal incremental(false, columns, rows), full(true, columns, rows);
        MeasuredSession session(incremental, full);
        script(session);
        Program p(session, dir);
        try {
            RunProgram(p);
        } catch (const ScriptExhausted&) {
        }
        keys += session.keys_;
        bytes += session.bytes_;
        fullBytes += session.fullBytes_;
        cells += session.changedCells_;
    }
    const auto perKey = [keys](long n) {
        return keys ? static_cast<double>(n) / static_cast<double>(keys) : 0.0;
    };
    state.counters["keys"] = static_cast<double>(keys) / static_cast<double>(state.iterations());
    state.counters["bytes/key"] = perKey(bytes);
    state.counters["full_redraw_bytes/key"] = perKey(fullBytes);
    state.counters["changed_cells/key"] = perKey(cells);
    state.counters["bytes/changed_cell"] =
        cells ? static_cast<double>(bytes) / static_cast<double>(cells) : 0.0;
}

}  // namespace

static void BM_TerminalBytesPerKey(benchmark::State& state) {
    Measure(state, [](MeasuredSession& s) {
        for (int i = 0; i < 20; ++i) SessionRound(s);
    });
}
BENCHMARK(BM_TerminalBytesPerKey)
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"columns", "rows"})
    ->Args({80, 25})
    ->Args({100, 30});

static void BM_TerminalBytesPerTypedKey(benchmark::State& state) {
    Measure(state, [](MeasuredSession& s) {
        s.Type("CA");
        for (int i = 0; i < 60; ++i) TypingRound(s);
    });
}
BENCHMARK(BM_TerminalBytesPerTypedKey)
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"columns", "rows"})
    ->Args({80, 25})
    ->Args({100, 30});

}  // namespace vedo
