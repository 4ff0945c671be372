// Writing both sides of a print run as PDF pages through the pdf destination, with no form, with
// a page of a PDF form under each side, and with a scanned form (a PNG of a legal page at 150
// dots to the inch) under each side.
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "printing/page_sinks.h"
#include "tests/support/pdf_form.h"

namespace vedo {

namespace {

namespace fs = std::filesystem;

// A two-page blank form with some hundred boxes and captions a page, as a real form has.
void MakePdfForm(const fs::path& file) {
    std::vector<std::string> pages;
    for (int page = 0; page < 2; ++page) {
        std::string c = "0 G 0.5 w\n";
        for (int row = 0; row < 80; ++row) {
            const int y = 1000 - 12 * row;
            c += "36 " + std::to_string(y - 12) + " 540 12 re S\n";
            c += "BT /F1 6 Tf 38 " + std::to_string(y - 5) + " Td (Caption " + std::to_string(row) +
                 ") Tj ET\n";
        }
        pages.push_back(c);
    }
    test::WriteFormPdf(file, pages);
}

void MakePngForm(const fs::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 1275;
    image.height = 2100;
    image.format = PNG_FORMAT_GRAY;
    std::vector<unsigned char> pixels(image.width * image.height, 255);
    for (unsigned y = 0; y < image.height; y += 25)
        for (unsigned x = 75; x < image.width - 75; ++x) pixels[y * image.width + x] = 0;
    png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr);
}

// 0: no form, 1: the PDF form, 2: the scan.
void BM_PdfBothSides(benchmark::State& state) {
    const std::string one = bench::SideBytes(85), two = bench::SideBytes(83);
    const fs::path dir =
        fs::temp_directory_path() / ("vedo-form-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    MakePdfForm(dir / "form.pdf");
    MakePngForm(dir / "form.png");
    const char* settings[] = {"", "side1_form = form.pdf\nside2_form = form.pdf\n",
                              "side1_form = form.png\nside2_form = form.png\n"};
    std::ofstream(dir / "printer.dat") << settings[state.range(0)];
    auto sink = MakePdfSink("out.pdf", dir);
    for (auto _ : state) {
        sink->BeginRun();
        sink->BeginSide(1);
        sink->Write(one);
        sink->BeginSide(2);
        sink->Write(two);
        sink->EndRun();
    }
    state.counters["pdf_bytes"] = static_cast<double>(fs::file_size(dir / "out.pdf"));
    fs::remove_all(dir);
}
BENCHMARK(BM_PdfBothSides)->ArgName("form")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace vedo
