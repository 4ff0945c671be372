// Keys per second through the whole headless program: the random input test's key mix (every
// kind of key, every screen, the file commands on real files, printing into memory), one seed,
// in a scratch copy of the run directory. When the keys quit the program it starts again with
// the keys that are left, as the random input test does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/frame.h"
#include "bench/bench_support.h"
#include "console/headless.h"
#include "printing/printer_sink.h"
#include "tests/support/random_keys.h"

namespace vedo {

namespace {

namespace fs = std::filesystem;

// The working directory, filled afresh for every run.
const fs::path& FreshScratchDirectory() {
    static bench::ScratchRun scratch("keys-bench");
    scratch.Refill();
    return scratch.Dir();
}

}  // namespace

static void BM_RandomKeysThroughProgram(benchmark::State& state) {
    const std::size_t count = static_cast<std::size_t>(state.range(0));
    const std::vector<Key> keys = test::RandomKeys(1, count);
    std::size_t read = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path dir = FreshScratchDirectory();
        state.ResumeTiming();
        std::size_t given = 0;
        while (given < keys.size()) {
            HeadlessBackend io;
            Program p(io, dir);
            p.printerSink = std::make_unique<MemorySink>();
            for (std::size_t i = given; i < keys.size(); ++i) io.Press(keys[i]);
            try {
                RunProgram(p);
            } catch (const ScriptExhausted&) {
            }
            ++runs;
            given += io.KeysRead();
            if (io.KeysRead() == 0) break;
        }
        read += given;
        state.PauseTiming();
        std::error_code ec;
        fs::remove_all(dir, ec);
        state.ResumeTiming();
    }
    state.counters["keys/s"] =
        benchmark::Counter(static_cast<double>(read), benchmark::Counter::kIsRate);
    state.counters["program_runs"] =
        static_cast<double>(runs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RandomKeysThroughProgram)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace vedo
