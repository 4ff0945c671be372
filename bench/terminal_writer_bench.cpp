// The screen writer against the shortest encoding (bench/shortest_encoding.h) on the real
// program's frames: typing into a field, and a section change, with the write calls per frame
// and the time a 9600-baud line takes for them, on a terminal of the page's size and on one of
// 100 x 30.
#include <benchmark/benchmark.h>

#include <deque>
#include <string_view>

#include "app/frame.h"
#include "bench/bench_support.h"
#include "bench/shortest_encoding.h"
#include "printing/printer_sink.h"
#include "terminal/terminal_backend.h"
#include "terminal/terminal_screen.h"

namespace vedo {

namespace {

namespace fs = std::filesystem;

const fs::path& ScratchRunDirectory() {
    static const bench::ScratchRun scratch("writer-bench");
    return scratch.Dir();
}

// Keys from a script; every frame goes to the terminal (into a file) and to the shortest
// encoding, and from the key numbered `measureFrom` on both are counted.
class FrameMeter : public Backend {
  public:
    // A terminal of `columns` x `rows`.
    FrameMeter(int columns, int rows) : terminal_(false, columns, rows), shortest_(columns) {}

    void Type(std::string_view text) {
        for (char c : text) script_.push_back(Key::Char(static_cast<std::uint8_t>(c)));
    }
    void Press(Key k) { script_.push_back(k); }
    void MeasureFromHere() { measureFrom_ = script_.size(); }

    void Present(const Console& console) override {
        const long before = terminal_.Bytes();
        const long writesBefore = terminal_.backend->Writes();
        const long framesBefore = terminal_.backend->Frames();
        terminal_.backend->Present(console);
        const long shortest = shortest_.Frame(ComposeScreen(console), console.CursorVisible(),
                                              console.CursorRow() - 1, console.CursorColumn() - 1);
        if (!measuring_) return;
        bytes += terminal_.Bytes() - before;
        writes += terminal_.backend->Writes() - writesBefore;
        frames += terminal_.backend->Frames() - framesBefore;
        shortestBytes += shortest;
    }
    std::optional<Key> PeekKey(const Console& console) override {
        Present(console);
        if (script_.empty()) return std::nullopt;
        return script_.front();
    }
    Key ReadKey(const Console& console) override {
        Present(console);
        if (read_ == measureFrom_) measuring_ = true;
        if (script_.empty()) throw ScriptExhausted();
        const Key k = script_.front();
        script_.pop_front();
        ++read_;
        if (measuring_) ++keys;
        return k;
    }
    void Tone(int, int) override {}
    void Beep() override {}
    void Idle(const Console& console, int) override { Present(console); }
    void RunShell() override {}

    long keys = 0, bytes = 0, shortestBytes = 0, writes = 0, frames = 0;

  private:
    bench::FileTerminal terminal_;
    bench::ShortestEncoding shortest_;
    std::deque<Key> script_;
    std::size_t read_ = 0, measureFrom_ = 0;
    bool measuring_ = false;
};

void Run(FrameMeter& meter) {
    Program p(meter, ScratchRunDirectory());
    p.printerSink = std::make_unique<MemorySink>();
    try {
        RunProgram(p);
    } catch (const ScriptExhausted&) {
    }
}

// The time a line of `baud` (ten bits a byte) takes for `bytes`, in milliseconds.
double LineMs(double bytes, double baud) {
    return bytes * 10.0 / baud * 1000.0;
}

void Counters(benchmark::State& state, long keys, long bytes, long shortest, long writes,
              long frames) {
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    state.counters["keys"] = static_cast<double>(keys);
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["shortest_bytes"] = static_cast<double>(shortest);
    state.counters["writer/shortest"] = ratio(bytes, shortest);
    state.counters["writes/frame"] = ratio(writes, frames);
    state.counters["ms_at_9600_baud"] = LineMs(bytes, 9600);
    state.counters["shortest_ms_at_9600_baud"] = LineMs(shortest, 9600);
}

}  // namespace

// Section A's first field typed into and rubbed out again: each key changes one cell. Every key
// writes one glyph (a blank for Backspace), so what goes beyond it is moves and colours.
static void BM_WriterTypingIntoAField(benchmark::State& state) {
    long keys = 0, bytes = 0, shortest = 0, writes = 0, frames = 0;
    for (auto _ : state) {
        FrameMeter meter(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        meter.Type("CA");
        meter.MeasureFromHere();
        for (int i = 0; i < 20; ++i) {
            meter.Type("Westfield");
            for (int k = 0; k < 9; ++k) meter.Press(Key::Char(keys::Backspace));
        }
        Run(meter);
        keys = meter.keys, bytes = meter.bytes, shortest = meter.shortestBytes;
        writes = meter.writes, frames = meter.frames;
    }
    Counters(state, keys, bytes, shortest, writes, frames);
    state.counters["bytes/key"] = keys ? double(bytes) / double(keys) : 0.0;
    state.counters["beyond_glyph/key"] = keys ? double(bytes - keys) / double(keys) : 0.0;
}
BENCHMARK(BM_WriterTypingIntoAField)
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"columns", "rows"})
    ->Args({80, 25})
    ->Args({100, 30});

// A number typed into a numeric entry (section S's first dwelling area, after its "? "): each
// digit changes its own cell and moves the cursor on to the next blank, so what goes beyond
// the glyph is the digit's colour and what the cursor's new cell needs.
static void BM_WriterTypingIntoANumber(benchmark::State& state) {
    long keys = 0, bytes = 0, shortest = 0, writes = 0, frames = 0;
    for (auto _ : state) {
        FrameMeter meter(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        meter.Type("CS");
        meter.MeasureFromHere();
        meter.Type("1234567");
        Run(meter);
        keys = meter.keys, bytes = meter.bytes, shortest = meter.shortestBytes;
        writes = meter.writes, frames = meter.frames;
    }
    Counters(state, keys, bytes, shortest, writes, frames);
    state.counters["bytes/key"] = keys ? double(bytes) / double(keys) : 0.0;
    state.counters["beyond_glyph/key"] = keys ? double(bytes - keys) / double(keys) : 0.0;
}
BENCHMARK(BM_WriterTypingIntoANumber)
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"columns", "rows"})
    ->Args({80, 25})
    ->Args({100, 30});

// From section A to B: F9 brings the selector offering B, Enter takes it.
static void BM_WriterSectionChange(benchmark::State& state) {
    long keys = 0, bytes = 0, shortest = 0, writes = 0, frames = 0;
    for (auto _ : state) {
        FrameMeter meter(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        meter.Type("CA");
        meter.MeasureFromHere();
        meter.Press(Key::Extended(keys::F9));
        meter.Press(Key::Char(keys::Enter));
        Run(meter);
        keys = meter.keys, bytes = meter.bytes, shortest = meter.shortestBytes;
        writes = meter.writes, frames = meter.frames;
    }
    Counters(state, keys, bytes, shortest, writes, frames);
}
BENCHMARK(BM_WriterSectionChange)
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"columns", "rows"})
    ->Args({80, 25})
    ->Args({100, 30});

}  // namespace vedo
