// Screen S: the cost approach. One pass through the dwelling, extras, energy, patio, garage, site
// improvements, depreciation and site value lines, the amounts recomputed after every line, then
// the construction warranty questions.
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "sections/cost_figures.h"
#include "sections/screen_parts.h"
#include "sections/sections.h"
#include "ui/boxes.h"
#include "ui/entry.h"

namespace vedo {

namespace {

constexpr std::string_view kAmountMask = "#######";
constexpr std::string_view kRateMask = "###";
constexpr int kAmountColumn = 50;

// Blanks from the cursor up to the amount column, so that the amount stands at column 50.
void BlanksToAmountColumn(Console& con) {
    while (con.CursorColumn() < kAmountColumn && con.CursorColumn() < Console::kColumns)
        con.Print(" ");
}

// An amount that is too wide for its seven places shows as "*******": in full it would run over
// the label or the amount beside it.
void ShowAmount(Console& con, int row, int column, float value) {
    con.Locate(row, column);
    con.Print(AmountInPlace(kAmountMask, value));
}

// An amount of the column at 50. Whatever an entry typed from there (or from further left) is
// blanked first: the column is the last thing on its row.
void ShowColumnAmount(Console& con, int row, float value) {
    BlankToRowEnd(con, row, kAmountColumn);
    con.Print(AmountInPlace(kAmountMask, value));
}

// Blanks the entries' part of a line, from `column` up to the amount column, so that a value
// drawn there again after its entry stands alone.
void BlankEntries(Console& con, int row, int column) {
    con.Locate(row, column);
    con.Print(std::string(static_cast<std::size_t>(kAmountColumn - column), ' '));
}

// A stored number taken again: an entry of 0 (or an empty line) brings back the old value.
float ZeroKeeps(float entered, float OldValue) {
    return entered == 0.0f ? OldValue : entered;
}

// A dwelling area or rate: zero keeps, and anything below one square foot or one dollar is 0.
float DwellingValue(float entered, float OldValue) {
    if (entered == 0.0f) return OldValue;
    return entered < 1.0f ? 0.0f : entered;
}

float NumberAt(Ui& ui, int row, int column, bool stayOnLine = false) {
    ui.console.Locate(row, column);
    return ValueEntryNumber(ui, "", stayOnLine);
}

std::string TextAt(Ui& ui, int row, int column) {
    ui.console.Locate(row, column);
    return ReplaceCommaColon(ValueEntryText(ui, ""));
}

std::string Cut(std::string text, std::size_t width) {
    if (text.size() > width) text.resize(width);
    return text;
}

void ShowCostFigures(Program& p) {
    Console& con = p.ui.console;
    auto& CostFigure = p.report.CostFigure;
    RecomputeCostFigures(p.report);
    con.Color(15);
    for (int row = 3; row <= 9; ++row)
        ShowColumnAmount(con, row, CostFigure[static_cast<std::size_t>(row - 2)]);
    ShowColumnAmount(con, 11, CostFigure[9]);
    ShowColumnAmount(con, 14, CostFigure[10]);
    ShowColumnAmount(con, 15, CostFigure[11]);
    con.Color(3);
    ShowColumnAmount(con, 16, CostFigure[8]);
    ShowColumnAmount(con, 18, CostFigure[12]);
    con.Color(15);
    ShowColumnAmount(con, 20, CostFigure[13]);
}

void DrawCostScreen(Program& p) {
    Console& con = p.ui.console;
    const Report& r = p.report;
    const auto& CostFigure = r.CostFigure;
    TitleRow(p, "S:  COST APPROACH", 15);
    con.Locate(1, 20);
    con.Color(7);
    con.Print("Estimated Reproduction Cost ");

    for (std::size_t line = 1; line <= 2; ++line) {
        con.Locate(static_cast<int>(line) + 2, 1);
        con.Color(7);
        con.Print("Dwelling:   ");
        con.Color(3);
        con.Print(AmountInPlace(kAmountMask, r.DwellingArea[line]));
        con.Color(7);
        con.Print("  SqFt @ $   ");
        con.Color(3);
        con.Print(AmountInPlace(kRateMask, r.DwellingRate[line]));
        BlanksToAmountColumn(con);
        con.Color(15);
        con.Print(AmountInPlace(kAmountMask, CostFigure[line]));
    }
    for (std::size_t line = 1; line <= 2; ++line) {
        con.Locate(static_cast<int>(line) + 4, 1);
        con.Color(7);
        con.Print("Extras:         ");
        con.Color(3);
        con.Print(FitText(r.CostComment[14 + line], 16));
        BlanksToAmountColumn(con);
        con.Color(15);
        con.Print(AmountInPlace(kAmountMask, CostFigure[2 + line]));
    }
    struct Described {
        int row;
        std::string_view label;
        std::size_t comment;
        std::size_t width;
        std::size_t figure;
    };
    for (const Described d : {Described{7, "Energy Items:   ", 17, 10, 5},
                              Described{8, "Patio/Porch :   ", 18, 11, 6}}) {
        con.Locate(d.row, 1);
        con.Color(7);
        con.Print(d.label);
        con.Color(3);
        con.Print(FitText(r.CostComment[d.comment], d.width));
        BlanksToAmountColumn(con);
        con.Color(15);
        con.Print(AmountInPlace(kAmountMask, CostFigure[d.figure]));
    }
    con.Locate(9, 1);
    con.Color(7);
    con.Print("Garage/Carport");
    con.Color(3);
    con.Print(AmountInPlace(kAmountMask, CostFigure[18]));
    con.Color(7);
    con.Print(" SqFt @");
    con.Color(3);
    con.Print(AmountInPlace(kAmountMask, CostFigure[17]));
    BlanksToAmountColumn(con);
    con.Color(15);
    con.Print(AmountInPlace(kAmountMask, CostFigure[7]));

    struct Total {
        int row;
        std::string_view label;
        std::size_t figure;
        int colour;
    };
    for (const Total t : {Total{11, "Total Estimated Cost New", 9, 15},
                          Total{15, "Depreciated Value Of Improvements   ", 11, 15},
                          Total{16, "Site Improvements 'as is' ", 8, 3},
                          Total{18, "ESTIMATED SITE VALUE", 12, 3}}) {
        con.Locate(t.row, 1);
        con.Color(7);
        con.Print(t.label);
        BlanksToAmountColumn(con);
        con.Color(t.colour);
        con.Print(AmountInPlace(kAmountMask, CostFigure[t.figure]));
    }
    con.Locate(13, 1);
    con.Color(7);
    con.Print("                 Phys      Func       Ext");
    con.Locate(14, 1);
    con.Print("Depreciation  ");
    con.Color(3);
    con.Print(AmountInPlace(kAmountMask, CostFigure[14]) + "   " +
              AmountInPlace(kAmountMask, CostFigure[15]) + "   " +
              AmountInPlace(kAmountMask, CostFigure[16]));
    BlanksToAmountColumn(con);
    con.Color(15);
    con.Print(AmountInPlace(kAmountMask, CostFigure[10]));
    con.Locate(19, 48);
    con.Color(3);
    con.Print("_________");
    con.Locate(20, 1);
    con.Print("INDICATED VALUE BY COST APPROACH");
    BlanksToAmountColumn(con);
    con.Print(AmountInPlace(kAmountMask, CostFigure[13]));
}

void DwellingLine(Program& p, std::size_t line) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    Report& r = p.report;
    const int row = static_cast<int>(line) + 2;
    con.Color(10);
    // Each value is settled as soon as it is typed, so leaving at the rate keeps the area.
    r.DwellingArea[line] = DwellingValue(NumberAt(ui, row, 13, true), r.DwellingArea[line]);
    r.DwellingRate[line] = DwellingValue(NumberAt(ui, row, 31, true), r.DwellingRate[line]);
    r.CostFigure[line] = r.DwellingRate[line] * r.DwellingArea[line];
    // The rate is shown in seven places from column 29, over the "$": what was typed behind the
    // "? " at 31 must not stay beside it.
    BlankEntries(con, row, 13);
    con.Color(7);
    con.Locate(row, 20);
    con.Print("  SqFt @");
    con.Color(3);
    ShowAmount(con, row, 13, r.DwellingArea[line]);
    ShowAmount(con, row, 29, r.DwellingRate[line]);
    ShowCostFigures(p);
}

// A described line after its text entry: the description from column 17 (as far as the amount
// column) and the amount, on a line blanked from the entry's "? " on. Leaves foreground 3.
void ShowDescription(Console& con, int row, std::string_view description, float amount) {
    BlankEntries(con, row, 15);
    con.Color(3);
    con.Locate(row, 17);
    con.Print(ShownPart(description, kAmountColumn - 1 - 17));
    con.Color(15);
    ShowColumnAmount(con, row, amount);
    con.Color(3);
}

// An extras line: the amount is asked only when the line has a description.
void ExtrasLine(Program& p, std::size_t line) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    Report& r = p.report;
    const int row = static_cast<int>(line) + 4;
    std::string& description = r.CostComment[14 + line];
    float& amount = r.CostFigure[2 + line];
    con.Color(10);
    const std::string before = description;
    const std::string typed = Cut(TextAt(ui, row, 15), 18);
    if (!typed.empty()) description = typed;
    // The stored description alone: a shorter one must not leave the end of the old one or of
    // the typed line beside it.
    ShowDescription(con, row, description, amount);
    if (!before.empty() || !description.empty()) amount = ZeroKeeps(NumberAt(ui, row, 50), amount);
    ShowCostFigures(p);
}

