// Writing and reading a full report file: the text alone, and the whole save and load through the
// file system (the save writes a new file, syncs it and puts it in place). The aim is for a save
// plus a load, so both are also measured together.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "report/report_format.h"
#include "storage/files.h"

namespace vedo {

namespace {

namespace fs = std::filesystem;

// Every element of the file filled to about the width its screen allows.
Report FullReport() {
    Report r;
    auto text = [](int n, std::size_t width) {
        std::string s = "Item " + std::to_string(n) + " ";
        while (s.size() < width) s += static_cast<char>('a' + s.size() % 26);
        return s;
    };
    int n = 0;
    for (std::size_t i = 1; i <= 18; ++i) {
        r.SubjectText[i] = text(++n, 30);
        r.NeighborhoodText[i] = text(++n, 11);
        r.CodeScratch[i] = static_cast<float>(i % 5);
        r.CostFigure[i] = 12345.0f * static_cast<float>(i);
    }
    for (std::size_t i = 1; i <= 26; ++i) {
        r.CostComment[i] = text(++n, 40);
        r.SubjectMarketColumn[i] = text(++n, 12);
        r.SiteText[i] = text(++n, 15);
        for (std::size_t c = 1; c <= 3; ++c) {
            r.CompMarketText[i][c] = text(++n, 12);
            r.CompAdjustment[i][c] = -1500.0f * static_cast<float>(c);
        }
    }
    for (std::size_t i = 1; i <= 14; ++i) {
        r.GeneralComment[i] = text(++n, 77);
        r.PropertyRating[i] = 2;
        r.NeighborhoodRating[i] = 2;
        r.CarStorageCode[i] = 1;
    }
    for (std::size_t i = 1; i <= 9; ++i) {
        for (int c = 1; c <= 5; ++c) r.ImprovementColumn(c)[i] = text(++n, 7);
        r.InteriorFinish[i] = text(++n, 10);
        r.HeatingCooling[i] = text(++n, 5);
        r.LandUseText[i] = text(++n, 3);
        r.KitchenCode[i] = 1;
    }
    for (auto& level : r.RoomGrid)
        for (std::size_t c = 1; c <= 12; ++c) level[c] = text(++n, 5);
    for (std::size_t i = 0; i <= 4; ++i) {
        r.SiteComment[i] = text(++n, 77);
        r.NeighborhoodComment[i] = text(++n, 77);
        r.MarketComment[i] = text(++n, 77);
        r.CompPrice[i] = 189500.0f + static_cast<float>(i);
    }
    r.AppraisalDate = "12/21/26";
    r.EstimatedValueText = " 245000";
    r.IndicatedMarketValue = 245000;
    r.PropertyRightsCode = 1;
    r.FhaVaExplanation1 = text(++n, 77);
    return r;
}

const Report& Sample() {
    static const Report r = FullReport();
    return r;
}

const fs::path& ScratchDirectory() {
    static const bench::ScratchRun scratch("report-bench", /*withRunFiles=*/false);
    return scratch.Dir();
}

}  // namespace

static void BM_WriteReportText(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = WriteReportText(Sample());
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteReportText);

static void BM_ReadReportText(benchmark::State& state) {
    const std::string text = WriteReportText(Sample());
    for (auto _ : state) {
        Report r;
        ReadReportText(text, r);
        RecomputeAfterLoad(r, "||||||||||");
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadReportText);

// The save command's file work: the text, a new file synced to the disk, the rename over the old.
static void BM_SaveToDisk(benchmark::State& state) {
    const Files files(ScratchDirectory());
    for (auto _ : state) files.Write("BENCH.RPT", WriteReportText(Sample()));
}
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMicrosecond);

// The load command's file work: read the whole file, apply it, recompute.
static void BM_LoadFromDisk(benchmark::State& state) {
    const Files files(ScratchDirectory());
    files.Write("BENCH.RPT", WriteReportText(Sample()));
    for (auto _ : state) {
        Report r;
        ReadReportText(files.Read("bench.rpt"), r);
        RecomputeAfterLoad(r, "||||||||||");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_LoadFromDisk)->Unit(benchmark::kMicrosecond);

// A save plus a load without the disk: the writer's text read back and recomputed.
static void BM_SaveAndLoadText(benchmark::State& state) {
    for (auto _ : state) {
        const std::string text = WriteReportText(Sample());
        Report r;
        ReadReportText(text, r);
        RecomputeAfterLoad(r, "||||||||||");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_SaveAndLoadText)->Unit(benchmark::kMicrosecond);

// The same through the file system, once as the save command does it (synced to the disk) and
// once without waiting for the disk, which shows the program's own share.
static void SaveAndLoadFile(benchmark::State& state, bool durable) {
    const Files files(ScratchDirectory());
    for (auto _ : state) {
        files.Write("BENCH.RPT", WriteReportText(Sample()), durable);
        Report r;
        ReadReportText(files.Read("bench.rpt"), r);
        RecomputeAfterLoad(r, "||||||||||");
        benchmark::DoNotOptimize(r);
    }
}
static void BM_SaveAndLoadFile(benchmark::State& state) {
    SaveAndLoadFile(state, true);
}
BENCHMARK(BM_SaveAndLoadFile)->Unit(benchmark::kMicrosecond);
static void BM_SaveAndLoadFileNoDiskWait(benchmark::State& state) {
    SaveAndLoadFile(state, false);
}
BENCHMARK(BM_SaveAndLoadFileNoDiskWait)->Unit(benchmark::kMicrosecond);

}  // namespace vedo
