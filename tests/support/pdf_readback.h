// Reading a PDF page back the way a person would look at it: the words and their boxes as
// poppler's pdftotext -bbox finds them, and the page as a grey picture from pdftoppm.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "printing/print_setup.h"

namespace vedo::test {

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

inline double Attribute(const std::string& tag, const std::string& name) {
    const auto at = tag.find(name + "=\"");
    if (at == std::string::npos) return -1;
    return std::stod(tag.substr(at + name.size() + 2));
}

inline std::string Unescape(std::string s) {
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
        if (line.find("<page ") != std::string::npos) {
            ++page;
            if (sizes) sizes->push_back({Attribute(line, "width"), Attribute(line, "height")});
        }
        const auto open = line.find("<word ");
        if (open == std::string::npos) continue;
        const auto close = line.find('>', open);
        const auto end = line.find("</word>", close);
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
    int At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

inline GreyPicture RenderPage(const std::filesystem::path& pdf, int page, int dpi,
                              const std::filesystem::path& stem) {
    const std::string p = std::to_string(page);
    // A failed run leaves no picture, which the reading after it tells.
    [[maybe_unused]] const int status =
        std::system(("pdftoppm -r " + std::to_string(dpi) + " -gray -f " + p + " -l " + p +
                     " -singlefile '" + pdf.string() + "' '" + stem.string() + "' 2>/dev/null")
                        .c_str());
    GreyPicture picture;
    std::ifstream in(stem.string() + ".pgm", std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> picture.width >> picture.height >> maxval;
    in.get();
    if (magic != "P5" || maxval != 255) return {};
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    in.read(reinterpret_cast<char*>(picture.pixels.data()),
            static_cast<std::streamsize>(picture.pixels.size()));
    return picture;
}

inline constexpr double kTolerance = 0.72;        // 0.01 in, in points
inline constexpr double kCourierDescent = 0.157;  // of the font size, from Courier's metrics

// A text placed at a line and column of a side.
struct Item {
    int line, column;
    std::string text;
};

// The items split into the words pdftotext finds.
inline std::vector<Item> Words(const std::vector<Item>& items) {
    std::vector<Item> words;
    for (const Item& item : items) {
        for (std::size_t at = 0; at < item.text.size();) {
            if (item.text[at] == ' ') {
                ++at;
                continue;
            }
            const std::size_t end = std::min(item.text.find(' ', at), item.text.size());
            words.push_back(
                {item.line, item.column + static_cast<int>(at), item.text.substr(at, end - at)});
            at = end;
        }
    }
    return words;
}

// Checks that every word of `items` stands on `page` at its cell shifted by the offsets, and
// that the page holds nothing else.
inline void ExpectWordsAt(const std::vector<PdfWord>& all, int page, const std::vector<Item>& items,
                          SideOffset offset, const std::string& what) {
    std::vector<PdfWord> onPage;
    for (const PdfWord& w : all)
        if (w.page == page) onPage.push_back(w);
    const std::vector<Item> want = Words(items);
    EXPECT_EQ(onPage.size(), want.size()) << what;
    for (const Item& word : want) {
        const double left = (word.column - 1) * 7.2 + offset.right * 0.72;
        const double top = (word.line - 1) * 12.0 + offset.down * 0.72;
        const auto found = std::find_if(onPage.begin(), onPage.end(), [&](const PdfWord& w) {
            return w.text == word.text && std::abs(w.xMin - left) < 3.6 &&
                   std::abs(w.yMin - top) < 6;
        });
        ASSERT_NE(found, onPage.end()) << what << ": \"" << word.text << "\" at line " << word.line
                                       << ", column " << word.column;
        const double baseline = found->yMax - 12 * kCourierDescent;
        EXPECT_NEAR(found->xMin, left, kTolerance) << what << " " << word.text;
        EXPECT_NEAR(found->xMax - found->xMin, 7.2 * word.text.size(), kTolerance) << word.text;
        EXPECT_NEAR(baseline, top + 9, kTolerance) << what << " " << word.text;
        EXPECT_GE(found->yMin, top - kTolerance) << word.text;
        EXPECT_LE(found->yMax, top + 12 + kTolerance) << word.text;
    }
}

}  // namespace vedo::test
