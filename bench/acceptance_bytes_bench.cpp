// Bytes the terminal backend writes over the appraiser's acceptance session (the keys of
// tests/e2e/acceptance.sh: the whole report typed from A to Y, saved, quitting, starting again,
// loading, looking at screens, printing both sides), per key and per changed cell, against a full
// repaint at every key, against a minimal encoding of the same frames and against the shortest
// encoding (bench/shortest_encoding.h); on a terminal of the page's size and on one of 100 x 30.
//
// The minimal encoding of a frame: for each run of changed cells on a row one cursor address
// (ESC [ row ; col H), then for each cell the attribute changes (one SGR naming only the parts
// that differ from the cell written before it) and the glyph's UTF-8 bytes. Cursor placement and
// visibility are left out of it, and a blank's foreground counts as a difference; the writer's
// bytes include the cursor. The shortest encoding is the stricter yardstick.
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
#include "bench/shortest_encoding.h"
#include "console/cp437.h"
#include "printing/printer_sink.h"
#include "terminal/terminal_backend.h"
#include "terminal/terminal_screen.h"
#include "tests/support/acceptance_keys.h"

namespace vedo {

namespace {

namespace fs = std::filesystem;

using test::AcceptanceSessionKeys;
using test::RunKeys;

using bench::FileTerminal;

int Digits(int n) {
    return n >= 10 ? 2 : 1;
}

// The bytes of one SGR that turns attribute `from` into `to`, naming only what differs; an
// unknown `from` (-1) names the colours.
int SgrBytes(int from, std::uint8_t to) {
    int parts = 0, chars = 0;
    const bool known = from >= 0;
    if (!known || (from & 15) != (to & 15)) ++parts, chars += 2;              // 3N or 9N
    if (!known || ((from >> 4) & 7) != ((to >> 4) & 7)) ++parts, chars += 2;  // 4N
    if ((known && (from & 0x80) != (to & 0x80)) || (!known && (to & 0x80)))
        ++parts, chars += (to & 0x80) ? 1 : 2;   // 5 or 25
    return parts ? 3 + chars + (parts - 1) : 0;  // ESC [ ... m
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
    long shortestBytes = 0, writes = 0, frames = 0;
};

// Keys from the session; every screen the program shows goes to the incremental terminal and to
// the minimal encoding, and the screen at each key also to the terminal that repaints everything.
class MeasuredRun : public Backend {
  public:
    MeasuredRun(const RunKeys& keys, Totals& totals, int columns, int rows)
        : script_(keys.begin(), keys.end()),
          totals_(totals),
          incremental_(false, columns, rows),
          full_(true, columns, rows),
          shortest_(columns) {}

    void Present(const Console& console) override {
        const long writes = incremental_.backend->Writes(), frames = incremental_.backend->Frames();
        incremental_.backend->Present(console);
        const ScreenImage now = ComposeScreen(console);
        const long minimal = minimal_.Frame(now);
        const long shortest = shortest_.Frame(now, console.CursorVisible(), console.CursorRow() - 1,
                                              console.CursorColumn() - 1);
        if (started_) {
            totals_.minimalBytes += minimal;
            totals_.shortestBytes += shortest;
            totals_.writes += incremental_.backend->Writes() - writes;
            totals_.frames += incremental_.backend->Frames() - frames;
        }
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
    bench::ShortestEncoding shortest_;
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
            MeasuredRun run(keys, totals, static_cast<int>(state.range(0)),
                            static_cast<int>(state.range(1)));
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
    state.counters["writer/minimal"] =
        totals.minimalBytes ? double(totals.bytes) / double(totals.minimalBytes) : 0.0;
    state.counters["shortest_bytes/key"] = perKey(totals.shortestBytes);
    state.counters["writer/shortest"] =
        totals.shortestBytes ? double(totals.bytes) / double(totals.shortestBytes) : 0.0;
    state.counters["writes/frame"] =
        totals.frames ? double(totals.writes) / double(totals.frames) : 0.0;
}
BENCHMARK(BM_AcceptanceSessionTerminalBytes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->ArgNames({"columns", "rows"})
    ->Args({80, 25})
    ->Args({100, 30});

}  // namespace vedo
