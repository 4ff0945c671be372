// Screen T: the sales comparison grid. One key picks a column (the subject, a comparable, or the
// indicated market value); the column is then filled from top to bottom in one pass and the grid
// is drawn again.
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "sections/cost_figures.h"
#include "sections/market_figures.h"
#include "sections/screen_parts.h"
#include "sections/sections.h"
#include "ui/boxes.h"
#include "ui/entry.h"

namespace vedo {

namespace {

constexpr char kVertical = '\xB3';
constexpr char kHorizontal = '\xC4';
// T calls for the indicated market value with its caption blinking bright.
constexpr Palette kColours{.Warning = 31};

// Captions of grid rows 1 to 26 (the "Prox." and "Price" rows have no row number).
constexpr std::array<std::string_view, 27> MarketRowLabel = {
    "",       "Addr",    "City",  "Source", "Sls Con", "Sls Con", "Date",   "Loc",    "Site",
    "Design", "Quality", "Age",   "Cond",   "Rooms",   "Area",    "Bsmt",   "FinRms", "Utility",
    "Ht/AC",  "Garage",  "Porch", "Patios", "Energy",  "Items",   "Fplace", "Other",  "Other"};

constexpr std::size_t kFirstAdjustedRow = 4;
constexpr std::size_t kLastPageOneRow = 14;
constexpr std::size_t kLastRow = 26;

// Where T's rows stand on the screen: the title and key bar, the sales rows, the grid page under
// its heading, and the summary.
constexpr int kTitleRow = 1;
constexpr int kKeyBarRow = 2;
constexpr int kAddressRow = 3;  // grid rows 1 and 2, address and city
constexpr int kProximityRow = 5;
constexpr int kPriceRow = 6;
constexpr int kSourceRow = 7;  // grid row 3
constexpr int kPageHeadingRow = 8;
constexpr int kFirstPageRow = 9;
constexpr int kBlankRow = 20;
constexpr int kSummaryRuleRow = 21;
constexpr int kNetAdjustmentRow = 22;
constexpr int kAdjustedValueRow = 23;
constexpr int kLastRuleRow = 24;
// The subject's entries stand behind the caption column.
constexpr int kSubjectColumn = 10;
// Every row of the grid ends at its last vertical line; beyond it only an entry's line writes.
constexpr int kGridWidth = 77;

// The screen row of grid row 1 to 3.
constexpr int SalesRow(std::size_t k) {
    return k == 3 ? kSourceRow : kAddressRow + static_cast<int>(k) - 1;
}
// The screen row of grid row 4 to 26 on its page.
constexpr int GridScreenRow(std::size_t k) {
    const std::size_t first = k <= kLastPageOneRow ? kFirstAdjustedRow : kLastPageOneRow + 1;
    return kFirstPageRow + static_cast<int>(k - first);
}

int EntryColumn(int j) {
    return 19 * j + 3;
}  // 22, 41, 60
int AdjustmentColumn(int j) {
    return 19 * j + 14;
}  // 33, 52, 71

std::string Line(int count) {
    return std::string(static_cast<std::size_t>(count), kHorizontal);
}
// A number cell is closed by the vertical line right after its six places, so a number too wide
// for them has no room beyond them: it fills them with "*" rather than push the row's lines.
constexpr std::string_view kNumberCellMask = "######";
std::string NumberCell(float value) {
    return AmountInRoom(kNumberCellMask, value, static_cast<int>(kNumberCellMask.size()));
}

std::string GridRowFormat(std::string_view caption, std::string_view subject,
                          const std::array<std::string, 3>& texts,
                          const std::array<float, 3>& numbers) {
    std::string row = FitText(caption, 8) + kVertical + FitText(subject, 10) + kVertical;
    for (std::size_t j = 0; j < 3; ++j)
        row += " " + FitText(texts[j], 10) + " " + NumberCell(numbers[j]) + kVertical;
    return row;
}

void PrintRow(Console& con, int row, const std::string& text) {
    con.Locate(row, 1);
    con.Print(text);
}

void DrawGridRow(Program& p, std::size_t k, int screenRow) {
    const Report& r = p.report;
    PrintRow(
        p.ui.console, screenRow,
        GridRowFormat(MarketRowLabel[k], r.SubjectMarketColumn[k],
                      {r.CompMarketText[k][1], r.CompMarketText[k][2], r.CompMarketText[k][3]},
                      {r.CompAdjustment[k][1], r.CompAdjustment[k][2], r.CompAdjustment[k][3]}));
}

// The sales rows: address, city, proximity, price and data source.
void DrawSalesRows(Program& p) {
    Console& con = p.ui.console;
    const Report& r = p.report;
    con.Color(kColours.Label, kColours.Screen);
    auto wide = [&](std::string_view caption, std::string_view subject,
                    const std::array<std::string_view, 3>& texts) {
        return FitText(caption, 8) + kVertical + FitText(subject, 10) + kVertical + " " +
               FitText(texts[0], 16) + " " + kVertical + " " + FitText(texts[1], 16) + " " +
               kVertical + " " + FitText(texts[2], 17) + kVertical;
    };
    for (std::size_t k = 1; k <= 2; ++k)
        PrintRow(con, SalesRow(k),
                 wide(MarketRowLabel[k], r.SubjectMarketColumn[k],
                      {r.CompMarketText[k][1], r.CompMarketText[k][2], r.CompMarketText[k][3]}));
    PrintRow(con, kProximityRow,
             wide("Prox.", p.BarString, {r.CompText[1], r.CompText[2], r.CompText[3]}));
    std::string price =
        FitText("Price", 8) + kVertical + "    " + NumberCell(r.CompPrice[0]) + kVertical;
    for (std::size_t j = 1; j <= 3; ++j)
        price += std::string(12, ' ') + NumberCell(r.CompPrice[j]) + kVertical;
    PrintRow(con, kPriceRow, price);
    std::string source = FitText(MarketRowLabel[3], 8) + kVertical +
                         FitText(r.SubjectMarketColumn[3], 10) + kVertical;
    for (std::size_t j = 1; j <= 3; ++j)
        source += " " + FitText(r.CompMarketText[3][j], 10) + std::string(7, ' ') + kVertical;
    PrintRow(con, kSourceRow, source);
}

// Grid page one (grid rows 4 to 14) or two (rows 15 to 26) under its heading.
void DrawGridPage(Program& p, int page) {
    Console& con = p.ui.console;
    con.Color(kColours.Heading, kColours.Screen);
    PrintRow(con, kPageHeadingRow, Line(34) + (page == 1 ? "Part One" : "Part Two") + Line(35));
    con.Color(kColours.Label, kColours.Screen);
    const std::size_t first = page == 1 ? kFirstAdjustedRow : kLastPageOneRow + 1;
    const std::size_t last = page == 1 ? kLastPageOneRow : kLastRow;
    for (std::size_t k = first; k <= last; ++k) DrawGridRow(p, k, GridScreenRow(k));
}

// The summary for one column only: the other comparables keep and show their stored figures.
void Summary(Program& p, int GridColumn) {
    Console& con = p.ui.console;
    Report& r = p.report;
    con.Color(kColours.Computed, kColours.Screen);
    RefreshAdjustedValue(r, GridColumn);
    PrintRow(con, kSummaryRuleRow, Line(kGridWidth));
    PrintRow(
        con, kNetAdjustmentRow,
        GridRowFormat("Net Adj.", p.BarString, {},
                      {r.CompNetAdjustment[1], r.CompNetAdjustment[2], r.CompNetAdjustment[3]}));
    r.EstimatedValueText = EstimatedValueFromMarket(r.IndicatedMarketValue);
    PrintRow(
        con, kAdjustedValueRow,
        GridRowFormat("Adj.Val.", r.EstimatedValueText.substr(0, 10), {},
                      {r.CompAdjustedValue[1], r.CompAdjustedValue[2], r.CompAdjustedValue[3]}));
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
// long entry runs over the cells beside it and a short one leaves the end of the old text. Grid
// row k stands on `screenRow`; the sales rows are drawn again together. The colours in force stay.
void DrawAgain(Program& p, int screenRow, std::size_t k = 0) {
    Console& con = p.ui.console;
    const int fg = con.Foreground(), bg = con.Background();
    con.Color(kColours.Label, kColours.Screen);
    // A long entry scrolls in place up to the row's end, past the grid's last line.
    BlankToRowEnd(con, screenRow, kGridWidth + 1);
    if (screenRow <= kSourceRow)
        DrawSalesRows(p);
    else
        DrawGridRow(p, k, screenRow);
    con.Color(fg, bg);
}

std::string LineAt(Ui& ui, int row, int column) {
    ui.console.Locate(row, column);
    return ReplaceCommaColon(WholeLineEntry(ui));
}

float NumberAt(Ui& ui, int row, int column) {
    ui.console.Locate(row, column);
    return ValueEntryNumber(ui, "");
}

// An empty entry keeps the text; a single "." empties it where `dotClears`.
void TakeText(std::string& stored, const std::string& typed, bool dotClears = true) {
    if (typed.empty()) return;
    if (dotClears && typed == ".")
        stored.clear();
    else
        stored = typed;
}

// 0 keeps the old price; a price below nothing is none.
void TakePrice(float& stored, float entered) {
    if (entered == 0.0f) return;
    stored = entered < 0.0f ? 0.0f : entered;
}

void SubjectPass(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    Report& r = p.report;
    auto& SubjectMarketColumn = r.SubjectMarketColumn;
    const auto text = [&](std::size_t k, int screenRow) {
        TakeText(SubjectMarketColumn[k], LineAt(ui, screenRow, kSubjectColumn));
        DrawAgain(p, screenRow, k);
    };
    con.Color(kColours.Entry, kColours.Screen);
    text(1, SalesRow(1));
    text(2, SalesRow(2));
    TakePrice(r.CompPrice[0], NumberAt(ui, kPriceRow, kSubjectColumn));
    DrawAgain(p, kPriceRow);
    text(3, SalesRow(3));
    for (std::size_t k = kFirstAdjustedRow; k <= kLastPageOneRow; ++k) text(k, GridScreenRow(k));
    con.Color(kColours.Label, kColours.Screen);
    DrawGridPage(p, 2);
    con.Color(kColours.Entry, kColours.Screen);
    for (std::size_t k = kLastPageOneRow + 1; k <= kLastRow; ++k) text(k, GridScreenRow(k));
}

// One description row of comparable j: an untouched row becomes "Equal" without an adjustment.
void RowEntry(Program& p, int j, std::size_t k, int screenRow) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    Report& r = p.report;
    const auto c = static_cast<std::size_t>(j);
    std::string& text = r.CompMarketText[k][c];
    float& adjustment = r.CompAdjustment[k][c];
    con.Color(kColours.Entry, kColours.Screen);
    const std::string old = text;
    const std::string typed = LineAt(ui, screenRow, EntryColumn(j));
    // The text is settled before the adjustment is asked, so that leaving there (F9, F10) keeps
    // the old text of an empty entry instead of storing nothing, and never stores a bare ".".
    if (typed == ".")
        text.clear();
    else if (!typed.empty())
        text = typed;
    const bool equal = adjustment == 0.0f && old.empty() && typed.empty();
    DrawAgain(p, screenRow, k);
    if (equal) {
        // "Equal" is written in the entry's colour, where it stands for what was not typed.
        text = "Equal";
        con.Locate(screenRow, EntryColumn(j));
        con.Print(FitText(text, 10));
    }
    if (!equal && !(adjustment == 0.0f && old == "Equal" && typed == "Equal")) {
        const float entered = NumberAt(ui, screenRow, AdjustmentColumn(j));
        // Adjustments are whole dollars: the fraction is dropped, toward zero for either sign.
        if (entered != 0.0f) adjustment = std::trunc(entered);
        con.Color(kColours.Label, kColours.Screen);
        DrawAgain(p, screenRow, k);
        Summary(p, j);
    }
}

void ComparablePass(Program& p, int j) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    Report& r = p.report;
    const auto c = static_cast<std::size_t>(j);
    const int column = EntryColumn(j);
    con.Color(kColours.Entry, kColours.Screen);
    TakeText(r.CompMarketText[1][c], LineAt(ui, SalesRow(1), column));
    DrawAgain(p, SalesRow(1));
    TakeText(r.CompMarketText[2][c], LineAt(ui, SalesRow(2), column));
    DrawAgain(p, SalesRow(2));
    TakeText(r.CompText[c], LineAt(ui, kProximityRow, column), false);
    DrawAgain(p, kProximityRow);
    TakePrice(r.CompPrice[c], NumberAt(ui, kPriceRow, column));
    con.Color(kColours.Label, kColours.Screen);
    DrawAgain(p, kPriceRow);
    Summary(p, j);
    TakeText(r.CompMarketText[3][c], LineAt(ui, SalesRow(3), column));
    DrawAgain(p, SalesRow(3));
    for (std::size_t k = kFirstAdjustedRow; k <= kLastPageOneRow; ++k)
        RowEntry(p, j, k, GridScreenRow(k));
    DrawGridPage(p, 2);
    RefreshCompFigure(r, j);
    for (std::size_t k = kLastPageOneRow + 1; k <= kLastRow; ++k)
        RowEntry(p, j, k, GridScreenRow(k));
}

void MarketValueEntry(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    const std::string caption = std::string("MktValue") + kVertical;
    con.Color(kColours.Warning, kColours.Screen);
    PrintRow(con, kAdjustedValueRow, caption);
    con.Color(kColours.Entry, kColours.Screen);
    const float entered = NumberAt(ui, kAdjustedValueRow, kSubjectColumn);
    Report& r = p.report;
    if (entered != 0.0f) r.IndicatedMarketValue = entered;
    // The row as the summary draws it, but under "MktValue" with the value now stored, so that
    // nothing of the typed line stays over the adjusted values.
    con.Color(kColours.Computed, kColours.Screen);
    BlankToRowEnd(con, kAdjustedValueRow, kGridWidth + 1);
    PrintRow(con, kAdjustedValueRow,
             GridRowFormat(
                 "MktValue", EstimatedValueFromMarket(r.IndicatedMarketValue).substr(0, 10), {},
                 {r.CompAdjustedValue[1], r.CompAdjustedValue[2], r.CompAdjustedValue[3]}));
}

}  // namespace

Destination SectionT(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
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
            if (MarketChoice >= 1 && MarketChoice <= 3) {
                GridColumn = static_cast<int>(MarketChoice);
                SelectionBar(con, EntryColumn(GridColumn) + 1,
                             "Comparable #" + std::to_string(GridColumn));
                ComparablePass(p, GridColumn);
                break;
            }
            if (MarketChoice == 4 || MarketChoice == 5) {
                GridColumn = 4;
                SelectionBar(con, 12, "Subject");
                SubjectPass(p);
                break;
            }
            if (MarketChoice == 6 || MarketChoice == 7) {
                GridColumn = 4;
                SelectionBar(con, 3, "Enter Indicated Market Value.....");
                MarketValueEntry(p);
                return Destination::To(Place::SelectorNext);
            }
            GridColumn = 0;
            ui.Tone(tone::EmptyBackspace);
            KeyBar(con);
        }
    }
}

}  // namespace vedo
