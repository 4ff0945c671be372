// Keys per second through the headless program, and start-up to the main menu.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "app/frame.h"
#include "bench/bench_support.h"
#include "console/headless.h"

namespace vedo {

namespace {

namespace fs = std::filesystem;

// A moving script: the menu, the selector, the help page and back, with refused keys between.
void FrameRound(HeadlessBackend& io) {
    io.Type("XC#?");
    io.Press(Key::Char(keys::Esc));
    io.PressExtended(keys::F10);
}

// A scratch copy of the ready run directory, so that the help page's screen file and anything
// else the program writes stay out of it.
const fs::path& ScratchRunDirectory() {
    static const bench::ScratchRun scratch("bench");
    return scratch.Dir();
}

}  // namespace

static void BM_KeysThroughMenuSelectorHelp(benchmark::State& state) {
    const fs::path& dir = ScratchRunDirectory();
    std::size_t keys = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessBackend io;
        Program p(io, dir);
        for (int i = 0; i < 2000; ++i) FrameRound(io);
        state.ResumeTiming();
        try {
            RunProgram(p);
        } catch (const ScriptExhausted&) {
        }
        keys += io.KeysRead();
    }
    state.counters["keys/s"] =
        benchmark::Counter(static_cast<double>(keys), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_KeysThroughMenuSelectorHelp)->Unit(benchmark::kMillisecond);

static void BM_StartupToMainMenu(benchmark::State& state) {
    const fs::path& dir = ScratchRunDirectory();
    for (auto _ : state) {
        HeadlessBackend io;
        Program p(io, dir);
        try {
            RunProgram(p);
        } catch (const ScriptExhausted&) {
        }
        benchmark::DoNotOptimize(p.ui.console.Page(0));
    }
}
BENCHMARK(BM_StartupToMainMenu)->Unit(benchmark::kMicrosecond);

}  // namespace vedo
