// The pages as a reader and a printer see them: words read back with pdftotext -bbox must stand at
// their line and column within 0.01 in, and the page rendered to a picture must carry ink only in
// the cells that hold characters.
#include "tests/support/pdf_readback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "printing/page_sinks.h"
#include "tests/support/harness.h"

namespace vedo::test {
namespace {

namespace fs = std::filesystem;

// The printer stream for the items of one side, the way the layouts send it: spaces up to each
// item's column, CR LF at the end of each line, blank lines in between.
std::string Stream(std::vector<Item> items, int lines) {
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return std::pair(a.line, a.column) < std::pair(b.line, b.column);
    });
    std::string bytes;
    std::size_t next = 0;
    for (int line = 1; line <= lines; ++line) {
        int column = 1;
        for (; next < items.size() && items[next].line == line; ++next) {
            bytes.append(static_cast<std::size_t>(items[next].column - column), ' ');
            bytes += items[next].text;
            column = items[next].column + static_cast<int>(items[next].text.size());
        }
        // A full line's automatic line end and the line's own CR LF make one line end, as the
        // printer sends it.
        bytes += "\r\n";
    }
    return bytes;
}

const std::vector<Item> kSideOne = {
    {1, 12, "1234 MAIN STREET"},
    {1, 60, "SPRINGFIELD"},
    {2, 8, "LOT 7 BLOCK 3"},
    {2, 76, "X"},
    {10, 18, "X"},
    {10, 70, "X"},
    {23, 46, "X"},
    {23, 51, "X"},
    {40, 8, "8"},
    {40, 74, "2"},
    {62, 1, "CARPET/OAK"},
    {80, 79, "XZ"},
    {84, 2, "BOTTOM"},
};
const std::vector<Item> kSideTwo = {
    {1, 4, "A"},
    {5, 20, "125000"},
    {32, 37, "Equal      -2500"},
    {58, 2, "X          118500"},
    {78, 65, "J. APPRAISER"},
};

struct PdfRun {
    fs::path dir = MakeScratchDirectory();
    ~PdfRun() { fs::remove_all(dir); }
    fs::path pdf() const { return dir / "form.pdf"; }
};

TEST(PdfReadback, BothSidesLandAtTheirCellsWithEachSidesOffsets) {
    REQUIRE_POPPLER();
    PdfRun run;
    WriteBytes(run.dir / "printer.dat",
               "# measured against the form\nside1_right = 12\nside1_down = -8\n"
               "side2_right = -5\nside2_down = 30\n");
    auto sink = MakePdfSink("form.pdf", run.dir);
    sink->BeginRun();
    sink->BeginSide(1);
    sink->Write(Stream(kSideOne, 85));
    sink->BeginSide(2);
    sink->Write(Stream(kSideTwo, 83));
    sink->EndRun();

    std::vector<PdfPageSize> sizes;
    const auto words = ReadWords(run.pdf(), &sizes);
    ASSERT_EQ(sizes.size(), 2u);
    for (const PdfPageSize& size : sizes) {
        EXPECT_DOUBLE_EQ(size.width, 612);
        EXPECT_DOUBLE_EQ(size.height, 1008);
    }
    ExpectWordsAt(words, 1, kSideOne, {12, -8}, "side one");
    ExpectWordsAt(words, 2, kSideTwo, {-5, 30}, "side two");

    // Without a settings file: no offsets, column 1 of line 1 at the page's corner.
    fs::remove(run.dir / "printer.dat");
    sink->BeginRun();
    sink->BeginSide(2);
    sink->Write(Stream(kSideTwo, 83));
    sink->EndRun();
    ExpectWordsAt(ReadWords(run.pdf()), 1, kSideTwo, {}, "side two, no offsets");
}

TEST(PdfReadback, TheAlignmentLineUsesSideOnesOffsetsOnLetterPaper) {
    REQUIRE_POPPLER();
    PdfRun run;
    WriteBytes(run.dir / "printer.dat",
               "paper = letter\nside1_right = -7\nside1_down = 15\nside2_right = 50\n");
    auto sink = MakePdfSink((run.dir / "form.pdf").string());
    sink->BeginRun();
    sink->Write(Stream({{1, 3, "X"}, {1, 75, "X"}}, 1));
    sink->EndRun();
    // The sink above was made without a working directory: it reads printer.dat from the
    // process's, where there is none. Made with one, it reads that one.
    std::vector<PdfPageSize> sizes;
    ExpectWordsAt(ReadWords(run.pdf(), &sizes), 1, {{1, 3, "X"}, {1, 75, "X"}}, {}, "no setup");
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_DOUBLE_EQ(sizes[0].height, 1008);

    sink = MakePdfSink("form.pdf", run.dir);
    sink->BeginRun();
    sink->Write(Stream({{1, 3, "X"}, {1, 75, "X"}}, 1));
    sink->EndRun();
    sizes.clear();
    ExpectWordsAt(ReadWords(run.pdf(), &sizes), 1, {{1, 3, "X"}, {1, 75, "X"}}, {-7, 15},
                  "alignment");
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_DOUBLE_EQ(sizes[0].width, 612);
    EXPECT_DOUBLE_EQ(sizes[0].height, 792);
}

