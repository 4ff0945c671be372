// Screen S: the cost approach. One pass through the dwelling, extras, energy, patio, garage, site
// improvements, depreciation and site value lines, the amounts recomputed after every line, then
// the construction warranty questions.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "report/entry_rules.h"
#include "report/fields.h"
#include "sections/cost_figures.h"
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
    const FieldEntry* Amount;
    int Palette::*Role = &Palette::Computed;
};

// A line of area @ rate, its amount their product. The area and the rate are asked at their
// columns (staying on the line where `StayOnLine`), then both are shown in the amount's seven
// places, the rate from kRateColumn.
struct MeasuredLine {
    CostLine Line;
    const FieldEntry* Area;
    const FieldEntry* Rate;
    int AreaColumn;
    int UnitColumn;
    std::string_view Unit;
    int RateEntryColumn;
    bool StayOnLine;
};

// The two dwelling lines: area @ rate. The rate is asked behind the "$", then shown over it.
constexpr int kDwellingAreaColumn = 13;
constexpr int kDwellingUnitColumn = 20;
constexpr std::string_view kDwellingUnit = "  SqFt @";
constexpr std::string_view kDwellingDollar = " $   ";
constexpr int kRateColumn = 29;
constexpr MeasuredLine Dwelling(int row, const FieldEntry& amount, const FieldEntry& area,
                                const FieldEntry& rate) {
    return {{row, "Dwelling:   ", &amount},
            &area,
            &rate,
            kDwellingAreaColumn,
            kDwellingUnitColumn,
            kDwellingUnit,
            31,
            true};
}
constexpr std::array<MeasuredLine, 2> kDwellingLines{{
    Dwelling(3, fields::kCostDwelling1, fields::kDwellingArea1, fields::kDwellingRate1),
    Dwelling(4, fields::kCostDwelling2, fields::kDwellingArea2, fields::kDwellingRate2),
}};
// A number's room: its own columns and the blanks after them, up to the next thing on its row.
// The amount column is the last thing on its row; an area runs up to its unit's first letter, a
// rate (first behind the "$", then over it) up to the amount column.
constexpr int kAmountRoom = RoomToRowEnd(kAmountColumn);
constexpr int AreaRoom(const MeasuredLine& m) {
    return InkFrom(m.UnitColumn, m.Unit) - m.AreaColumn;
}
constexpr int kFirstRateColumn =
    kDwellingUnitColumn + static_cast<int>(kDwellingUnit.size() + kDwellingDollar.size());
constexpr int kRateRoom = kAmountColumn - kRateColumn;

// The described lines: a description typed from kDescriptionEntryColumn, shown from
// kDescriptionColumn, and an amount. The entry's width is what is kept of a description, Shown
// what the screen shows of it before its entry. An extras amount is typed in the colour its
// description was just shown in; the energy and patio amounts, like every other amount, in the
// entry colour.
struct DescribedLine {
    CostLine Line;
    const FieldEntry* Description;
    int Shown;
    bool CutAtOnce;
    int Palette::*AmountEntry;
};
constexpr int kDescriptionEntryColumn = 15;
constexpr int kDescriptionColumn = 17;
constexpr int Palette::*kDescriptionRole = &Palette::Value;
constexpr DescribedLine Described(int row, std::string_view label, const FieldEntry& description,
                                  int shown, const FieldEntry& amount, bool cutAtOnce) {
    return {{row, label, &amount},
            &description,
            shown,
            cutAtOnce,
            cutAtOnce ? kDescriptionRole : &Palette::Entry};
}
constexpr std::array<DescribedLine, 2> kExtrasLines{{
    Described(5, "Extras:         ", fields::kCostExtras1Description, 16, fields::kCostExtras1,
              true),
    Described(6, "Extras:         ", fields::kCostExtras2Description, 16, fields::kCostExtras2,
              true),
}};
constexpr DescribedLine kEnergyLine =
    Described(7, "Energy Items:   ", fields::kCostEnergyItemsDescription, 10,
              fields::kCostEnergyItems, false);
