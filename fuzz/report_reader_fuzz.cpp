// Any bytes as a report file, and as a definitions file: the reader never crashes, never runs
// past its input and always ends either with a whole report or with "input past end"; whatever it
// read writes a file of 218 lines that, once plain, reads back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/failure.h"
#include "core/number_text.h"
#include "report/report_format.h"

namespace {

std::size_t CountLines(const std::string& text) {
    std::size_t n = 0;
    for (std::size_t pos = 0; (pos = text.find("\r\n", pos)) != std::string::npos; pos += 2) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vedo::Report report;
    try {
        vedo::ReadReportText(text, report);
        vedo::RecomputeAfterLoad(report, "||||||||||");
    } catch (const vedo::PlatformError& e) {
        if (e.code != vedo::failure::InputPastEnd) std::abort();
    }
    // Two rounds make every text plain (mended, no blanks in front of a bare one); from then on
    // the file is a fixed point.
    const std::string first = vedo::WriteReportText(report);
    if (CountLines(first) != 218 || first.size() < 2 || first.substr(first.size() - 2) != "\r\n")
        std::abort();
    vedo::Report second;
    vedo::ReadReportText(first, second);
    const std::string plain = vedo::WriteReportText(second);
    vedo::Report third;
    vedo::ReadReportText(plain, third);
    if (vedo::WriteReportText(third) != plain) std::abort();

    // The definitions file's reading: items across lines until the input runs out.
    vedo::ItemReader items(vedo::TextBeforeEndMark(text));
    std::size_t taken = 0;
    while (!items.AtEnd() && taken <= size) {
        (void)items.Text();
        ++taken;
    }
    if (!items.AtEnd()) std::abort();  // every item takes at least one character
    (void)vedo::NumericValue(text);
    return 0;
}
