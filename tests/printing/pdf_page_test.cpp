// The page renderer and the printer's settings file, read from the PDF's own content: where each
// string is placed, on which page, with what offsets.
#include "printing/pdf_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "printing/print_setup.h"
#include "tests/support/env_guard.h"
#include "tests/support/harness.h"

namespace vedo::test {
namespace {

struct Placed {
    int page;
    double x, y;  // text origin, PDF points from the bottom left corner
    std::string text;
};

std::string DecodePdfString(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
        } else if (i + 3 < s.size() + 1 && std::isdigit(static_cast<unsigned char>(s[i + 1]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            out += s[++i];
        }
    }
    return out;
}

// Every string the content streams place, page by page.
std::vector<Placed> PlacedStrings(const std::string& pdf) {
    std::vector<Placed> placed;
    const std::regex stream(R"(stream\n([\s\S]*?)endstream)");
    const std::regex show(R"(1 0 0 1 (-?[0-9.]+) (-?[0-9.]+) Tm \(((?:\\.|[^\\)])*)\) Tj)");
    int page = 0;
    for (std::sregex_iterator s(pdf.begin(), pdf.end(), stream), end; s != end; ++s) {
        ++page;
        const std::string content = (*s)[1];
        for (std::sregex_iterator t(content.begin(), content.end(), show); t != end; ++t)
            placed.push_back(
                {page, std::stod((*t)[1]), std::stod((*t)[2]), DecodePdfString((*t)[3])});
    }
    return placed;
}

// Line and column of a string placed without offsets on a page `height` points high.
struct Cell {
    int page, line, column;
    std::string text;
    bool operator==(const Cell&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Cell& c) {
    return o << "{page " << c.page << ", line " << c.line << ", col " << c.column << ", \""
             << c.text << "\"}";
}

std::vector<Cell> Cells(const PageRenderer& r) {
    const double height = PageHeightPoints(r.Setup().paper);
    std::vector<Cell> cells;
    for (const Placed& p : PlacedStrings(r.Pdf()))
        cells.push_back({p.page, static_cast<int>(std::lround((height - 9 - p.y) / 12)) + 1,
                         static_cast<int>(std::lround(p.x / 7.2)) + 1, p.text});
    return cells;
}

std::string Lines(int n, std::string_view each = "L") {
    std::string s;
    for (int i = 0; i < n; ++i) (s += each) += "\r\n";
    return s;
}

TEST(PdfPageStream, EachByteMovesTheHeadLikeTheLinePrinter) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<Cell> cells;
    };
    const std::string eighty(80, 'a');
    const std::vector<Case> cases = {
        {"lines end in CR LF", "AB\r\nCD\r\n", {{1, 1, 1, "AB"}, {1, 2, 1, "CD"}}},
        {"spaces only move the head", "   X  Y", {{1, 1, 4, "X  Y"}}},
        {"far apart items are separate strings",
         "A" + std::string(20, ' ') + "B",
         {{1, 1, 1, "A"}, {1, 1, 22, "B"}}},
        {"a lone CR overprints the same line", "ABC\r__", {{1, 1, 1, "ABC"}, {1, 1, 1, "__"}}},
        {"backspace overprints one cell", "A\bB", {{1, 1, 1, "A"}, {1, 1, 1, "B"}}},
        {"a lone LF starts the next line at column 1",
         "AB\nCD",
         {{1, 1, 1, "AB"}, {1, 2, 1, "CD"}}},
        {"tab goes to the next multiple of eight", "A\tB", {{1, 1, 1, "A       B"}}},
        {"the 81st character goes to the next line",
         eighty + "b",
         {{1, 1, 1, eighty}, {1, 2, 1, "b"}}},
        {"a line end after the 80th adds one line only",
         eighty + "\r\nb",
         {{1, 1, 1, eighty}, {1, 2, 1, "b"}}},
        {"other control bytes leave no mark and no gap",
         "A\x01\x1b\x7f"
         "B",
         {{1, 1, 1, "AB"}}},
        {"form feed starts a new page", "A\fB", {{1, 1, 1, "A"}, {2, 1, 1, "B"}}},
        {"a full page continues on the next",
         Lines(84) + "M",
         {{1, 1, 1, "L"}, {1, 84, 1, "L"}, {2, 1, 1, "M"}}},
        {"PDF string delimiters are escaped", "(a\\b)", {{1, 1, 1, "(a\\b)"}}},
        {"code page 437 letters become WinAnsi",
         "caf\x82 \xA5o \xC5\xCD\xB3",
         {{1, 1, 1, "caf\xE9 \xD1o +=|"}}},
    };
    for (const Case& c : cases) {
        PageRenderer r;
        r.BeginSide(1);
        r.Write(c.bytes);
        std::vector<Cell> got = Cells(r);
        if (c.cells.size() == 3 && got.size() > 3)
            got = {got.front(), got[got.size() - 2], got.back()};
        EXPECT_EQ(got, c.cells) << c.what;
    }
}

TEST(PdfPageStream, SidesAndFullPagesStartNewPagesButBlankLinesMakeNone) {
    PageRenderer r;
    r.BeginSide(1);
    r.Write(Lines(80, "one") + Lines(5, ""));  // a side of 80 lines of content and 5 blank ones
    r.BeginSide(2);
    r.Write(Lines(78, "two") + Lines(5, ""));
    EXPECT_EQ(r.PageCount(), 2);
    const auto cells = Cells(r);
    EXPECT_EQ(cells.front(), (Cell{1, 1, 1, "one"}));
    EXPECT_EQ(cells[80], (Cell{2, 1, 1, "two"}));
    EXPECT_EQ(cells.back(), (Cell{2, 78, 1, "two"}));

    // A side pushed past the page: the overflow goes on a page of its own, side two still starts
    // afresh.
    PageRenderer pushed;
    pushed.BeginSide(1);
    pushed.Write(Lines(86, "one"));
    pushed.BeginSide(2);
    pushed.Write("two");
    EXPECT_EQ(pushed.PageCount(), 3);
    EXPECT_EQ(Cells(pushed).back(), (Cell{3, 1, 1, "two"}));

    PageRenderer letter(PrintSetup{Paper::Letter, {}});
    letter.Write(Lines(66) + "M");
    EXPECT_EQ(Cells(letter).back(), (Cell{2, 1, 1, "M"}));

    PageRenderer lineFeed;
    lineFeed.Write("\r\n");
    EXPECT_FALSE(lineFeed.HasInk());
    EXPECT_EQ(lineFeed.PageCount(), 1);
    EXPECT_NE(lineFeed.Pdf().find("/Count 1"), std::string::npos);
}

TEST(PdfPageStream, OffsetsShiftEachSideByItsOwnHundredthsOfAnInch) {
    PrintSetup setup;
    setup.sides[0] = {12, -8};
    setup.sides[1] = {-25, 30};
    PageRenderer r(setup);
    r.Write("X");  // before any side: side one's offsets (the alignment line)
    r.BeginSide(2);
    r.Write("   Y");
    const auto placed = PlacedStrings(r.Pdf());
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_DOUBLE_EQ(placed[0].x, 0.12 * 72);
    EXPECT_DOUBLE_EQ(placed[0].y, 1008 - 9 + 0.08 * 72);
    EXPECT_EQ(placed[1].page, 2);
    EXPECT_DOUBLE_EQ(placed[1].x, 3 * 7.2 - 0.25 * 72);
    EXPECT_DOUBLE_EQ(placed[1].y, 1008 - 9 - 0.30 * 72);
}

TEST(PdfPageDocument, IsWellFormedAndTheSameEveryTime) {
    auto make = [] {
        PageRenderer r;
        r.BeginSide(1);
        r.Write("123 MAIN STREET\r\n\r\n  X\r\n");
        r.BeginSide(2);
        r.Write("Equal      125,000\r\n");
        return r.Pdf();
    };
    const std::string pdf = make();
    EXPECT_EQ(pdf, make());
    EXPECT_EQ(pdf.rfind("%PDF-1.7\n", 0), 0u);
    EXPECT_TRUE(pdf.ends_with("%%EOF\n"));
    // No date of writing (none was given here); the producer is named; the document's ID is
    // made from its content, so it repeats with it.
    for (const char* absent : {"/CreationDate", "/ModDate"})
        EXPECT_EQ(pdf.find(absent), std::string::npos) << absent;
    EXPECT_NE(pdf.find("/Producer (VEDO "), std::string::npos);
    EXPECT_NE(pdf.find("/BaseFont /Courier /Encoding /WinAnsiEncoding"), std::string::npos);
    EXPECT_TRUE(std::regex_search(pdf, std::regex(R"(/MediaBox \[ ?0 0 612 1008 ?\])")));

    // Every cross-reference entry points at its object, startxref at the table, and every stream
    // is as long as its /Length says.
    const auto startxref = pdf.rfind("startxref\n");
    const std::size_t xref = std::stoul(pdf.substr(startxref + 10));
    ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
    const int count = std::stoi(pdf.substr(xref + 7));
    EXPECT_EQ(count, 9);
    for (int i = 1; i < count; ++i) {
        const std::string entry =
            pdf.substr(xref + 5 + std::to_string(count).size() + 3 + 20 * i, 20);
        ASSERT_EQ(entry.substr(10), " 00000 n \n") << i;
        const std::size_t at = std::stoul(entry.substr(0, 10));
        EXPECT_EQ(pdf.compare(at, std::to_string(i).size() + 6, std::to_string(i) + " 0 obj"), 0)
            << i;
    }
    const std::regex stream(R"(/Length ([0-9]+) >>\nstream\n)");
    int streams = 0;
    for (std::sregex_iterator s(pdf.begin(), pdf.end(), stream), end; s != end; ++s, ++streams) {
        const std::size_t start = s->position() + s->length();
        EXPECT_EQ(pdf.compare(start + std::stoul((*s)[1]), 9, "endstream"), 0);
    }
    EXPECT_EQ(streams, 2);
}

TEST(PdfPageCharacters, HighHalfMapsToWhatCourierShows) {
    const std::pair<int, int> cases[] = {
        {'A', 'A'},   {'~', '~'},   {0x80, 0xC7}, {0x82, 0xE9}, {0x9A, 0xDC}, {0xA4, 0xF1},
        {0xA5, 0xD1}, {0xE1, 0xDF}, {0xF8, 0xB0}, {0xAB, 0xBD}, {0xF1, 0xB1}, {0x9C, 0xA3},
        {0x9F, 0x83}, {0xC4, '-'},  {0xB3, '|'},  {0xBA, '|'},  {0xDA, '+'},  {0xC5, '+'},
        {0xCD, '='},  {0xDB, '#'},  {0xB0, '#'},  {0xFE, '#'},  {0xF2, '>'},  {0xF3, '<'},
        {0xE6, 0xB5}, {0xFF, ' '},
    };
    for (const auto& [cp437, winAnsi] : cases)
        EXPECT_EQ(WinAnsiFor(static_cast<std::uint8_t>(cp437)), winAnsi) << "byte " << cp437;
    // Nothing lands on a code WinAnsi leaves empty or on a control code.
    for (int b = 32; b < 256; ++b) {
        if (b == 127) continue;
        const int w = WinAnsiFor(static_cast<std::uint8_t>(b));
        EXPECT_TRUE(w >= 32 && w != 127 && w != 0x81 && w != 0x8D && w != 0x8F && w != 0x90 &&
                    w != 0x9D)
            << "byte " << b << " -> " << w;
    }
}

// What a screen shows for a byte of a page is what the page prints: the look-alike the page
// carries where it has no such character, and a byte that, printed in turn, gives the same mark.
// φ (0xED) stays: the page has "ø" for it, which the code page does not have.
TEST(PdfPageCharacters, TheScreenShowsWhatThePagePrints) {
    const std::pair<int, int> cases[] = {
        {'A', 'A'},   {0x82, 0x82}, {0x9A, 0x9A}, {0xE1, 0xE1}, {0xF8, 0xF8}, {0x9F, 0x9F},
        {0xB0, '#'},  {0xB1, '#'},  {0xB2, '#'},  {0xDB, '#'},  {0xB3, '|'},  {0xC4, '-'},
        {0xDA, '+'},  {0xCD, '='},  {0xFB, 'v'},  {0xE0, 'a'},  {0x9E, 'P'},  {0xF9, 0xFA},
        {0xED, 0xED}, {0xFF, ' '},  {0x7F, ' '},
    };
    for (const auto& [cp437, shown] : cases)
        EXPECT_EQ(Cp437ForPage(static_cast<std::uint8_t>(cp437)), shown) << "byte " << cp437;
    for (int b = 32; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        EXPECT_EQ(WinAnsiFor(Cp437ForPage(byte)), WinAnsiFor(byte)) << "byte " << b;
    }
}

}  // namespace
// A run of many reports keeps its finished pages in a temporary file rather than in memory; the
// document is the same as from memory, where no temporary file can be made.
TEST(PdfPageDocument, ManyPagesGiveTheSameDocumentFromATemporaryFileAsFromMemory) {
    auto make = [] {
        PageRenderer r;
        for (int report = 0; report < 150; ++report)
            for (int side : {1, 2}) {
                r.BeginSide(side);
                for (int line = 0; line < 80; ++line)
                    r.Write("REPORT " + std::to_string(report) + " SIDE " + std::to_string(side) +
                            " LINE " + std::to_string(line) + " 1234 MAIN STREET SPRINGFIELD\r\n");
            }
        EXPECT_EQ(r.PageCount(), 300);
        return r.Pdf();
    };
    const std::string spooled = make();
    std::string inMemory;
    {
        const EnvGuard tmp("TMPDIR", std::string("/nonexistent-folder-of-vedo"));
        inMemory = make();
    }
    EXPECT_TRUE(spooled == inMemory);
    EXPECT_NE(spooled.find("/Count 300"), std::string::npos);
    EXPECT_NE(spooled.find("(REPORT 149 SIDE 2 LINE 79 1234 MAIN STREET SPRINGFIELD)"),
              std::string::npos);
}

}  // namespace vedo::test