constexpr DescribedLine kPatioLine =
    Described(8, "Patio/Porch :   ", fields::kCostPatioDescription, 11, fields::kCostPatio, false);

// Garage area @ rate, both cost figures of their own.
constexpr MeasuredLine kGarageLine{{9, "Garage/Carport", &fields::kCostGarage},
                                   &fields::kCostGarageArea,
                                   &fields::kCostGarageRate,
                                   15,
                                   22,
                                   " SqFt @",
                                   kRateColumn,
                                   false};

constexpr CostLine kCostNewLine{11, "Total Estimated Cost New", &fields::kCostTotalNew};
// Physical, functional and external depreciation under their heading.
constexpr int kDepreciationHeadingRow = 13;
constexpr std::string_view kDepreciationHeading = "                 Phys      Func       Ext";
constexpr CostLine kDepreciationLine{14, "Depreciation  ", &fields::kCostTotalDepreciation};
constexpr std::array<const FieldEntry*, 3> kDepreciations{&fields::kCostPhysicalDepreciation,
                                                          &fields::kCostFunctionalDepreciation,
                                                          &fields::kCostExternalDepreciation};
constexpr std::array<int, 3> kDepreciationColumns{15, 25, 35};
// Each depreciation runs up to the next one, the last up to the amount column.
constexpr int DepreciationRoom(std::size_t k) {
    return (k + 1 < kDepreciationColumns.size() ? kDepreciationColumns[k + 1] : kAmountColumn) -
           kDepreciationColumns[k];
}
constexpr CostLine kDepreciatedLine{15, "Depreciated Value Of Improvements   ",
                                    &fields::kCostDepreciatedImprovements};
constexpr CostLine kSiteImprovementsLine{16, "Site Improvements 'as is' ",
                                         &fields::kCostSiteImprovements, &Palette::Value};
constexpr CostLine kSiteValueLine{18, "ESTIMATED SITE VALUE", &fields::kCostSiteValue,
                                  &Palette::Value};
constexpr int kIndicatedRuleColumn = 48;
constexpr std::string_view kIndicatedRule = "_________";
constexpr CostLine kIndicatedLine{20, "INDICATED VALUE BY COST APPROACH",
                                  &fields::kCostIndicatedValue};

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
    kDwellingLines[0].Line,
    kDwellingLines[1].Line,
    kExtrasLines[0].Line,
    kExtrasLines[1].Line,
    kEnergyLine.Line,
    kPatioLine.Line,
    kGarageLine.Line,
    kCostNewLine,
    kDepreciationLine,
    kDepreciatedLine,
    kSiteImprovementsLine,
    kSiteValueLine,
    kIndicatedLine,
}};

// The stored value of one of S's fields (each a single field of the catalogue).
float& Value(Report& r, const FieldEntry& e) {
    return Number(r, {&e, 0});
}
float Value(const Report& r, const FieldEntry& e) {
    return Number(r, {&e, 0});
}
std::string& Words(Report& r, const FieldEntry& e) {
    return Text(r, {&e, 0});
}
const std::string& Words(const Report& r, const FieldEntry& e) {
    return Text(r, {&e, 0});
}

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

// A number entry at (row, column) into `field`, taken as the field's rule says; then `then` works
// out what follows from it.
void NumberAt(
    Program& p, int row, int column, const FieldEntry& field, bool stayOnLine = false,
    const std::function<void()>& then = [] {}) {
    float& stored = Value(p.report, field);
    p.ui.console.Locate(row, column);
    ValueEntryNumber(p.ui, "", stayOnLine, [&](float entered) {
        StoreNumber(stored, entered, field.rule);
        then();
    });
}

