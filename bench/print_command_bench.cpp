// `vedo print` on 1,000 copies of a full report into one PDF each, both sides: in the program
// (the command line's own work) and through the real binary (one process for all 1,000).
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "bench/bench_support.h"
#include "cli/command_line.h"

namespace {

namespace fs = std::filesystem;

constexpr int kReports = 1000;

// A folder with 1,000 copies of the end-to-end session's report (every section filled in), a
// setup.dat and an empty folder for the PDFs.
struct ThousandReports {
    vedo::bench::ScratchRun run{"print-command"};
    std::vector<std::string> args{"print"};

    ThousandReports() {
        const fs::path report = fs::path(VEDO_SOURCE_DIR) / "tests/e2e/golden/acceptance.RPT";
        for (int i = 0; i < kReports; ++i) {
            const std::string name = "R" + std::to_string(1000 + i) + ".RPT";
            fs::copy_file(report, run.Dir() / name);
            args.push_back(name);
        }
        args.insert(args.end(), {"--to", "pdf:pdfs/"});
        fs::create_directory(run.Dir() / "pdfs");
    }
};

void PerReportCounter(benchmark::State& state) {
    state.counters["per_report"] =
        benchmark::Counter(static_cast<double>(kReports) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PrintCommandThousandPdfs(benchmark::State& state) {
    ThousandReports folder;
    std::ostringstream out, err;
    for (auto _ : state) {
        vedo::CommandEnvironment env{out, err, folder.run.Dir(), "", false};
        if (vedo::RunCommandLine(folder.args, env) != 0) state.SkipWithError(err.str().c_str());
    }
    PerReportCounter(state);
}
BENCHMARK(BM_PrintCommandThousandPdfs)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrintCommandThousandPdfsRealBinary(benchmark::State& state) {
    ThousandReports folder;
    std::string command = "cd '" + folder.run.Dir().string() + "' && '" VEDO_BINARY "'";
    for (std::size_t i = 0; i < folder.args.size(); ++i) command += " '" + folder.args[i] + "'";
    command += " </dev/null >/dev/null 2>err.txt";
    for (auto _ : state) {
        const int status = std::system(command.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            static std::string why;
            std::ifstream in(folder.run.Dir() / "err.txt");
            std::getline(in, why);
            why = "vedo print failed: " + why.substr(0, 200);
            state.SkipWithError(why.c_str());
        }
    }
    PerReportCounter(state);
}
BENCHMARK(BM_PrintCommandThousandPdfsRealBinary)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
