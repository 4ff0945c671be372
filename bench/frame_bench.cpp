// Keys per second through the headless program, and start-up to the main menu.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "app/frame.h"
#include "platform/headless.h"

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
// A scratch copy that is removed again when the benchmarks end.
struct ScratchCopy {
    fs::path dir = fs::temp_directory_path() / ("vedo-bench-" + std::to_string(::getpid()));
    ScratchCopy() {
        fs::create_directories(dir);
        for (const auto& e : fs::directory_iterator(VEDO_RUN_DIR))
            if (e.is_regular_file())
                fs::copy_file(e.path(), dir / e.path().filename(), fs::copy_options::overwrite_existing);
    }
    ~ScratchCopy() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

const fs::path& ScratchRunDirectory() {
    static const ScratchCopy copy;
    return copy.dir;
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
    state.counters["keys/s"] = benchmark::Counter(static_cast<double>(keys), benchmark::Counter::kIsRate);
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
