// A filled report printed through the form layouts onto PDF pages: every word of the text stream
// the layouts send must be read back from the pages at its line and column within 0.01 in, with
// each side's offsets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "console/headless.h"
#include "print/side_one.h"
#include "printing/page_sinks.h"
#include "tests/support/harness.h"
#include "tests/support/pdf_readback.h"

namespace vedo::test {
namespace {

namespace fs = std::filesystem;

// Passes a run on to the PDF destination and keeps the same bytes, with where each side began.
class RecordingSink : public PrinterSink {
  public:
    // The recorder owns the PDF destination and forwards its four calls to it, so a single run of
    // the layouts yields both the PDF and the bytes it was made from.
    explicit RecordingSink(std::unique_ptr<PrinterSink> pdf) : pdf_(std::move(pdf)) {}
    void BeginRun() override { pdf_->BeginRun(); }
    void BeginSide(int side) override {
        // The offset is taken before any byte of the side arrives, so side two's entry is also the
        // place where side one ends. An offset stays good when bytes grows and moves, which a
        // pointer would not.
        sideStarts[side] = bytes.size();
        pdf_->BeginSide(side);
    }
    void Write(std::string_view b) override {
        bytes.append(b);
        pdf_->Write(b);
    }
    void EndRun() override { pdf_->EndRun(); }

    std::string bytes;
    std::map<int, std::size_t> sideStarts;

