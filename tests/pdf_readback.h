// Reading a PDF page back the way a person would look at it: the words and their boxes as
// poppler's pdftotext -bbox finds them, and the page as a grey picture from pdftoppm.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vedo::test {

// Collects what the command writes to its standard output, in blocks until the pipe is at its end.
// The exit status is not passed on: a command that cannot start or prints nothing gives an empty
// string.
inline std::string CommandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

inline bool HavePoppler() {
    return std::system(
               "command -v pdftotext >/dev/null 2>&1 && command -v pdftoppm >/dev/null 2>&1") == 0;
}

// A macro and not a function, because ASSERT_TRUE returns from the function it stands in. Used
// directly in a test body it ends the test; inside a helper it would end only the helper.
#define REQUIRE_POPPLER()      \
    ASSERT_TRUE(HavePoppler()) \
        << "poppler-utils (pdftotext, pdftoppm) is needed: scripts/deps installs it"

struct PdfWord {
    int page = 0;                                   // 1-based
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points from the top left corner
    std::string text;
};

struct PdfPageSize {
    double width = 0, height = 0;
};

// Skips the name, the equals sign and the opening quote, then reads the number up to the closing
// quote: width="612.0" gives 612. A missing attribute gives -1.
inline double Attribute(const std::string& tag, const std::string& name) {
    const auto at = tag.find(name + "=\"");
    if (at == std::string::npos) return -1;
    return std::stod(tag.substr(at + name.size() + 2));
}

inline std::string Unescape(std::string s) {
    // The ampersand has to come last. "&amp;lt;" stands for the text "&lt;"; decoding the
    // ampersand first would turn it into "<".
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities)
        for (std::size_t at; (at = s.find(from)) != std::string::npos;)
            s.replace(at, std::string(from).size(), to);
    return s;
}

// The words of every page; `sizes` gets each page's size.
inline std::vector<PdfWord> ReadWords(const std::filesystem::path& pdf,
                                      std::vector<PdfPageSize>* sizes = nullptr) {
    const std::string xml = CommandOutput("pdftotext -bbox '" + pdf.string() + "' - 2>/dev/null");
    std::vector<PdfWord> words;
    int page = 0;
    std::istringstream in(xml);
    for (std::string line; std::getline(in, line);) {
        // A page's tag comes before its words, so counting here gives the words that follow their
        // 1-based page.
        if (line.find("<page ") != std::string::npos) {
            ++page;
            if (sizes) sizes->push_back({Attribute(line, "width"), Attribute(line, "height")});
        }
        const auto open = line.find("<word ");
        if (open == std::string::npos) continue;
        const auto close = line.find('>', open);
        const auto end = line.find("</word>", close);
        // The tag runs up to its ">", and the word is what lies between that and "</word>". This
        // relies on pdftotext putting each word on a line of its own.
        const std::string tag = line.substr(open, close - open);
        words.push_back({page, Attribute(tag, "xMin"), Attribute(tag, "yMin"),
                         Attribute(tag, "xMax"), Attribute(tag, "yMax"),
                         Unescape(line.substr(close + 1, end - close - 1))});
    }
    return words;
}

// A grey picture of one page (0 black .. 255 white).
struct GreyPicture {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    // Rows are stored one after another from the top. There is no range check: x must be below
    // width and y below height.
    int At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Has pdftoppm write the page to the stem plus ".pgm" and reads that file. With -singlefile no
// page number is added to the name, so it is known beforehand.
inline GreyPicture RenderPage(const std::filesystem::path& pdf, int page, int dpi,
                              const std::filesystem::path& stem) {
    const std::string p = std::to_string(page);
    std::system(("pdftoppm -r " + std::to_string(dpi) + " -gray -f " + p + " -l " + p +
                 " -singlefile '" + pdf.string() + "' '" + stem.string() + "' 2>/dev/null")
                    .c_str());
    GreyPicture picture;
    std::ifstream in(stem.string() + ".pgm", std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> picture.width >> picture.height >> maxval;
    // Exactly one whitespace byte parts the header from the pixels. Reading on with >> could
    // swallow pixels whose values happen to be whitespace codes.
    in.get();
    // If no picture was written, the magic stays empty and the caller gets a picture of 0 by 0.
    if (magic != "P5" || maxval != 255) return {};
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    in.read(reinterpret_cast<char*>(picture.pixels.data()),
            static_cast<std::streamsize>(picture.pixels.size()));
    return picture;
}

}  // namespace vedo::test
