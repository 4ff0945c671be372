// Screen T: the sales comparison grid. One key picks a column (the subject, a comparable, or the
// indicated market value); the column is then filled from top to bottom in one pass and the grid
// is drawn again.
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "core/number_text.h"
#include "report/entry_rules.h"
#include "report/fields.h"
#include "report/report_format.h"
#include "sections/comps_search.h"
#include "sections/market_figures.h"
#include "sections/screen_parts.h"
#include "sections/sections.h"
#include "ui/boxes.h"
#include "ui/dialog_box.h"
#include "ui/entry.h"

namespace vedo {

namespace {

constexpr char kVertical = '\xB3';
constexpr char kHorizontal = '\xC4';
// T calls for the indicated market value with its caption blinking bright.
constexpr Palette kColours{.Warning = 31};

// Where T's rows stand on the screen: the title and key bar, the sales rows, the grid page under
// its heading, and the summary.
constexpr int kTitleRow = 1;
constexpr int kKeyBarRow = 2;
constexpr int kPriceRow = 6;
constexpr int kSourceRow = 7;  // the last of the sales rows
constexpr int kPageHeadingRow = 8;
constexpr int kFirstPageRow = 9;
constexpr int kBlankRow = 20;
constexpr int kSummaryRuleRow = 21;
constexpr int kNetAdjustmentRow = 22;
constexpr int kAdjustedValueRow = 23;
constexpr int kLastRuleRow = 24;

// One row of T: its caption, the subject's field (none on the proximity row), the comparables'
// field and, on the grid rows below the sales rows, the comparables' adjustments. What a row holds
// and how many columns its cells take come from its entries; the table only places them.
struct MarketRow {
    std::string_view Caption;
    const FieldEntry* Subject;
    const FieldEntry* Comparable;
    const FieldEntry* Adjustment = nullptr;
    int SalesRow = 0;  // a sales row's screen row; the grid rows stand on their page
};

// The rows in the order the passes take them.
constexpr std::array<MarketRow, 28> kMarketRows{{
    {"Addr", &fields::kSalesSubjectAddress, &fields::kSalesComparableAddress, nullptr, 3},
    {"City", &fields::kSalesSubjectCity, &fields::kSalesComparableCity, nullptr, 4},
    {"Prox.", nullptr, &fields::kCompProximity, nullptr, 5},
    {"Price", &fields::kSubjectPrice, &fields::kCompPrice, nullptr, kPriceRow},
    {"Source", &fields::kSalesSubjectSource, &fields::kSalesComparableSource, nullptr, kSourceRow},
    {"Sls Con", &fields::kSalesSubjectSalesConcessions1, &fields::kSalesComparableSalesConcessions1,
     &fields::kSalesComparableSalesConcessions1Adjustment},
    {"Sls Con", &fields::kSalesSubjectSalesConcessions2, &fields::kSalesComparableSalesConcessions2,
     &fields::kSalesComparableSalesConcessions2Adjustment},
    {"Date", &fields::kSalesSubjectDateOfSale, &fields::kSalesComparableDateOfSale,
     &fields::kSalesComparableDateOfSaleAdjustment},
    {"Loc", &fields::kSalesSubjectLocation, &fields::kSalesComparableLocation,
     &fields::kSalesComparableLocationAdjustment},
    {"Site", &fields::kSalesSubjectSiteView, &fields::kSalesComparableSiteView,
     &fields::kSalesComparableSiteViewAdjustment},
    {"Design", &fields::kSalesSubjectDesign, &fields::kSalesComparableDesign,
     &fields::kSalesComparableDesignAdjustment},
    {"Quality", &fields::kSalesSubjectQuality, &fields::kSalesComparableQuality,
     &fields::kSalesComparableQualityAdjustment},
    {"Age", &fields::kSalesSubjectAge, &fields::kSalesComparableAge,
     &fields::kSalesComparableAgeAdjustment},
    {"Cond", &fields::kSalesSubjectCondition, &fields::kSalesComparableCondition,
     &fields::kSalesComparableConditionAdjustment},
    {"Rooms", &fields::kSalesSubjectRooms, &fields::kSalesComparableRooms,
     &fields::kSalesComparableRoomsAdjustment},
    {"Area", &fields::kSalesSubjectLivingArea, &fields::kSalesComparableLivingArea,
     &fields::kSalesComparableLivingAreaAdjustment},
    {"Bsmt", &fields::kSalesSubjectBasement, &fields::kSalesComparableBasement,
     &fields::kSalesComparableBasementAdjustment},
    {"FinRms", &fields::kSalesSubjectFinishedRooms, &fields::kSalesComparableFinishedRooms,
     &fields::kSalesComparableFinishedRoomsAdjustment},
    {"Utility", &fields::kSalesSubjectFunctionalUtility, &fields::kSalesComparableFunctionalUtility,
     &fields::kSalesComparableFunctionalUtilityAdjustment},
    {"Ht/AC", &fields::kSalesSubjectHeatingCooling, &fields::kSalesComparableHeatingCooling,
     &fields::kSalesComparableHeatingCoolingAdjustment},
    {"Garage", &fields::kSalesSubjectGarage, &fields::kSalesComparableGarage,
     &fields::kSalesComparableGarageAdjustment},
    {"Porch", &fields::kSalesSubjectPorch, &fields::kSalesComparablePorch,
     &fields::kSalesComparablePorchAdjustment},
    {"Patios", &fields::kSalesSubjectPatios, &fields::kSalesComparablePatios,
     &fields::kSalesComparablePatiosAdjustment},
    {"Energy", &fields::kSalesSubjectEnergy, &fields::kSalesComparableEnergy,
     &fields::kSalesComparableEnergyAdjustment},
    {"Items", &fields::kSalesSubjectItems, &fields::kSalesComparableItems,
     &fields::kSalesComparableItemsAdjustment},
    {"Fplace", &fields::kSalesSubjectFireplaces, &fields::kSalesComparableFireplaces,
     &fields::kSalesComparableFireplacesAdjustment},
    {"Other", &fields::kSalesSubjectOther1, &fields::kSalesComparableOther1,
     &fields::kSalesComparableOther1Adjustment},
    {"Other", &fields::kSalesSubjectOther2, &fields::kSalesComparableOther2,
     &fields::kSalesComparableOther2Adjustment},
}};

// The grid row of the market grid's arrays a grid row stands for.
constexpr std::size_t GridRowOf(const MarketRow& row) {
    return row.Adjustment->index;
}
// Page one holds the grid rows from the first concessions row to the living area, page two the
// rest.
constexpr std::size_t kFirstGridRow = fields::kSalesComparableSalesConcessions1.index;
constexpr std::size_t kLastPageOneRow = fields::kSalesComparableLivingArea.index;
constexpr int PageOf(const MarketRow& row) {
    return GridRowOf(row) <= kLastPageOneRow ? 1 : 2;
}

// The columns, their widths taken from the entries: the caption, the subject, and per comparable
// a blank, its text, a blank, its number and the closing line. A sales row's text runs over the
// comparable's blank and number places.
constexpr int kComparables = fields::kCompPrice.last;
constexpr int kCaptionWidth = 8;
constexpr std::string_view kNumberCellMask = "######";
constexpr int kNumberWidth = static_cast<int>(kNumberCellMask.size());
constexpr int kSubjectWidth = fields::kSalesSubjectAddress.width;
constexpr int kTextWidth = fields::kSalesComparableDesign.width;
constexpr int kCellWidth = 1 + kTextWidth + 1 + kNumberWidth;  // up to the closing line
constexpr int kSubjectColumn = kCaptionWidth + 2;
constexpr int kGridWidth = kSubjectColumn + kSubjectWidth + kComparables * (kCellWidth + 1);

constexpr bool IsNumber(const FieldEntry& e) {
    return e.kind == FieldKind::Number;
}

// A subject's text stands in the subject column, a comparable's in its cell behind the blank,
// a number at the cell's end: the table's entries must fit the columns they are given.
constexpr bool RowsFitColumns() {
    for (const MarketRow& row : kMarketRows) {
        if (row.Subject && !IsNumber(*row.Subject) && row.Subject->width != kSubjectWidth)
            return false;
        const int width = row.Comparable->width;
        if (!IsNumber(*row.Comparable) &&
            (row.Adjustment ? width != kTextWidth : width < kTextWidth || width >= kCellWidth))
            return false;
    }
    return kGridWidth < Console::kColumns;
}
static_assert(RowsFitColumns());

constexpr int EntryColumn(int j) {
    return kSubjectColumn + kSubjectWidth + 2 + (j - 1) * (kCellWidth + 1);
}  // 22, 41, 60
constexpr int AdjustmentColumn(int j) {
    return EntryColumn(j) + kTextWidth + 1;
}  // 33, 52, 71

// The screen row of a row: its own for a sales row, its place on its page for a grid row.
constexpr int ScreenRowOf(const MarketRow& row) {
    if (row.SalesRow != 0) return row.SalesRow;
    const std::size_t first = PageOf(row) == 1 ? kFirstGridRow : kLastPageOneRow + 1;
    return kFirstPageRow + static_cast<int>(GridRowOf(row) - first);
}

std::string Line(int count) {
    return std::string(static_cast<std::size_t>(count), kHorizontal);
}
// A number cell is closed by the vertical line right after its six places, so a number too wide
// for them has no room beyond them: it fills them with "*" rather than push the row's lines.
std::string NumberCell(float value) {
    return AmountInRoom(kNumberCellMask, value, kNumberWidth);
}

// A comparable's cell up to its closing line: its text behind a blank, its number at the end.
// A text wider than a grid cell's runs over the blank and the number's places; on the last
// comparable it takes the blank before the grid's closing line too.
std::string ComparableCell(std::string_view text, int width, int j, std::optional<float> number) {
    std::string cell(static_cast<std::size_t>(kCellWidth), ' ');
    const int shown = width > kTextWidth && j == kComparables ? kCellWidth - 1 : width;
    PutAt(cell, 2, FitText(text, static_cast<std::size_t>(shown)));
    if (number) PutAt(cell, kCellWidth - kNumberWidth + 1, NumberCell(*number));
    return cell;
}

// A summary row: its caption, the subject's text and each comparable's figure of `figures`.
std::string SummaryRow(const Report& r, std::string_view caption, std::string_view subject,
                       const FieldEntry& figures) {
    std::string row =
        FitText(caption, kCaptionWidth) + kVertical + FitText(subject, kSubjectWidth) + kVertical;
    for (int j = 1; j <= kComparables; ++j) {
        row += ComparableCell({}, kTextWidth, j, Number(r, {&figures, j})) + kVertical;
    }
    return row;
}

// The subject's cell: its text, its price at the cell's end, or on the proximity row the bar.
std::string SubjectCell(const Program& p, const MarketRow& row) {
    if (!row.Subject) return FitText(p.BarString, kSubjectWidth);
    const FieldRef subject{row.Subject, 0};
    if (IsNumber(*row.Subject))
        return std::string(kSubjectWidth - kNumberWidth, ' ') +
               NumberCell(Number(p.report, subject));
    return FitText(Text(p.report, subject), kSubjectWidth);
}

std::string RowText(const Program& p, const MarketRow& row) {
    const Report& r = p.report;
    std::string text =
        FitText(row.Caption, kCaptionWidth) + kVertical + SubjectCell(p, row) + kVertical;
    for (int j = 1; j <= kComparables; ++j) {
        const FieldRef field{row.Comparable, j};
        if (IsNumber(*row.Comparable))
            text += ComparableCell({}, 0, j, Number(r, field));
        else if (row.Adjustment)
            text += ComparableCell(Text(r, field), kTextWidth, j, Number(r, {row.Adjustment, j}));
        else
            text += ComparableCell(Text(r, field), row.Comparable->width, j, std::nullopt);
        text += kVertical;
    }
    return text;
}

void PrintRow(Console& con, int row, const std::string& text) {
    con.Locate(row, 1);
    con.Print(text);
}

void DrawRow(Program& p, const MarketRow& row) {
    PrintRow(p.ui.console, ScreenRowOf(row), RowText(p, row));
}

// The sales rows: address, city, proximity, price and data source.
void DrawSalesRows(Program& p) {
    p.ui.console.Color(kColours.Label, kColours.Screen);
    for (const MarketRow& row : kMarketRows)
        if (row.SalesRow != 0) DrawRow(p, row);
}

// Grid page one or two under its heading.
void DrawGridPage(Program& p, int page) {
    Console& con = p.ui.console;
    con.Color(kColours.Heading, kColours.Screen);
    PrintRow(con, kPageHeadingRow, Line(34) + (page == 1 ? "Part One" : "Part Two") + Line(35));
    con.Color(kColours.Label, kColours.Screen);
    for (const MarketRow& row : kMarketRows)
        if (row.Adjustment && PageOf(row) == page) DrawRow(p, row);
}

// What the summary works out for one column (the other comparables keep their stored figures).
void SummaryFigures(Report& r, int GridColumn) {
    RefreshAdjustedValue(r, GridColumn);
    r.EstimatedValueText = EstimatedValueFromMarket(r.IndicatedMarketValue);
}

// The summary for one column only: the other comparables keep and show their stored figures.
void Summary(Program& p, int GridColumn) {
    Console& con = p.ui.console;
    Report& r = p.report;
    con.Color(kColours.Computed, kColours.Screen);
    SummaryFigures(r, GridColumn);
    PrintRow(con, kSummaryRuleRow, Line(kGridWidth));
    PrintRow(con, kNetAdjustmentRow,
             SummaryRow(r, "Net Adj.", p.BarString, fields::kCompNetAdjustment));
    PrintRow(con, kAdjustedValueRow,
             SummaryRow(r, "Adj.Val.", r.EstimatedValueText, fields::kCompAdjustedValue));
    PrintRow(con, kLastRuleRow, Line(kGridWidth));
    con.Color(kColours.Label, kColours.Screen);
}

void DrawGrid(Program& p, int GridColumn) {
    Console& con = p.ui.console;
    con.Color(kColours.Title, kColours.Screen);
    con.Locate(kTitleRow, 1);
    con.Print("T:  MARKET DATA");
    StatusLine(p.ui, p.CurrentFileName);
    DrawSalesRows(p);
    DrawGridPage(p, 1);
    con.Color(kColours.Label, kColours.Screen);
    PrintRow(con, kBlankRow, p.BlankLine);
    PrintRow(con, kSummaryRuleRow, p.BlankLine);
    Summary(p, GridColumn);
}

void KeyBar(Console& con) {
    con.Locate(kKeyBarRow, 1);
    auto part = [&](int fg, std::string_view text) {
        con.Color(fg, kColours.BarBackground);
        con.Print(text);
    };
    part(kColours.BarKey, "  E");
    part(kColours.BarText, "xit     ");
    part(kColours.BarKey, "S");
    part(kColours.BarText, "ubject ");
    part(kColours.BarText, "   Comparable #");
    part(kColours.BarKey, "1");
    part(kColours.BarText, "      Comparable #");
    part(kColours.BarKey, "2");
    part(kColours.BarText, "      Comparable #");
    part(kColours.BarKey, "3    ");
    con.Locate(kKeyBarRow, 1);
}

// Columns 1 to 76 of row 2 with only the chosen label; column 77 keeps the key bar's last cell.
void SelectionBar(Console& con, int column, std::string_view label) {
    std::string bar(76, ' ');
    bar.replace(static_cast<std::size_t>(column - 1), label.size(), label);
    con.Color(kColours.BarText, kColours.BarBackground);
    PrintRow(con, kKeyBarRow, bar);
    con.Color(kColours.Label, kColours.Screen);
}

// The row an entry was typed on, drawn again from the stored values once the entry is settled: a
// long entry runs over the cells beside it and a short one leaves the end of the old text. The
// sales rows are drawn again together. The colours in force stay.
void DrawAgain(Program& p, const MarketRow& row) {
    Console& con = p.ui.console;
    const int fg = con.Foreground(), bg = con.Background();
    con.Color(kColours.Label, kColours.Screen);
    // A long entry scrolls in place up to the row's end, past the grid's last line.
    BlankToRowEnd(con, ScreenRowOf(row), kGridWidth + 1);
    if (row.SalesRow != 0)
        DrawSalesRows(p);
    else
        DrawRow(p, row);
    con.Color(fg, bg);
}

// A line entry at (row, column); `store` gets the line as typed (the field's rule mends it), the
// caller the line mended.
std::string LineAt(Ui& ui, int row, int column, const TextStore& store) {
    ui.console.Locate(row, column);
    return MendedText(WholeLineEntry(ui, {}, store));
}

float NumberAt(Ui& ui, int row, int column, const NumberStore& store) {
    ui.console.Locate(row, column);
    return ValueEntryNumber(ui, "", false, store);
}

// A field's entry on `row` at `column`, taken as the field's rule says; `then` runs once a number
// is taken.
void EntryAt(
    Program& p, const MarketRow& row, const FieldRef& field, int column,
    const std::function<void()>& then = [] {}) {
    const EntryRule rule = field.entry->rule;
    if (IsNumber(*field.entry)) {
        float& stored = Number(p.report, field);
        NumberAt(p.ui, ScreenRowOf(row), column, [&](float entered) {
            StoreNumber(stored, entered, rule);
            then();
        });
    } else {
        std::string& stored = Text(p.report, field);
        LineAt(p.ui, ScreenRowOf(row), column,
               [&](const std::string& typed) { StoreText(stored, typed, rule); });
    }
}

void SubjectPass(Program& p) {
    Console& con = p.ui.console;
    con.Color(kColours.Entry, kColours.Screen);
    for (const MarketRow& row : kMarketRows) {
        if (!row.Subject) continue;  // the proximity is the comparables' only
        if (row.Adjustment && PageOf(row) == 2 && GridRowOf(row) == kLastPageOneRow + 1) {
            con.Color(kColours.Label, kColours.Screen);
            DrawGridPage(p, 2);
            con.Color(kColours.Entry, kColours.Screen);
        }
        EntryAt(p, row, {row.Subject, 0}, kSubjectColumn);
        DrawAgain(p, row);
    }
}

// A grid row's adjustment of comparable j, asked once its text is settled.
void AdjustmentEntry(Program& p, int j, const MarketRow& row) {
    EntryAt(p, row, {row.Adjustment, j}, AdjustmentColumn(j), [&] { SummaryFigures(p.report, j); });
    p.ui.console.Color(kColours.Label, kColours.Screen);
    DrawAgain(p, row);
    Summary(p, j);
}

// One description row of comparable j: an untouched row becomes "Equal" without an adjustment.
void RowEntry(Program& p, int j, const MarketRow& row) {
    Console& con = p.ui.console;
    const FieldRef field{row.Comparable, j};
    std::string& text = Text(p.report, field);
    const float adjustment = Number(p.report, {row.Adjustment, j});
    const int screenRow = ScreenRowOf(row);
    con.Color(kColours.Entry, kColours.Screen);
    const std::string old = text;
    const auto untouched = [&](const std::string& typed) {
        return adjustment == 0.0f && old.empty() && typed.empty();
    };
    const std::string typed =
        LineAt(p.ui, screenRow, EntryColumn(j), [&](const std::string& typed) {
            // The text is settled before the adjustment is asked, so that leaving there (F9, F10)
            // keeps the old text of an empty entry instead of storing nothing, and never stores a
            // bare ".".
            StoreText(text, typed, row.Comparable->rule);
            if (untouched(typed)) text = "Equal";
        });
    const bool equal = untouched(typed);
    if (equal) text = old;  // drawn as it was, then "Equal" over it
    DrawAgain(p, row);
    if (equal) {
        // "Equal" is written in the entry's colour, where it stands for what was not typed.
        text = "Equal";
        con.Locate(screenRow, EntryColumn(j));
        con.Print(FitText(text, static_cast<std::size_t>(row.Comparable->width)));
    }
    if (!equal && !(adjustment == 0.0f && old == "Equal" && typed == "Equal"))
        AdjustmentEntry(p, j, row);
}

// A sales row of comparable j; the price is followed by the column's summary.
void SalesEntry(Program& p, int j, const MarketRow& row) {
    Console& con = p.ui.console;
    EntryAt(p, row, {row.Comparable, j}, EntryColumn(j));
    if (IsNumber(*row.Comparable)) con.Color(kColours.Label, kColours.Screen);
    DrawAgain(p, row);
    if (IsNumber(*row.Comparable)) Summary(p, j);
}

void ComparablePass(Program& p, int j) {
    p.ui.console.Color(kColours.Entry, kColours.Screen);
    for (const MarketRow& row : kMarketRows) {
        if (!row.Adjustment) {
            SalesEntry(p, j, row);
            continue;
        }
        if (PageOf(row) == 2 && GridRowOf(row) == kLastPageOneRow + 1) {
            DrawGridPage(p, 2);
            RefreshCompFigure(p.report, j);
        }
        RowEntry(p, j, row);
    }
}

void MarketValueEntry(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    const std::string caption = std::string("MktValue") + kVertical;
    con.Color(kColours.Warning, kColours.Screen);
    PrintRow(con, kAdjustedValueRow, caption);
    con.Color(kColours.Entry, kColours.Screen);
    Report& r = p.report;
    float& value = Number(r, {&fields::kSalesIndicatedValue, 0});
    NumberAt(ui, kAdjustedValueRow, kSubjectColumn, [&](float entered) {
        StoreNumber(value, entered, fields::kSalesIndicatedValue.rule);
    });
    // The row as the summary draws it, but under "MktValue" with the value now stored, so that
    // nothing of the typed line stays over the adjusted values.
    con.Color(kColours.Computed, kColours.Screen);
    BlankToRowEnd(con, kAdjustedValueRow, kGridWidth + 1);
    PrintRow(
        con, kAdjustedValueRow,
        SummaryRow(r, "MktValue", EstimatedValueFromMarket(value), fields::kCompAdjustedValue));
}

// The search box of the comparables store: a column asked, a line of words, the sales found.
constexpr DialogBox kSearchBox{.top = 3, .column = 3, .width = 74, .rows = 16};
constexpr int kListRows = 12;  // body rows 3 to 14 hold the sales, under the words and heading
constexpr std::string_view kFindLabel = "=Comps";
constexpr int kFindKeyIndex = 6;  // F7

std::string AmountText(const std::optional<double>& v) {
    if (!v) return "";
    return std::to_string(static_cast<long long>(*v));
}

// A line of the list: address, price, date, area and the report with the sale's column in it.
std::string ListLine(std::string_view address, std::string_view price, std::string_view date,
                     std::string_view area, std::string_view report) {
    std::string line(68, ' ');
    PutAt(line, 1, FitText(address, 22));
    PutAt(line, 24, FitText(price, 8));
    PutAt(line, 33, FitText(date, 8));
    PutAt(line, 42, FitText(area, 6));
    PutAt(line, 49, FitText(report, 20));
    return line;
}

std::string FoundLine(const FoundComparable& f) {
    const std::string report = Utf8ToCp437(std::filesystem::path(f.report).filename().string());
    return ListLine(f.address, AmountText(f.price), f.date, AmountText(f.area),
                    report + (f.column == 0 ? " subj" : " #" + std::to_string(f.column)));
}

bool ColumnHoldsSale(const Report& r, int j) {
    for (const MarketRow& row : kMarketRows) {
        const FieldRef field{row.Comparable, j};
        if (IsNumber(*row.Comparable) ? Number(r, field) != 0.0f : !Text(r, field).empty())
            return true;
    }
    return false;
}

// The sale's own facts into comparable j: the sales rows but the proximity, and the descriptive
// rows of the grid; never an adjustment nor the proximity, which belonged to another subject.
void CopySale(Report& r, int j, const FoundComparable& f, const Report* from) {
    if (from) {
        for (const MarketRow& row : kMarketRows) {
            const FieldEntry* source = f.column == 0 ? row.Subject : row.Comparable;
            if (!source || row.Comparable == &fields::kCompProximity) continue;
            const FieldRef src{source, f.column}, dst{row.Comparable, j};
            if (IsNumber(*row.Comparable))
                Number(r, dst) = IsNumber(*source) ? Number(*from, src) : 0.0f;
            else
                Text(r, dst) =
                    Text(*from, src).substr(0, static_cast<std::size_t>(row.Comparable->width));
        }
    } else {
        // A sale of no report file (an imported one): what the store knows of it.
        Text(r, {&fields::kSalesComparableAddress, j}) =
            f.address.substr(0, static_cast<std::size_t>(fields::kSalesComparableAddress.width));
        Text(r, {&fields::kSalesComparableCity, j}) =
            f.city.substr(0, static_cast<std::size_t>(fields::kSalesComparableCity.width));
        Text(r, {&fields::kSalesComparableDateOfSale, j}) =
            f.date.substr(0, static_cast<std::size_t>(fields::kSalesComparableDateOfSale.width));
        if (f.price) Number(r, {&fields::kCompPrice, j}) = static_cast<float>(*f.price);
        if (f.area)
            Text(r, {&fields::kSalesComparableLivingArea, j}) = AmountText(f.area).substr(
                0, static_cast<std::size_t>(fields::kSalesComparableLivingArea.width));
    }
    RefreshCompFigure(r, j);
    // The column's adjusted value follows its new price at once: the grid shows the stored one
    // until the column's next pass.
    RefreshAdjustedValue(r, j);
}

std::optional<Report> ReportOfSale(const FoundComparable& f) {
    try {
        std::ifstream in(f.report, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        Report read;
        ReadReportText(bytes.str(), read);
        return read;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void SayInBox(Console& con, int line, std::string_view text,
              int DialogPalette::*ink = &DialogPalette::Text) {
    std::string padded = FitText(text, static_cast<std::size_t>(kSearchBox.width - 2));
    kSearchBox.Say(con, line, padded, ink);
}

void DrawFound(Console& con, const std::vector<FoundComparable>& found, std::size_t first,
               std::size_t chosen) {
    for (int i = 0; i < kListRows; ++i) {
        const std::size_t at = first + static_cast<std::size_t>(i);
        const std::string line = at < found.size() ? FoundLine(found[at]) : std::string();
        if (at == chosen) {
            con.Color(kDialogPalette.Background, kDialogPalette.Text);
            con.Locate(kSearchBox.top + 4 + i, kSearchBox.column + 2);
            con.Print(FitText(line, static_cast<std::size_t>(kSearchBox.width - 4)));
        } else {
            SayInBox(con, 3 + i, line);
        }
    }
}

// The search of the comparables store for comparable `j`, or for the one asked first when `j` is
// none of them; true when a sale was copied into it.
bool FindComparable(Program& p, int j) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    con.ShowCursor(false);
    kSearchBox.Draw(con);
    while (j < 1 || j > kComparables) {
        SayInBox(con, 0, "Find a sale for comparable 1, 2 or 3?", &DialogPalette::Question);
        const Key key = ui.WaitKey();
        if (key.Is(keys::Esc)) return false;
        if (!key.IsExtended() && key.ch >= '1' && key.ch <= '3')
            j = key.ch - '0';
        else
            ui.Tone(tone::EmptyBackspace);
    }
    SayInBox(con, 0, "Comparable #" + std::to_string(j) + ": words, $MIN-MAX for the price",
             &DialogPalette::Prompt);
    con.Color(kDialogPalette.Entry, kDialogPalette.Background);
    con.Locate(kSearchBox.top + 2, kSearchBox.column + 2);
    con.ShowCursor(true);
    const std::string line = WholeLineEntry(ui, {}, {});
    con.ShowCursor(false);
    // Nothing typed is nothing asked (Esc in the entry clears the line, as in every entry).
    if (line.find_first_not_of(' ') == std::string::npos) return false;
    const CompsSearch search = SearchComps(ui.files.WorkingDirectory(), line);
    if (!search.problem.empty() || search.found.empty()) {
        SayInBox(con, 2, search.problem.empty() ? "No sale in the store matches." : search.problem,
                 &DialogPalette::Urgent);
        SayInBox(con, 15, "Press a key", &DialogPalette::Prompt);
        ui.WaitKey();
        return false;
    }
    SayInBox(con, 2, ListLine("ADDRESS", "PRICE", "DATE", "AREA", "REPORT"),
             &DialogPalette::Prompt);
    SayInBox(con, 15, "Arrows move, Enter copies the sale, Esc leaves the column as it is",
             &DialogPalette::Prompt);
    std::size_t first = 0, chosen = 0;
    const std::size_t rows = static_cast<std::size_t>(kListRows);
    for (;;) {
        if (chosen < first) first = chosen;
        if (chosen >= first + rows) first = chosen - rows + 1;
        DrawFound(con, search.found, first, chosen);
        const Key key = ui.WaitKey();
        if (key.Is(keys::Esc)) return false;
        if (key.IsScan(keys::Up) && chosen > 0)
            --chosen;
        else if (key.IsScan(keys::Down) && chosen + 1 < search.found.size())
            ++chosen;
        else if (key.IsScan(keys::PgUp))
            chosen = chosen > rows ? chosen - rows : 0;
        else if (key.IsScan(keys::PgDn))
            chosen = std::min(chosen + rows, search.found.size() - 1);
        else if (key.Is(keys::Enter))
            break;
        else
            ui.Tone(tone::EmptyBackspace);
    }
    if (ColumnHoldsSale(p.report, j)) {
        SayInBox(con, 15, "Comparable #" + std::to_string(j) + " is not empty: replace it? (Y/N)",
                 &DialogPalette::Question);
        const Key answer = ui.WaitKey();
        if (!answer.Is('y') && !answer.Is('Y')) return false;
    }
    const FoundComparable& sale = search.found[chosen];
    const std::optional<Report> from = ReportOfSale(sale);
    CopySale(p.report, j, sale, from ? &*from : nullptr);
    return true;
}

// F7 taken inside T's entries for as long as it lives.
class FindKeyInEntries {
  public:
    explicit FindKeyInEntries(Ui& ui) : ui_(ui), replaced_(std::move(ui.screenKeys)) {
        ui_.screenKeys = {keys::F7};
    }
    ~FindKeyInEntries() { ui_.screenKeys = std::move(replaced_); }
    FindKeyInEntries(const FindKeyInEntries&) = delete;
    FindKeyInEntries& operator=(const FindKeyInEntries&) = delete;

  private:
    Ui& ui_;
    std::vector<std::uint8_t> replaced_;
};

// A pass (or the market value's entry) during which F7 opens the search box: onto comparable
// `GridColumn` when it is that comparable's pass, else asking for the column. F7 leaves the entry
// it was typed in as F9 would: what that entry had typed is not stored, what the entries before
// it stored stays. False when F7 cut the work short.
bool UntilFind(Program& p, int GridColumn, const std::function<void()>& work) {
    try {
        const FindKeyInEntries f7(p.ui);
        work();
        return true;
    } catch (const ScreenKey&) {
    }
    // The grid as it is stored behind the box, so that nothing of the line left half typed
    // stands on the screen.
    Console& con = p.ui.console;
    con.Color(kColours.Label, kColours.Screen);
    con.Clear();
    DrawGrid(p, GridColumn);
    KeyBar(con);
    FindComparable(p, GridColumn);
    return false;
}

}  // namespace

// T's own key on the key line for as long as T is up, however it is left.
class FindKeyLabel {
  public:
    explicit FindKeyLabel(Console& con) : con_(con) {
        con_.Keys().labels[kFindKeyIndex] = std::string(kFindLabel);
    }
    ~FindKeyLabel() { con_.Keys().labels[kFindKeyIndex].clear(); }
    FindKeyLabel(const FindKeyLabel&) = delete;
    FindKeyLabel& operator=(const FindKeyLabel&) = delete;

  private:
    Console& con_;
};

Destination SectionT(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    const FindKeyLabel findKey(con);
    con.Color(kColours.Label, kColours.Screen);
    con.Clear();
    int GridColumn = 0;
    for (;;) {
        DrawGrid(p, GridColumn);
        KeyBar(con);
        RefreshCompFigures(p.report);
        for (;;) {
            const Key key = ui.WaitKey();
            const std::size_t MarketChoice =
                key.IsExtended() ? 0
                                 : std::string_view("123sSeE").find(static_cast<char>(key.ch)) + 1;
            if (key.Is(keys::Esc)) return Destination::To(Place::SelectorNext);
            // After the search box the grid is drawn afresh, as on opening.
            const auto afterFind = [&] {
                GridColumn = 0;
                con.Color(kColours.Label, kColours.Screen);
                con.Clear();
            };
            if (key.IsScan(keys::F7)) {
                FindComparable(p, 0);
                afterFind();
                break;
            }
            if (MarketChoice >= 1 && MarketChoice <= 3) {
                GridColumn = static_cast<int>(MarketChoice);
                SelectionBar(con, EntryColumn(GridColumn) + 1,
                             "Comparable #" + std::to_string(GridColumn));
                if (!UntilFind(p, GridColumn, [&] { ComparablePass(p, GridColumn); })) afterFind();
                break;
            }
            if (MarketChoice == 4 || MarketChoice == 5) {
                GridColumn = 4;
                SelectionBar(con, 12, "Subject");
                if (!UntilFind(p, GridColumn, [&] { SubjectPass(p); })) afterFind();
                break;
            }
            if (MarketChoice == 6 || MarketChoice == 7) {
                GridColumn = 4;
                SelectionBar(con, 3, "Enter Indicated Market Value.....");
                if (UntilFind(p, GridColumn, [&] { MarketValueEntry(p); }))
                    return Destination::To(Place::SelectorNext);
                afterFind();
                break;
            }
            GridColumn = 0;
            ui.Tone(tone::EmptyBackspace);
            KeyBar(con);
        }
    }
}

}  // namespace vedo