  private:
    std::unique_ptr<PrinterSink> pdf_;
};

void FillReport(Program& p) {
    Report& r = p.report;
    r.PropertyRightsCode = 1;
    // Element 0 is skipped by default because the texts count from 1. The index in each value, as
    // in "Sub5" or "St17", tells which element a misplaced word came from.
    auto fill = [](auto& texts, const std::string& stem, std::size_t first = 1) {
        for (std::size_t i = first; i < texts.size(); ++i) texts[i] = stem + std::to_string(i);
    };
    fill(r.SubjectText, "Sub");
    fill(r.NeighborhoodText, "N");
    fill(r.LandUseText, "U");
    fill(r.NeighborhoodComment, "Neighborhood comment ");
    fill(r.SiteText, "St");
    fill(r.SiteComment, "Site comment ");
    for (int c = 1; c <= 5; ++c) fill(r.ImprovementColumn(c), "I" + std::to_string(c) + ".");
    for (int level = 0; level <= 3; ++level) fill(r.RoomGrid[level], "R" + std::to_string(level));
    fill(r.InteriorFinish, "Finish ");
    fill(r.HeatingCooling, "Heat ");
    fill(r.GeneralComment, "General comment ");
    fill(r.CostComment, "Cost comment ");
    fill(r.MarketComment, "Market comment ");
    fill(r.ConditionText, "Condition ");
    fill(r.ReconciliationText, "Reconciliation ");
    fill(r.SubjectMarketColumn, "Subj");
    for (int k = 1; k <= 26; ++k)
        for (int j = 1; j <= 3; ++j) {
            r.CompMarketText[k][j] = "C" + std::to_string(k) + "." + std::to_string(j);
            // Comparable 2 gets negative amounts: row 4 holds 401, -402 and 403.
            r.CompAdjustment[k][j] = static_cast<float>((j == 2 ? -1 : 1) * (k * 100 + j));
        }
    for (int n = 1; n <= 8; ++n) r.NeighborhoodCode[n] = static_cast<float>(n % 3 + 1);
    for (int n = 1; n <= 12; ++n) r.NeighborhoodRating[n] = static_cast<float>(n % 5 + 1);
    for (int n = 1; n <= 12; ++n) r.PropertyRating[n] = static_cast<float>(n % 4 + 1);
    for (int n = 1; n <= 9; ++n) {
        r.KitchenCode[n] = static_cast<float>(n % 2 + 1);
        r.AtticCode[n] = static_cast<float>(n % 2 + 1);
        r.CarStorageCode[n] = static_cast<float>(n % 2 + 1);
    }
    for (int n = 1; n <= 5; ++n) r.SiteImprovementCode[n] = static_cast<float>(n % 2 + 1);
    r.FinishedRooms = "7", r.FinishedBedrooms = "3", r.FinishedBaths = "2.5",
    r.FinishedArea = "1850";
    r.CarCount = 2, r.CarStorageCondition = "Good";
    r.DwellingArea = {0, 1500, 200, 0, 0}, r.DwellingRate = {0, 55.5f, 30, 0, 0};
    // The amounts are not worked out from area and rate: CostFigure[1] becomes 1007, not 1500 x
    // 55.5. The pages are compared with the stream, so the figures need not add up.
    for (int i = 1; i <= 18; ++i) r.CostFigure[i] = static_cast<float>(1000 * i + 7);
    r.WarrantyAnswer = "Y", r.WarrantyProgram = "HBW", r.WarrantyExpires = "2030";
    r.FhaVaConforms = "1", r.FhaVaExplanation1 = "Explained", r.FhaVaExplanation2 = "Twice";
    r.CompText = {"", "1 block", "2 blocks", "3 blocks", ""};
    r.CompPrice = {125000, 128000, 131500, 119900, 0};
    r.CompNetAdjustment[1] = 2500, r.CompNetAdjustment[2] = -3000;
    r.CompAdjustedValue = {0, 130500, 125000, 119900, 0};
    r.IndicatedMarketValue = 129000;
    r.EconomicRent = 1100, r.GrossRentMultiplier = 115, r.IncomeValue = 126500;
    r.RequirementCode = 1, r.InstructionsChoice = 2;
    r.AppraisalDate = "06/14/2027", r.EstimatedValueText = "129,000";
    p.AppraiserName = "J. Appraiser";
    p.PrintMark[1] = "X";
    p.PrintMark[2] = " ";
}

// The words of one side of the stream with their page, line and column: lines are counted from
// the side's start and continue on the next page after the 84th.
std::vector<std::pair<int, Item>> StreamWords(std::string_view side, int firstPage) {
    std::vector<std::pair<int, Item>> words;
    int line = 0;
    for (std::size_t start = 0; start < side.size();) {
        std::size_t end = side.find("\r\n", start);
        // A last line without CR LF still counts: end becomes the size, and start = end + 2 then
        // ends the loop. After a closing CR LF start equals the size, so no empty line is added.
        if (end == std::string_view::npos) end = side.size();
        ++line;
        const int page = firstPage + (line - 1) / 84;
        for (const Item& w :
             Words({{(line - 1) % 84 + 1, 1, std::string(side.substr(start, end - start))}}))
            words.push_back({page, w});
        start = end + 2;
    }
    return words;
}

TEST(PdfReport, AFilledReportLandsAtItsLinesAndColumnsOnBothSides) {
    REQUIRE_POPPLER();
    const fs::path dir = MakeScratchDirectory();
    // Written before the program and the PDF sink are made on this directory. The same numbers
    // come back below as the offsets {6, -4} and {-3, 11}; they all differ, so a swapped side or
    // axis shows.
    WriteBytes(dir / "printer.dat",
               "side1_right = 6\nside1_down = -4\nside2_right = -3\nside2_down = 11\n");
    HeadlessBackend io;
    Program p(io, dir);
    FillReport(p);
    auto recording = std::make_unique<RecordingSink>(MakePdfSink("form.pdf", dir));
    // Taken before the move: the recorder stays at its address when p.printerSink takes it over,
    // so the reference is good as long as p keeps that sink.
    RecordingSink& record = *recording;
    p.printerSink = std::move(recording);
    p.PrintChoice = 4;  // both sides
    record.BeginRun();
    // With PrintChoice 4 this call goes on to side two by itself, so there is no call of
    // SideTwoLayout.
    SideOneLayout(p);
    record.EndRun();

    // Must hold before the lookups below, since operator[] would add a missing side with offset 0.
    ASSERT_EQ(record.sideStarts.size(), 2u);
    const std::string_view all = record.bytes;
    const std::string_view one =
        all.substr(record.sideStarts[1], record.sideStarts[2] - record.sideStarts[1]);
    const std::string_view two = all.substr(record.sideStarts[2]);
    const auto oneWords = StreamWords(one, 1);
    const int sideTwoPage = oneWords.empty() ? 1 : oneWords.back().first + 1;
    const auto twoWords = StreamWords(two, sideTwoPage);
    // The floors keep the comparison from passing on an almost empty stream, and make
    // twoWords.back() below valid.
    ASSERT_GT(oneWords.size(), 150u);
    ASSERT_GT(twoWords.size(), 150u);

    std::vector<PdfPageSize> sizes;
    const auto read = ReadWords(dir / "form.pdf", &sizes);
    ASSERT_EQ(static_cast<int>(sizes.size()), twoWords.back().first);
    auto check = [&](const std::vector<std::pair<int, Item>>& words, SideOffset offset,
                     const char* what) {
        std::map<int, std::vector<Item>> byPage;
        for (const auto& [page, word] : words) byPage[page].push_back(word);
        for (const auto& [page, items] : byPage) ExpectWordsAt(read, page, items, offset, what);
    };
    check(oneWords, {6, -4}, "side one");
    check(twoWords, {-3, 11}, "side two");
    // Kept for a look when asked for.
    if (const char* keep = std::getenv("VEDO_KEEP_PDF"))
        fs::copy_file(dir / "form.pdf", keep, fs::copy_options::overwrite_existing);
    // Comes last, because both the reading and the optional copy need form.pdf.
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vedo::test