// A text entry at (row, column); `store` gets the text as typed (the field's rule mends it), the
// caller the text mended.
std::string TextAt(Ui& ui, int row, int column, const TextStore& store) {
    ui.console.Locate(row, column);
    return MendedText(ValueEntryText(ui, "", false, store));
}

std::string Cut(std::string text, std::size_t width) {
    if (text.size() > width) text.resize(width);
    return text;
}

void ShowCostFigures(Program& p) {
    Console& con = p.ui.console;
    RecomputeCostFigures(p.report);
    for (const CostLine& line : kAmountLines) {
        con.Color(kColours.*line.Role);
        ShowColumnAmount(con, line.Row, Value(p.report, *line.Amount));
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
    con.Print(AmountInRoom(kAmountMask, Value(r, *line.Amount), kAmountRoom));
}

// A measured line's unit, then its area and its rate in the amount's seven places, the rate
// from kRateColumn (over a dwelling line's "$").
void ShowMeasures(Console& con, const MeasuredLine& m, const Report& r) {
    const int row = m.Line.Row;
    con.Color(kColours.Label);
    con.Locate(row, m.UnitColumn);
    con.Print(m.Unit);
    con.Color(kColours.Value);
    ShowAmount(con, row, m.AreaColumn, Value(r, *m.Area), AreaRoom(m));
    ShowAmount(con, row, kRateColumn, Value(r, *m.Rate), kRateRoom);
}

// A dwelling line before its entries: the rate in its three places behind the "$".
void DrawDwelling(Console& con, const MeasuredLine& m, const Report& r) {
    const int row = m.Line.Row;
    LineLabel(con, m.Line);
    con.Locate(row, m.UnitColumn);
    con.Print(std::string(m.Unit) + std::string(kDwellingDollar));
    con.Color(kColours.Value);
    ShowAmount(con, row, m.AreaColumn, Value(r, *m.Area), AreaRoom(m));
    con.Locate(row, kFirstRateColumn);
    con.Print(AmountInRoom(kRateMask, Value(r, *m.Rate), kAmountColumn - kFirstRateColumn));
    LineAmount(con, m.Line, r);
}

void DrawDescribed(Console& con, const DescribedLine& d, const Report& r) {
    LineLabel(con, d.Line);
    con.Color(kColours.*kDescriptionRole);
    con.Print(FitText(Words(r, *d.Description), static_cast<std::size_t>(d.Shown)));
    LineAmount(con, d.Line, r);
}

void DrawDepreciation(Console& con, const Report& r) {
    con.Locate(kDepreciationHeadingRow, 1);
    con.Color(kColours.Label);
    con.Print(kDepreciationHeading);
    LineLabel(con, kDepreciationLine);
    con.Color(kColours.Value);
    for (std::size_t k = 0; k < kDepreciations.size(); ++k) {
        while (con.CursorColumn() < kDepreciationColumns[k]) con.Print(" ");
        con.Print(AmountInRoom(kAmountMask, Value(r, *kDepreciations[k]), DepreciationRoom(k)));
    }
    LineAmount(con, kDepreciationLine, r);
}

void DrawCostScreen(Program& p) {
    Console& con = p.ui.console;
    const Report& r = p.report;
    TitleRow(p, "S:  COST APPROACH", kColours);
    con.Locate(kTitleRow, kNoteColumn);
    con.Color(kColours.Label);
    con.Print("Estimated Reproduction Cost ");

    // A line's labels stand at their columns before its numbers are drawn: a number too wide for
    // its places takes the blanks in front of the next label.
    for (const MeasuredLine& m : kDwellingLines) DrawDwelling(con, m, r);
    for (const DescribedLine& d : kExtrasLines) DrawDescribed(con, d, r);
    DrawDescribed(con, kEnergyLine, r);
    DrawDescribed(con, kPatioLine, r);
    LineLabel(con, kGarageLine.Line);
    ShowMeasures(con, kGarageLine, r);
    LineAmount(con, kGarageLine.Line, r);

    for (const CostLine& line :
         {kCostNewLine, kDepreciatedLine, kSiteImprovementsLine, kSiteValueLine}) {
        LineLabel(con, line);
        LineAmount(con, line, r);
    }
    DrawDepreciation(con, r);
    // The indicated value's line stands in the colour of the values typed until the first line
    // is entered and the amounts are drawn again.
    con.Locate(kIndicatedLine.Row - 1, kIndicatedRuleColumn);
    con.Color(kColours.Value);
    con.Print(kIndicatedRule);
    con.Locate(kIndicatedLine.Row, 1);
    con.Print(kIndicatedLine.Label);
    BlanksToAmountColumn(con);
    con.Print(AmountInRoom(kAmountMask, Value(r, *kIndicatedLine.Amount), kAmountRoom));
}

// A measured line's area and rate, then the amount they make.
void MeasuredEntry(Program& p, const MeasuredLine& m) {
    Console& con = p.ui.console;
    Report& r = p.report;
    const int row = m.Line.Row;
    con.Color(kColours.Entry);
    // Each value is settled as soon as it is typed, so leaving at the rate keeps the area.
    NumberAt(p, row, m.AreaColumn, *m.Area, m.StayOnLine);
    NumberAt(p, row, m.RateEntryColumn, *m.Rate, m.StayOnLine, [&] {
        Value(r, *m.Line.Amount) = Value(r, *m.Rate) * Value(r, *m.Area);
        RecomputeCostFigures(r);
    });
    // What was typed behind the rate's "? " must not stay beside the rate shown over it.
    BlankEntries(con, row, m.AreaColumn);
    ShowMeasures(con, m, r);
    ShowCostFigures(p);
}

// A described line after its text entry: the description (as far as the amount column) and the
// amount, on a line blanked from the entry's "? " on. Leaves the values' colour.
void ShowDescription(Console& con, const DescribedLine& d, std::string_view description,
                     float amount) {
    const int row = d.Line.Row;
    BlankEntries(con, row, kDescriptionEntryColumn);
    con.Color(kColours.*kDescriptionRole);
    con.Locate(row, kDescriptionColumn);
    con.Print(ShownPart(description, kAmountColumn - 1 - kDescriptionColumn));
    con.Color(kColours.*d.Line.Role);
    ShowColumnAmount(con, row, amount);
    con.Color(kColours.*kDescriptionRole);
}

// A described line's entries. The amount is asked only when the line has a description. An
// extras description is cut as soon as it is typed; the energy items and patio/porch ones are
// stored whole until the amount is asked (leaving there keeps the new description), then cut and
// shown again.
void DescribedLineEntry(Program& p, const DescribedLine& d) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    Report& r = p.report;
    std::string& description = Words(r, *d.Description);
    const float& amount = Value(r, *d.Line.Amount);
    const auto width = static_cast<std::size_t>(d.Description->width);
    con.Color(kColours.Entry);
    const std::string before = description;
    const std::string typed = TextAt(ui, d.Line.Row, kDescriptionEntryColumn, [&](std::string t) {
        if (d.CutAtOnce) t = Cut(t, width);
        StoreText(description, t, d.Description->rule);
    });
    // The stored description alone: a shorter one must not leave the end of the old one or of
    // the typed line beside it.
    ShowDescription(con, d, description, amount);
    if (!before.empty() || !typed.empty()) {
        con.Color(kColours.*d.AmountEntry);
        NumberAt(p, d.Line.Row, kAmountColumn, *d.Line.Amount, false, [&] {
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

// An amount of the column at 50 typed over; what follows from it is worked out at once.
void ColumnAmountEntry(Program& p, const CostLine& line) {
    NumberAt(p, line.Row, kAmountColumn, *line.Amount, false,
             [&] { RecomputeCostFigures(p.report); });
    ShowCostFigures(p);
}

// The site improvements amount blinks while it waits for its entry.
void SiteImprovementsLine(Program& p) {
    Console& con = p.ui.console;
    const CostLine& line = kSiteImprovementsLine;
    con.Color(kColours.Warning);
    ShowAmount(con, line.Row, kAmountColumn, Value(p.report, *line.Amount), kAmountRoom);
    con.Color(kColours.Entry);
    ColumnAmountEntry(p, line);
}

void DepreciationLine(Program& p) {
    Console& con = p.ui.console;
    Report& r = p.report;
    const int row = kDepreciationLine.Row;
    con.Color(kColours.Entry);
    for (std::size_t k = 0; k < kDepreciations.size(); ++k) {
        NumberAt(p, row, kDepreciationColumns[k], *kDepreciations[k], true, [&] {
            if (k + 1 < kDepreciations.size()) return;
            Value(r, *kDepreciationLine.Amount) =
                (Value(r, *kDepreciations[0]) + Value(r, *kDepreciations[1])) +
                Value(r, *kDepreciations[2]);
            RecomputeCostFigures(r);
        });
    }
    con.Color(kColours.Value);
    const int blankFrom = Length(kDepreciationLine.Label);
    con.Locate(row, blankFrom);
    con.Print(std::string(static_cast<std::size_t>(Console::kColumns - blankFrom + 1), ' '));
    for (std::size_t k = 0; k < kDepreciations.size(); ++k)
        ShowAmount(con, row, kDepreciationColumns[k], Value(r, *kDepreciations[k]),
                   DepreciationRoom(k));
    ShowCostFigures(p);
}

void SiteValueLine(Program& p) {
    p.ui.console.Color(kColours.Entry);
    ColumnAmountEntry(p, kSiteValueLine);
}

// A warranty text on its row: the label, the stored text cut to the row, and the entry behind
// the label's last blanks.
void WarrantyText(Program& p, int row, std::string_view label, const FieldEntry& field) {
    Console& con = p.ui.console;
    std::string& stored = Words(p.report, field);
    con.Locate(row, 1);
    con.Print(std::string(label) + std::string(ShownPart(stored, kWarrantyTextShown)));
    con.Color(kColours.Reply);
    TextAt(p.ui, row, kWarrantyEntryColumn,
           [&](const std::string& typed) { StoreText(stored, typed, field.rule); });
    con.Color(kColours.Label);
}

void WarrantyQuestions(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    std::string& answer = Words(p.report, fields::kWarrantyAnswer);
    con.Color(kColours.Question);
    con.NewLine();
    // Stored texts longer than the row has room for are shown cut, so the entry stays on its row.
    con.Print(std::string(kWarrantyQuestion) +
              std::string(ShownPart(answer, kWarrantyAnswerShown)));
    con.Color(kColours.Reply);
    ValueEntryText(ui, "", false, [&](const std::string& typed) {
        StoreText(answer, typed, fields::kWarrantyAnswer.rule);
    });
    con.Color(kColours.Label);
    const bool warranty = !answer.empty() && (answer[0] == 'Y' || answer[0] == 'y');
    if (warranty) {
        WarrantyText(p, kWarrantyProgramRow, "Name Of Warranty Program-   ",
                     fields::kWarrantyProgram);
        WarrantyText(p, kWarrantyExpiresRow, "Warranty Coverage Expires-  ",
                     fields::kWarrantyExpires);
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
    for (const MeasuredLine& m : kDwellingLines) MeasuredEntry(p, m);
    for (const DescribedLine& d : kExtrasLines) DescribedLineEntry(p, d);
    DescribedLineEntry(p, kEnergyLine);
    DescribedLineEntry(p, kPatioLine);
    MeasuredEntry(p, kGarageLine);
    SiteImprovementsLine(p);
    DepreciationLine(p);
    SiteValueLine(p);
    WarrantyQuestions(p);
    return Destination::To(Place::SelectorNext);
}

}  // namespace vedo