// At 100 dots to the inch a cell is 10 dots wide and 16 2/3 high, and an offset of one
// hundredth of an inch is one dot.
void ExpectInkOnlyInCells(const GreyPicture& picture, const std::vector<Item>& items,
                          SideOffset offset, const std::string& what) {
    ASSERT_EQ(picture.width, 850) << what;
    ASSERT_EQ(picture.height, 1400) << what;
    constexpr int kDark = 128;
    constexpr double kMargin = 1.0;                 // one dot for anti-aliasing
    std::map<std::pair<int, int>, int> inkedCells;  // (line, column) -> dark dots
    for (const Item& item : items)
        for (std::size_t i = 0; i < item.text.size(); ++i)
            if (item.text[i] != ' ') inkedCells[{item.line, item.column + static_cast<int>(i)}] = 0;
    int stray = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.At(x, y) >= kDark) continue;
            // The cells this dot may belong to, allowing the margin on every side.
            bool inside = false;
            const double cx = (x + 0.5 - offset.right) / 10.0,
                         cy = (y + 0.5 - offset.down) / (100.0 / 6);
            for (int line = static_cast<int>(std::floor(cy - kMargin / 16)) + 1;
                 line <= static_cast<int>(std::floor(cy + kMargin / 16)) + 1; ++line) {
                for (int col = static_cast<int>(std::floor(cx - kMargin / 10)) + 1;
                     col <= static_cast<int>(std::floor(cx + kMargin / 10)) + 1; ++col) {
                    auto cell = inkedCells.find({line, col});
                    if (cell == inkedCells.end()) continue;
                    const double left = (col - 1) * 10.0 + offset.right,
                                 top = (line - 1) * 100.0 / 6 + offset.down;
                    if (x + 1 > left - kMargin && x < left + 10 + kMargin &&
                        y + 1 > top - kMargin && y < top + 100.0 / 6 + kMargin) {
                        inside = true;
                        ++cell->second;
                    }
                }
            }
            if (!inside && ++stray <= 5)
                ADD_FAILURE() << what << ": ink outside the cells at dot " << x << "," << y;
        }
    }
    EXPECT_EQ(stray, 0) << what;
    for (const auto& [cell, dots] : inkedCells)
        EXPECT_GT(dots, 3) << what << ": no ink in line " << cell.first << ", column "
                           << cell.second;
}

TEST(PdfPicture, InkFallsOnlyInsideTheCellsThatHoldCharacters) {
    REQUIRE_POPPLER();
    PdfRun run;
    WriteBytes(run.dir / "printer.dat", "side2_right = 15\nside2_down = 10\n");
    // A filled page: every column of the 80 in use somewhere, letters with ascenders and
    // descenders, digits, marks, the first and the last line of the form's content.
    std::vector<Item> sideOne = {
        {1, 1, "1234567890123456789012345678901234567890123456789012345678901234567890123456789X"},
        {2, 12, "1234 Main Street, Springfield"},
        {2, 60, "Jones & Quigley"},
        {4, 18, "X"},
        {4, 30, "X"},
        {4, 42, "X"},
        {4, 70, "X"},
        {4, 79, "X"},
        {20, 8, "8 ROOMS  3 BEDROOMS  2.5 BATHS  1,850 SQ FT"},
        {50, 5, "Appraisal by JQ, gypsy quay"},
        {80, 1, "END"},
        {80, 75, "LAST"},
    };
    std::vector<Item> sideTwo = {
        {1, 1, "SIDE TWO"}, {40, 37, "Equal      -2500"}, {78, 65, "J. APPRAISER"}};
    auto sink = MakePdfSink("form.pdf", run.dir);
    sink->BeginRun();
    sink->BeginSide(1);
    sink->Write(Stream(sideOne, 85));
    sink->BeginSide(2);
    sink->Write(Stream(sideTwo, 83));
    sink->EndRun();

    const GreyPicture one = RenderPage(run.pdf(), 1, 100, run.dir / "side1");
    ExpectInkOnlyInCells(one, sideOne, {}, "side one");
    const GreyPicture two = RenderPage(run.pdf(), 2, 100, run.dir / "side2");
    ExpectInkOnlyInCells(two, sideTwo, {15, 10}, "side two");

    // Kept for a look when asked for.
    if (const char* keep = std::getenv("VEDO_KEEP_PDF"))
        fs::copy_file(run.pdf(), keep, fs::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace vedo::test
