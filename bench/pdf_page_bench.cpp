// Making the PDF pages of a both-sides print run (168 printer lines, most of them filled) from
// the printer's bytes, and writing it through the pdf destination.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "printing/page_sinks.h"
#include "printing/pdf_page.h"

namespace vedo {

namespace {

// A new renderer is built in each iteration, so its construction is timed along with the drawing
// and the making of the PDF, all in memory.
void BM_RenderBothSides(benchmark::State& state) {
    // The 85 and 83 add up to the 168 lines of a run. The escape \x82 ends at the t, which is no
    // hex digit, so the text is four bytes.
    const std::string one = bench::SideBytes(85, " \x82t\xE9"),
                      two = bench::SideBytes(83, " \x82t\xE9");
    std::size_t size = 0;
    for (auto _ : state) {
        PageRenderer pages;
        pages.BeginSide(1);
        pages.Write(one);
        pages.BeginSide(2);
        pages.Write(two);
        const std::string pdf = pages.Pdf();
        size = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["pdf_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_RenderBothSides);

// Unlike the renderer above, one sink serves all iterations, so its making is not timed; each pass
// is a whole run from BeginRun to EndRun.
void BM_PdfDestinationBothSides(benchmark::State& state) {
    const std::string one = bench::SideBytes(85, " \x82t\xE9"),
                      two = bench::SideBytes(83, " \x82t\xE9");
    // The process id keeps two benchmarks running at once out of each other's folder, which is
    // removed at the end.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vedo-pdf-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto sink = MakePdfSink("form.pdf", dir);
    for (auto _ : state) {
        sink->BeginRun();
        sink->BeginSide(1);
        sink->Write(one);
        sink->BeginSide(2);
        sink->Write(two);
        sink->EndRun();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PdfDestinationBothSides);

}  // namespace

}  // namespace vedo