// The energy items and patio/porch lines: as an extras line, but the amount is asked before the
// description is cut and shown.
void DescribedLine(Program& p, int row, std::size_t comment, std::size_t width,
                   std::size_t figure) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    Report& r = p.report;
    std::string& description = r.CostComment[comment];
    con.Color(10);
    const std::string before = description;
    const std::string typed = TextAt(ui, row, 15);
    // Stored before the amount is asked, so that leaving there keeps the new description.
    if (!typed.empty()) description = typed;
    ShowDescription(con, row, description, r.CostFigure[figure]);
    if (!before.empty() || !typed.empty())
        r.CostFigure[figure] = ZeroKeeps(NumberAt(ui, row, 50), r.CostFigure[figure]);
    description = Cut(description, width);
    ShowDescription(con, row, description, r.CostFigure[figure]);
    ShowCostFigures(p);
}

void GarageLine(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    auto& CostFigure = p.report.CostFigure;
    con.Color(10);
    CostFigure[18] = ZeroKeeps(NumberAt(ui, 9, 15), CostFigure[18]);
    CostFigure[17] = ZeroKeeps(NumberAt(ui, 9, 29), CostFigure[17]);
    BlankEntries(con, 9, 15);
    con.Color(7);
    con.Locate(9, 22);
    con.Print(" SqFt @");
    con.Color(3);
    ShowAmount(con, 9, 15, CostFigure[18]);
    ShowAmount(con, 9, 29, CostFigure[17]);
    CostFigure[7] = CostFigure[17] * CostFigure[18];
    ShowCostFigures(p);
}

