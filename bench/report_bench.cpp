// Saving plus loading a report: the writer and the reader of the report file's text, and the
// same through the file system as the save and load commands do it (the durable save waits
// until the bytes are on the disk; the scratch variant shows the cost without that wait).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files.h"
#include "report/report_format.h"
#include "tests/report_samples.h"

namespace vedo {

namespace {

namespace fs = std::filesystem;

const std::string kBar(10, '|');

void SaveAndLoadThroughFiles(benchmark::State& state, bool durable) {
    const fs::path dir = fs::temp_directory_path() / ("vedo-report-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const Files files(dir);
    const Report full = test::FullReport();
    for (auto _ : state) {
        files.Write("MILLER.RPT", WriteReportText(full), durable);
        Report back;
        ReadReportText(files.Read("miller.rpt"), back);
        RecomputeAfterLoad(back, kBar);
        benchmark::DoNotOptimize(back);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace

static void BM_ReportSaveAndLoadText(benchmark::State& state) {
    const Report full = test::FullReport();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = WriteReportText(full);
        Report back;
        ReadReportText(text, back);
        RecomputeAfterLoad(back, kBar);
        benchmark::DoNotOptimize(back);
        bytes = text.size();
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReportSaveAndLoadText)->Unit(benchmark::kMicrosecond);

static void BM_ReportSaveAndLoadFile(benchmark::State& state) { SaveAndLoadThroughFiles(state, true); }
BENCHMARK(BM_ReportSaveAndLoadFile)->Unit(benchmark::kMicrosecond);

static void BM_ReportSaveAndLoadFileNoDiskWait(benchmark::State& state) {
    SaveAndLoadThroughFiles(state, false);
}
BENCHMARK(BM_ReportSaveAndLoadFileNoDiskWait)->Unit(benchmark::kMicrosecond);

}  // namespace vedo
