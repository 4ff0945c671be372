// Rendering both sides of the form into memory: the layouts, the print head and the print steps
// with their trap checks, as a print run of both sides does them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "console/headless.h"
#include "print/side_one.h"
#include "program/program.h"

namespace vedo {

namespace {

// A report with every printed text at a realistic length and every code answered.
void Fill(Report& r) {
    // The fields are set directly and nothing here calculates, so figures that depend on each
    // other have to be kept in step by hand.
    r.PropertyRightsCode = 1;
    for (auto& t : r.SubjectText) t = "Subject text 1234";
    for (auto& t : r.NeighborhoodText) t = "120";
    for (auto& t : r.LandUseText) t = "25";
    for (auto& c : r.NeighborhoodCode) c = 2;
    for (auto& c : r.NeighborhoodRating) c = 3;
    for (auto& t : r.NeighborhoodComment) t = std::string(60, 'n');
    for (auto& t : r.SiteText) t = "Site 12";
    for (auto& c : r.SiteImprovementCode) c = 1;
    for (auto& t : r.SiteComment) t = std::string(60, 's');
    // Columns are asked for by number from 1 to 5, not from 0.
    for (int c = 1; c <= 5; ++c)
        for (auto& t : r.ImprovementColumn(c)) t = "Imp";
    for (auto& row : r.RoomGrid)
        for (auto& t : row) t = "1";
    for (auto& t : r.InteriorFinish) t = "Carpet";
    for (auto& t : r.HeatingCooling) t = "FWA";
    for (auto& c : r.KitchenCode) c = 1;
    for (auto& c : r.AtticCode) c = 2;
    for (auto& c : r.CarStorageCode) c = 1;
    for (auto& c : r.PropertyRating) c = 2;
    for (auto& t : r.GeneralComment) t = std::string(60, 'g');
    for (auto& t : r.CostComment) t = "Cost comment";
    for (auto& f : r.CostFigure) f = 12345;
    r.DwellingArea = {0, 1500, 200, 0, 0};
    r.DwellingRate = {0, 55, 30, 0, 0};
    r.WarrantyAnswer = "Y";
    r.FhaVaConforms = "1";
    for (auto& t : r.SubjectMarketColumn) t = "1850";
    for (auto& row : r.CompMarketText)
        for (auto& t : row) t = "Comparable";
    // The net adjustments below are set on their own, not summed from these.
    for (auto& row : r.CompAdjustment)
        for (auto& a : row) a = -1500;
    // From index 1 on, the three arrays agree: 128000 + 2500 = 130500, 131500 - 3000 = 128500, and
    // 119900 with no adjustment stays 119900.
    r.CompPrice = {125000, 128000, 131500, 119900, 0};
    r.CompNetAdjustment = {0, 2500, -3000, 0, 0, 0, 0, 0, 0, 0, 0};
    r.CompAdjustedValue = {0, 130500, 128500, 119900, 0};
    for (auto& t : r.MarketComment) t = std::string(60, 'm');
    // The value is rent times multiplier: 1100 x 115 = 126500.
    r.IncomeValue = 126500, r.EconomicRent = 1100, r.GrossRentMultiplier = 115;
    r.RequirementCode = 1, r.InstructionsChoice = 2;
    r.AppraisalDate = "07/01/26", r.EstimatedValueText = " 129000";
}

}  // namespace

static void BM_PrintBothSides(benchmark::State& state) {
    HeadlessBackend io;
    Program p(io);
    auto sink = std::make_unique<MemorySink>();
    // Taken before the move below, which hands the sink to the program; the pointer stays good
    // while printerSink holds that object.
    MemorySink* memory = sink.get();
    p.printerSink = std::move(sink);
    p.PrintMark[1] = "X";
    p.PrintMark[2] = " ";
    p.PrintChoice = 4;
    p.AppraiserName = "Pat Appraiser";
    // Filled once, outside the timed loop, so each pass prints the same report.
    Fill(p.report);
    for (auto _ : state) {
        // Without this the bytes would pile up from pass to pass, and the size used below would no
        // longer be that of one run.
        memory->bytes.clear();
        SideOneLayout(p);
        benchmark::DoNotOptimize(memory->bytes.data());
    }
    // The size left by the last pass stands for each of them.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(memory->bytes.size()));
    // A fixed figure, not counted from the output: a layout with another number of lines needs it
    // changed here.
    state.counters["lines"] = 168;
}
BENCHMARK(BM_PrintBothSides);

}  // namespace vedo