void SiteImprovementsLine(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    auto& CostFigure = p.report.CostFigure;
    con.Color(28);
    ShowAmount(con, 16, kAmountColumn, CostFigure[8]);
    con.Color(10);
    CostFigure[8] = ZeroKeeps(NumberAt(ui, 16, kAmountColumn), CostFigure[8]);
    ShowCostFigures(p);
}

void DepreciationLine(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    auto& CostFigure = p.report.CostFigure;
    con.Color(10);
    CostFigure[14] = ZeroKeeps(NumberAt(ui, 14, 15, true), CostFigure[14]);
    CostFigure[15] = ZeroKeeps(NumberAt(ui, 14, 25, true), CostFigure[15]);
    CostFigure[16] = ZeroKeeps(NumberAt(ui, 14, 35, true), CostFigure[16]);
    con.Color(3);
    con.Locate(14, 14);
    con.Print(std::string(Console::kColumns - 13, ' '));
    ShowAmount(con, 14, 15, CostFigure[14]);
    ShowAmount(con, 14, 25, CostFigure[15]);
    ShowAmount(con, 14, 35, CostFigure[16]);
    CostFigure[10] = (CostFigure[14] + CostFigure[15]) + CostFigure[16];
    ShowCostFigures(p);
}

void SiteValueLine(Program& p) {
    Ui& ui = p.ui;
    p.ui.console.Color(10);
    p.report.CostFigure[12] = ZeroKeeps(NumberAt(ui, 18, kAmountColumn), p.report.CostFigure[12]);
    ShowCostFigures(p);
}

void KeepUnlessEmpty(std::string& stored, const std::string& typed) {
    if (!typed.empty()) stored = typed;
}

void WarrantyQuestions(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    Report& r = p.report;
    con.Color(12);
    con.NewLine();
    // Stored texts longer than the row has room for are shown cut, so the entry stays on its row.
    con.Print("Construction Warranty (Y/N)  " + std::string(ShownPart(r.WarrantyAnswer, 40)));
    con.Color(3);
    KeepUnlessEmpty(r.WarrantyAnswer, ReplaceCommaColon(ValueEntryText(ui, "")));
    con.Color(7);
    const bool warranty =
        !r.WarrantyAnswer.empty() && (r.WarrantyAnswer[0] == 'Y' || r.WarrantyAnswer[0] == 'y');
    if (warranty) {
        con.Locate(22, 1);
        con.Print("Name Of Warranty Program-   " + std::string(ShownPart(r.WarrantyProgram, 51)));
        con.Color(3);
        const std::string program = TextAt(ui, 22, 27);
        con.Color(7);
        KeepUnlessEmpty(r.WarrantyProgram, program);
        con.Locate(23, 1);
        con.Print("Warranty Coverage Expires-  " + std::string(ShownPart(r.WarrantyExpires, 51)));
        con.Color(3);
        const std::string expires = TextAt(ui, 23, 27);
        con.Color(7);
        KeepUnlessEmpty(r.WarrantyExpires, expires);
    }
    con.Color(7);
    for (int row = 21; row <= 24; ++row) {
        con.Locate(row, 1);
        con.Print(p.BlankLine);
    }
}

}  // namespace

Destination SectionS(Program& p) {
    DrawCostScreen(p);
    DwellingLine(p, 1);
    DwellingLine(p, 2);
    ExtrasLine(p, 1);
    ExtrasLine(p, 2);
    DescribedLine(p, 7, 17, 8, 5);
    DescribedLine(p, 8, 18, 12, 6);
    GarageLine(p);
    SiteImprovementsLine(p);
    DepreciationLine(p);
    SiteValueLine(p);
    WarrantyQuestions(p);
    return Destination::To(Place::SelectorNext);
}

}  // namespace vedo
