// Screen S: the cost approach. One pass through the dwelling, extras, energy, patio, garage, site
// improvements, depreciation and site value lines, the amounts recomputed after every line, then
// the construction warranty questions.
#include <array>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "sections/cost_figures.h"
#include "sections/field_table.h"
#include "sections/screen_parts.h"
#include "sections/sections.h"
#include "ui/boxes.h"
#include "ui/entry.h"

namespace vedo {

namespace {

// S's own colours: the values typed stand in cyan beside the bright amounts worked out from them,
// entries are typed in light green, and the site improvements amount blinks red while it waits.
constexpr Palette kColours{.Cleared = 15, .Value = 3, .Entry = 10, .Question = 12, .Warning = 28};

constexpr std::string_view kAmountMask = "#######";
constexpr std::string_view kRateMask = "###";

// S's layout, each place written once. Every line ends in the amount column; the values typed
// on a line stand at the columns named for it, an entry's "? " two columns before its value.
constexpr int kAmountColumn = 50;
constexpr int kNoteColumn = 20;  // the note beside the title

// A line whose amount is one of the cost figures: its row, the label from column 1, the figure
// and the colour role of the amount.
struct CostLine {
    int Row;
    std::string_view Label;
    std::size_t Figure;
    int Palette::*Role = &Palette::Computed;
};

// The two dwelling lines: area @ rate. The rate is asked behind the "$", then shown in the
// amount's seven places from kRateColumn, over it.
constexpr std::array<CostLine, 2> kDwellingLines{{{3, "Dwelling:   ", 1}, {4, "Dwelling:   ", 2}}};
constexpr int kDwellingAreaColumn = 13;
constexpr int kDwellingUnitColumn = 20;
constexpr std::string_view kDwellingUnit = "  SqFt @";
constexpr std::string_view kDwellingDollar = " $   ";
constexpr int kDwellingRateEntryColumn = 31;
constexpr int kRateColumn = 29;
// A number's room: its own columns and the blanks after them, up to the next thing on its row.
// The amount column is the last thing on its row; an area runs up to its unit's first letter, a
// rate (first behind the "$", then over it) up to the amount column.
constexpr int kAmountRoom = RoomToRowEnd(kAmountColumn);
constexpr int kDwellingAreaRoom = InkFrom(kDwellingUnitColumn, kDwellingUnit) - kDwellingAreaColumn;
constexpr int kFirstRateColumn =
    kDwellingUnitColumn + static_cast<int>(kDwellingUnit.size() + kDwellingDollar.size());
constexpr int kRateRoom = kAmountColumn - kRateColumn;

// The described lines: a description typed from kDescriptionEntryColumn, shown from
// kDescriptionColumn, and an amount. Width is what is kept of a description, Shown what the
// screen shows of it before its entry. An extras amount is typed in the colour its description
// was just shown in; the energy and patio amounts, like every other amount, in the entry colour.
struct DescriptionPlace {
    int Row = 0;
    int Column = 1;
    std::string_view Label;
    int Width = 0;
    std::size_t Element = 0;
    int Palette::*Role = &Palette::Value;
    int Shown = 0;
};
struct DescribedLine {
    CostLine Line;
    DescriptionPlace Description;
    bool CutAtOnce;
    int Palette::*AmountEntry;
};
constexpr int kDescriptionEntryColumn = 15;
constexpr int kDescriptionColumn = 17;
constexpr DescribedLine Described(int row, std::string_view label, std::size_t comment, int width,
                                  int shown, std::size_t figure, bool cutAtOnce) {
    return {{row, label, figure},
            {.Row = row,
             .Column = kDescriptionColumn,
             .Label = {},
             .Width = width,
             .Element = comment,
             .Role = &Palette::Value,
             .Shown = shown},
            cutAtOnce,
            cutAtOnce ? &Palette::Value : &Palette::Entry};
}
constexpr std::array<DescribedLine, 2> kExtrasLines{{
    Described(5, "Extras:         ", 15, 18, 16, 3, true),
    Described(6, "Extras:         ", 16, 18, 16, 4, true),
}};
constexpr DescribedLine kEnergyLine = Described(7, "Energy Items:   ", 17, 8, 10, 5, false);
constexpr DescribedLine kPatioLine = Described(8, "Patio/Porch :   ", 18, 12, 11, 6, false);

// Garage area @ rate, both cost figures of their own.
constexpr CostLine kGarageLine{9, "Garage/Carport", 7};
constexpr std::size_t kGarageAreaFigure = 18;
constexpr std::size_t kGarageRateFigure = 17;
constexpr int kGarageAreaColumn = 15;
constexpr int kGarageUnitColumn = 22;
constexpr std::string_view kGarageUnit = " SqFt @";
constexpr int kGarageAreaRoom = InkFrom(kGarageUnitColumn, kGarageUnit) - kGarageAreaColumn;

constexpr CostLine kCostNewLine{11, "Total Estimated Cost New", 9};
// Physical, functional and external depreciation under their heading.
constexpr int kDepreciationHeadingRow = 13;
constexpr std::string_view kDepreciationHeading = "                 Phys      Func       Ext";
constexpr CostLine kDepreciationLine{14, "Depreciation  ", 10};
constexpr std::array<std::size_t, 3> kDepreciationFigures{14, 15, 16};
constexpr std::array<int, 3> kDepreciationColumns{15, 25, 35};
// Each depreciation runs up to the next one, the last up to the amount column.
constexpr int DepreciationRoom(std::size_t k) {
    return (k + 1 < kDepreciationColumns.size() ? kDepreciationColumns[k + 1] : kAmountColumn) -
           kDepreciationColumns[k];
}
constexpr CostLine kDepreciatedLine{15, "Depreciated Value Of Improvements   ", 11};
constexpr CostLine kSiteImprovementsLine{16, "Site Improvements 'as is' ", 8, &Palette::Value};
constexpr CostLine kSiteValueLine{18, "ESTIMATED SITE VALUE", 12, &Palette::Value};
constexpr int kIndicatedRuleColumn = 48;
constexpr std::string_view kIndicatedRule = "_________";
constexpr CostLine kIndicatedLine{20, "INDICATED VALUE BY COST APPROACH", 13};

// The warranty questions below the amounts; their rows are blanked when they are answered.
constexpr std::string_view kWarrantyQuestion = "Construction Warranty (Y/N)  ";
constexpr int kWarrantyAnswerShown = 40;
constexpr int kWarrantyProgramRow = 22;
constexpr int kWarrantyExpiresRow = 23;
constexpr int kWarrantyEntryColumn = 27;
constexpr int kWarrantyTextShown = 51;
constexpr int kFirstWarrantyRow = 21;
constexpr int kLastWarrantyRow = 24;

// The amounts drawn again after every line, in this order.
constexpr std::array<CostLine, 13> kAmountLines{{
    kDwellingLines[0],
    kDwellingLines[1],
    kExtrasLines[0].Line,
    kExtrasLines[1].Line,
    kEnergyLine.Line,
    kPatioLine.Line,
    kGarageLine,
    kCostNewLine,
    kDepreciationLine,
    kDepreciatedLine,
    kSiteImprovementsLine,
    kSiteValueLine,
    kIndicatedLine,
}};

// Blanks from the cursor up to the amount column, so that the amount stands at column 50.
void BlanksToAmountColumn(Console& con) {
    while (con.CursorColumn() < kAmountColumn && con.CursorColumn() < Console::kColumns)
        con.Print(" ");
}

// An amount in its seven places, or one too wide for them in full over the blank columns of its
// room; the room blanked by the caller.
void ShowAmount(Console& con, int row, int column, float value, int room) {
    con.Locate(row, column);
    con.Print(AmountInRoom(kAmountMask, value, room));
}

// An amount of the column at 50. Whatever an entry typed from there (or from further left) is
// blanked first: the column is the last thing on its row.
void ShowColumnAmount(Console& con, int row, float value) {
    BlankToRowEnd(con, row, kAmountColumn);
    con.Print(AmountInRoom(kAmountMask, value, kAmountRoom));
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

// A number entry at (row, column): `rule(entered, stored)` becomes the stored value, then `then`
// works out what follows from it.
void NumberAt(
    Ui& ui, int row, int column, float& stored, float (*rule)(float, float) = ZeroKeeps,
    bool stayOnLine = false, const std::function<void()>& then = [] {}) {
    ui.console.Locate(row, column);
    ValueEntryNumber(ui, "", stayOnLine, [&](float entered) {
        stored = rule(entered, stored);
        then();
    });
}

// A text entry at (row, column); `store` gets the text with its commas and colons mended.
std::string TextAt(Ui& ui, int row, int column, const TextStore& store) {
    ui.console.Locate(row, column);
    return ReplaceCommaColon(ValueEntryText(
        ui, "", false, [&](const std::string& typed) { store(ReplaceCommaColon(typed)); }));
}

std::string Cut(std::string text, std::size_t width) {
    if (text.size() > width) text.resize(width);
    return text;
}

void ShowCostFigures(Program& p) {
    Console& con = p.ui.console;
    auto& CostFigure = p.report.CostFigure;
    RecomputeCostFigures(p.report);
    for (const CostLine& line : kAmountLines) {
        con.Color(kColours.*line.Role);
        ShowColumnAmount(con, line.Row, CostFigure[line.Figure]);
    }
}

// A line's label from column 1 in the label colour, as far as its amount.
void LineLabel(Console& con, const CostLine& line) {
    con.Locate(line.Row, 1);
    con.Color(kColours.Label);
    con.Print(line.Label);
}

// The amount of a line after what the row already holds, in the line's colour.
void LineAmount(Console& con, const CostLine& line, const Report& r) {
    BlanksToAmountColumn(con);
    con.Color(kColours.*line.Role);
    con.Print(AmountInRoom(kAmountMask, r.CostFigure[line.Figure], kAmountRoom));
}

void DrawDescribed(Console& con, const DescribedLine& d, const Report& r) {
    LineLabel(con, d.Line);
    con.Color(kColours.*d.Description.Role);
    con.Print(FitText(r.CostComment[d.Description.Element],
                      static_cast<std::size_t>(d.Description.Shown)));
    LineAmount(con, d.Line, r);
}

void DrawCostScreen(Program& p) {
    Console& con = p.ui.console;
    const Report& r = p.report;
    const auto& CostFigure = r.CostFigure;
    TitleRow(p, "S:  COST APPROACH", kColours);
    con.Locate(kTitleRow, kNoteColumn);
    con.Color(kColours.Label);
    con.Print("Estimated Reproduction Cost ");

    // A line's labels stand at their columns before its numbers are drawn: a number too wide for
    // its places takes the blanks in front of the next label.
    for (std::size_t line = 1; line <= kDwellingLines.size(); ++line) {
        const CostLine& l = kDwellingLines[line - 1];
        LineLabel(con, l);
        con.Locate(l.Row, kDwellingUnitColumn);
        con.Print(std::string(kDwellingUnit) + std::string(kDwellingDollar));
        con.Color(kColours.Value);
        ShowAmount(con, l.Row, kDwellingAreaColumn, r.DwellingArea[line], kDwellingAreaRoom);
        con.Locate(l.Row, kFirstRateColumn);
        con.Print(AmountInRoom(kRateMask, r.DwellingRate[line], kAmountColumn - kFirstRateColumn));
        LineAmount(con, l, r);
    }
    for (const DescribedLine& d : kExtrasLines) DrawDescribed(con, d, r);
    DrawDescribed(con, kEnergyLine, r);
    DrawDescribed(con, kPatioLine, r);
    LineLabel(con, kGarageLine);
    con.Locate(kGarageLine.Row, kGarageUnitColumn);
    con.Print(kGarageUnit);
    con.Color(kColours.Value);
    ShowAmount(con, kGarageLine.Row, kGarageAreaColumn, CostFigure[kGarageAreaFigure],
               kGarageAreaRoom);
    ShowAmount(con, kGarageLine.Row, kRateColumn, CostFigure[kGarageRateFigure], kRateRoom);
    LineAmount(con, kGarageLine, r);

    for (const CostLine& line :
         {kCostNewLine, kDepreciatedLine, kSiteImprovementsLine, kSiteValueLine}) {
        LineLabel(con, line);
        LineAmount(con, line, r);
    }
    con.Locate(kDepreciationHeadingRow, 1);
    con.Color(kColours.Label);
    con.Print(kDepreciationHeading);
    LineLabel(con, kDepreciationLine);
    con.Color(kColours.Value);
    for (std::size_t k = 0; k < kDepreciationFigures.size(); ++k) {
        while (con.CursorColumn() < kDepreciationColumns[k]) con.Print(" ");
        con.Print(
            AmountInRoom(kAmountMask, CostFigure[kDepreciationFigures[k]], DepreciationRoom(k)));
    }
    LineAmount(con, kDepreciationLine, r);
    // The indicated value's line stands in the colour of the values typed until the first line
    // is entered and the amounts are drawn again.
    con.Locate(kIndicatedLine.Row - 1, kIndicatedRuleColumn);
    con.Color(kColours.Value);
    con.Print(kIndicatedRule);
    con.Locate(kIndicatedLine.Row, 1);
    con.Print(kIndicatedLine.Label);
    BlanksToAmountColumn(con);
    con.Print(AmountInRoom(kAmountMask, CostFigure[kIndicatedLine.Figure], kAmountRoom));
}

void DwellingLine(Program& p, std::size_t line) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    Report& r = p.report;
    const int row = kDwellingLines[line - 1].Row;
    con.Color(kColours.Entry);
    // Each value is settled as soon as it is typed, so leaving at the rate keeps the area.
    NumberAt(ui, row, kDwellingAreaColumn, r.DwellingArea[line], DwellingValue, true);
    NumberAt(ui, row, kDwellingRateEntryColumn, r.DwellingRate[line], DwellingValue, true, [&] {
        r.CostFigure[kDwellingLines[line - 1].Figure] = r.DwellingRate[line] * r.DwellingArea[line];
        RecomputeCostFigures(r);
    });
    // The rate is shown in seven places from kRateColumn, over the "$": what was typed behind
    // its "? " must not stay beside it.
    BlankEntries(con, row, kDwellingAreaColumn);
    con.Color(kColours.Label);
    con.Locate(row, kDwellingUnitColumn);
    con.Print(kDwellingUnit);
    con.Color(kColours.Value);
    ShowAmount(con, row, kDwellingAreaColumn, r.DwellingArea[line], kDwellingAreaRoom);
    ShowAmount(con, row, kRateColumn, r.DwellingRate[line], kRateRoom);
    ShowCostFigures(p);
}

// A described line after its text entry: the description (as far as the amount column) and the
// amount, on a line blanked from the entry's "? " on. Leaves the values' colour.
void ShowDescription(Console& con, const DescribedLine& d, std::string_view description,
                     float amount) {
    const int row = d.Line.Row;
    BlankEntries(con, row, kDescriptionEntryColumn);
    con.Color(kColours.*d.Description.Role);
    con.Locate(row, d.Description.Column);
    con.Print(ShownPart(description, kAmountColumn - 1 - d.Description.Column));
    con.Color(kColours.*d.Line.Role);
    ShowColumnAmount(con, row, amount);
    con.Color(kColours.*d.Description.Role);
}

// A described line's entries. The amount is asked only when the line has a description. An
// extras description is cut as soon as it is typed; the energy items and patio/porch ones are
// stored whole until the amount is asked (leaving there keeps the new description), then cut and
// shown again.
void DescribedLineEntry(Program& p, const DescribedLine& d) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    Report& r = p.report;
    std::string& description = r.CostComment[d.Description.Element];
    float& amount = r.CostFigure[d.Line.Figure];
    const auto width = static_cast<std::size_t>(d.Description.Width);
    con.Color(kColours.Entry);
    const std::string before = description;
    const std::string typed = TextAt(ui, d.Line.Row, kDescriptionEntryColumn, [&](std::string t) {
        if (d.CutAtOnce) t = Cut(t, width);
        if (!t.empty()) description = t;
    });
    // The stored description alone: a shorter one must not leave the end of the old one or of
    // the typed line beside it.
    ShowDescription(con, d, description, amount);
    if (!before.empty() || !typed.empty()) {
        con.Color(kColours.*d.AmountEntry);
        NumberAt(ui, d.Line.Row, kAmountColumn, amount, ZeroKeeps, false, [&] {
            if (!d.CutAtOnce) description = Cut(description, width);
            RecomputeCostFigures(r);
        });
    }
    if (!d.CutAtOnce) {
        description = Cut(description, width);
        ShowDescription(con, d, description, amount);
    }
    ShowCostFigures(p);
}

void GarageLine(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    auto& CostFigure = p.report.CostFigure;
    const int row = kGarageLine.Row;
    con.Color(kColours.Entry);
    NumberAt(ui, row, kGarageAreaColumn, CostFigure[kGarageAreaFigure]);
    NumberAt(ui, row, kRateColumn, CostFigure[kGarageRateFigure], ZeroKeeps, false, [&] {
        CostFigure[kGarageLine.Figure] =
            CostFigure[kGarageRateFigure] * CostFigure[kGarageAreaFigure];
        RecomputeCostFigures(p.report);
    });
    BlankEntries(con, row, kGarageAreaColumn);
    con.Color(kColours.Label);
    con.Locate(row, kGarageUnitColumn);
    con.Print(kGarageUnit);
    con.Color(kColours.Value);
    ShowAmount(con, row, kGarageAreaColumn, CostFigure[kGarageAreaFigure], kGarageAreaRoom);
    ShowAmount(con, row, kRateColumn, CostFigure[kGarageRateFigure], kRateRoom);
    ShowCostFigures(p);
}

// The site improvements amount blinks while it waits for its entry.
void SiteImprovementsLine(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    float& amount = p.report.CostFigure[kSiteImprovementsLine.Figure];
    con.Color(kColours.Warning);
    ShowAmount(con, kSiteImprovementsLine.Row, kAmountColumn, amount, kAmountRoom);
    con.Color(kColours.Entry);
    NumberAt(ui, kSiteImprovementsLine.Row, kAmountColumn, amount, ZeroKeeps, false,
             [&] { RecomputeCostFigures(p.report); });
    ShowCostFigures(p);
}

void DepreciationLine(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    auto& CostFigure = p.report.CostFigure;
    const int row = kDepreciationLine.Row;
    con.Color(kColours.Entry);
    for (std::size_t k = 0; k < kDepreciationFigures.size(); ++k) {
        float& figure = CostFigure[kDepreciationFigures[k]];
        NumberAt(ui, row, kDepreciationColumns[k], figure, ZeroKeeps, true, [&] {
            if (k + 1 < kDepreciationFigures.size()) return;
            CostFigure[kDepreciationLine.Figure] =
                (CostFigure[kDepreciationFigures[0]] + CostFigure[kDepreciationFigures[1]]) +
                CostFigure[kDepreciationFigures[2]];
            RecomputeCostFigures(p.report);
        });
    }
    con.Color(kColours.Value);
    const int blankFrom = Length(kDepreciationLine.Label);
    con.Locate(row, blankFrom);
    con.Print(std::string(static_cast<std::size_t>(Console::kColumns - blankFrom + 1), ' '));
    for (std::size_t k = 0; k < kDepreciationFigures.size(); ++k)
        ShowAmount(con, row, kDepreciationColumns[k], CostFigure[kDepreciationFigures[k]],
                   DepreciationRoom(k));
    ShowCostFigures(p);
}

void SiteValueLine(Program& p) {
    Ui& ui = p.ui;
    float& value = p.report.CostFigure[kSiteValueLine.Figure];
    p.ui.console.Color(kColours.Entry);
    NumberAt(ui, kSiteValueLine.Row, kAmountColumn, value, ZeroKeeps, false,
             [&] { RecomputeCostFigures(p.report); });
    ShowCostFigures(p);
}

void KeepUnlessEmpty(std::string& stored, const std::string& typed) {
    if (!typed.empty()) stored = typed;
}

// A warranty text on its row: the label, the stored text cut to the row, and the entry behind
// the label's last blanks.
void WarrantyText(Ui& ui, int row, std::string_view label, std::string& stored) {
    Console& con = ui.console;
    con.Locate(row, 1);
    con.Print(std::string(label) + std::string(ShownPart(stored, kWarrantyTextShown)));
    con.Color(kColours.Reply);
    TextAt(ui, row, kWarrantyEntryColumn,
           [&](const std::string& typed) { KeepUnlessEmpty(stored, typed); });
    con.Color(kColours.Label);
}

void WarrantyQuestions(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    Report& r = p.report;
    con.Color(kColours.Question);
    con.NewLine();
    // Stored texts longer than the row has room for are shown cut, so the entry stays on its row.
    con.Print(std::string(kWarrantyQuestion) +
              std::string(ShownPart(r.WarrantyAnswer, kWarrantyAnswerShown)));
    con.Color(kColours.Reply);
    ValueEntryText(ui, "", false, [&](const std::string& typed) {
        KeepUnlessEmpty(r.WarrantyAnswer, ReplaceCommaColon(typed));
    });
    con.Color(kColours.Label);
    const bool warranty =
        !r.WarrantyAnswer.empty() && (r.WarrantyAnswer[0] == 'Y' || r.WarrantyAnswer[0] == 'y');
    if (warranty) {
        WarrantyText(ui, kWarrantyProgramRow, "Name Of Warranty Program-   ", r.WarrantyProgram);
        WarrantyText(ui, kWarrantyExpiresRow, "Warranty Coverage Expires-  ", r.WarrantyExpires);
    }
    con.Color(kColours.Label);
    for (int row = kFirstWarrantyRow; row <= kLastWarrantyRow; ++row) {
        con.Locate(row, 1);
        con.Print(p.BlankLine);
    }
}

}  // namespace

Destination SectionS(Program& p) {
    DrawCostScreen(p);
    for (std::size_t line = 1; line <= kDwellingLines.size(); ++line) DwellingLine(p, line);
    for (const DescribedLine& d : kExtrasLines) DescribedLineEntry(p, d);
    DescribedLineEntry(p, kEnergyLine);
    DescribedLineEntry(p, kPatioLine);
    GarageLine(p);
    SiteImprovementsLine(p);
    DepreciationLine(p);
    SiteValueLine(p);
    WarrantyQuestions(p);
    return Destination::To(Place::SelectorNext);
}

}  // namespace vedo
