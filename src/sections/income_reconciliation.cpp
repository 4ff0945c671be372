// Screens U to Y: the market data comments, the income approach, the requirements, the comments
// and conditions with the final reconciliation, and the date of appraisal.
#include <array>
#include <cmath>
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

// U to Y clear their screens to bright blank cells.
constexpr const Palette& kColours = kBrightClearedPalette;
// W shows the stored requirement in the entry colour.
constexpr Palette kRequirementColours{.Value = 11};
// X's approach values stand out in yellow.
constexpr Palette kConditionColours{.Cleared = 15, .Computed = 14};

// U's lines.
constexpr std::array<Field, 3> kMarketCommentLines{{CommentLine(3, fields::kMarketComment1),
                                                    CommentLine(4, fields::kMarketComment2),
                                                    CommentLine(5, fields::kMarketComment3)}};
// X's lines: the conditions under the title, the final reconciliation under its heading.
constexpr std::array<Field, 2> kConditionLines{
    {CommentLine(3, fields::kCondition1), CommentLine(4, fields::kCondition2)}};
constexpr std::array<Field, 3> kReconciliationLines{{CommentLine(12, fields::kReconciliation1),
                                                     CommentLine(13, fields::kReconciliation2),
                                                     CommentLine(14, fields::kReconciliation3)}};

// The three approach values, whole numbers with thousands commas in seven-character fields at
// columns 8, 30 and 52. A value of a million or more is written in full behind "%" over the blanks
// in front of the next label (the last one over the rest of the row), so the labels stay where
// they are.
std::string ApproachValues(const Report& r) {
    constexpr std::string_view mask = "###,###";
    struct Value {
        std::string_view label;
        int column;
        float value;
    };
    const std::array<Value, 3> values{
        {{"Cost:  ", 8, Number(r, {&fields::kCostIndicatedValue})},
         {"      Market:  ", 30, Number(r, {&fields::kSalesIndicatedValue})},
         {"      Income:  ", 52, Number(r, {&fields::kIncomeValue})}}};
    std::string row;
    for (const Value& v : values) {
        PutAt(row, v.column - Length(v.label), v.label);
        PutAt(row, v.column, std::string(mask.size(), ' '));
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int next =
            i + 1 < values.size()
                ? InkFrom(values[i + 1].column - Length(values[i + 1].label), values[i + 1].label)
                : Console::kColumns + 1;
        PutAt(row, values[i].column, AmountInRoom(mask, values[i].value, next - values[i].column));
    }
    return row;
}

std::string RequirementText(float code) {
    if (code == 1.0f) return "As Is";
    if (code == 2.0f) return "Subject To Repairs and Conditions Below";
    if (code == 3.0f) return "Completion of Plans and Specifications";
    return "No Selection Made";
}

// Only the three listed answers leave the screen; a fraction such as 2.5 names none of them.
bool IsRequirement(float code) {
    return code >= 1.0f && code <= 3.0f && code == std::floor(code);
}

}  // namespace

Destination SectionU(Program& p) {
    TitleRow(p, "U:  MARKET DATA COMMENTS", kColours);
    FieldTable(p.ui, kMarketCommentLines, p.report, kColours);
    return Destination::To(Place::SelectorNext);
}

Destination SectionV(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    Report& r = p.report;
    // V's lines: a label from column 1, the value at kValueColumn, the entry's "? " before it.
    struct IncomeLine {
        int Row;
        std::string_view Label;
        const FieldEntry* Field;
    };
    constexpr int kValueColumn = 30;
    const IncomeLine rent{3, "Economic Market Rent     |  ", &fields::kIncomeRent};
    const IncomeLine multiplier{4, "Gross Rent Multiplier    |  ", &fields::kIncomeMultiplier};
    const IncomeLine income{6, "Income Approach To Value |  ", &fields::kIncomeValue};
    TitleRow(p, "V:  INCOME APPROACH", kColours);
    con.Color(kColours.Label);
    for (const IncomeLine* line : {&rent, &multiplier, &income}) {
        con.Locate(line->Row, 1);
        con.Print(line->Label);
    }
    // A value, its row blanked from the entry's "? " on: after an entry the row shows the stored
    // value and nothing of the typed line or of a longer old value.
    const auto show = [&](const IncomeLine& line) {
        con.Color(kColours.Value);
        BlankToRowEnd(con, line.Row, kValueColumn - 1);
        con.Locate(line.Row, kValueColumn);
        con.Print(NumberText(Number(r, {line.Field})));
    };
    // Each entry is stored before the next is asked, so leaving there keeps it.
    const auto take = [&](const IncomeLine& line) {
        con.Color(kColours.Entry);
        con.Locate(line.Row, kValueColumn - 1);
        ValueEntryNumber(ui, "", false, [&](float entered) {
            StoreNumber(r, {line.Field}, entered);
            // The last entry gives the income at once.
            if (&line == &multiplier)
                Number(r, {income.Field}) = Number(r, {rent.Field}) * Number(r, {multiplier.Field});
        });
        show(line);
    };
    show(rent);
    show(multiplier);
    show(income);
    take(rent);
    take(multiplier);
    show(income);
    // The selector does not clear the screen, so the value stays in sight behind its box.
    return Destination::To(Place::SelectorNext);
}

Destination SectionW(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    // A refused answer is only remembered by the screen: the report keeps its code until an
    // answer from 1 to 3 is given, so leaving with F9 or F10 stores nothing out of range.
    float& requirement = Number(p.report, {&fields::kRequirement});
    float remembered = requirement;
    for (;;) {
        // Written row after row: the status line's own line end decides where the list starts,
        // so on the default report (no status line) everything below the title is one row lower.
        con.Color(kRequirementColours.Label, kRequirementColours.Screen);
        con.Clear();
        con.NewLine();
        con.Color(kRequirementColours.Title);
        con.PrintLine("W:  REQUIREMENTS:");
        StatusLine(ui, p.CurrentFileName);
        con.NewLine();
        con.Color(kRequirementColours.Label);
        con.PrintLine("     1) As Is");
        con.PrintLine("     2) Subject to repairs and conditions below");
        con.PrintLine("     3) Completion of Plans and Specifications");
        con.NewLine();
        con.NewLine();
        con.NewLine();
        con.Color(kRequirementColours.Value);
        con.PrintLine(RequirementText(remembered));
        con.NewLine();
        con.Color(kRequirementColours.Label);
        con.Print("Select: " + NumberText(remembered) + "   ");
        con.Color(kRequirementColours.Reply);
        const auto codeOf = [&](float entered) { return entered == 0.0f ? remembered : entered; };
        const float code = codeOf(ValueEntryNumber(ui, "", false, [&](float entered) {
            if (IsRequirement(codeOf(entered))) requirement = codeOf(entered);
        }));
        if (!IsRequirement(code)) {
            ui.Tone(tone::Refused);
            remembered = code;
            continue;
        }
        requirement = code;
        con.NewLine();
        con.NewLine();
        con.Color(kRequirementColours.Chosen);
        con.PrintLine(RequirementText(code));
        con.Color(kRequirementColours.Label);
        return Destination::To(Place::SelectorNext);
    }
}

Destination SectionX(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    Report& r = p.report;
    TitleRow(p, "X:  COMMENTS AND CONDITIONS", kConditionColours);
    DrawFields(ui, kConditionLines, r, kConditionColours);
    // The heading and the approach values between the two groups of lines.
    constexpr int kHeadingRow = 8;
    constexpr int kApproachRow = 10;
    con.Color(kConditionColours.Heading);
    con.Locate(kHeadingRow, 1);
    con.Print("    FINAL RECONCILIATION");
    StatusLine(ui, p.CurrentFileName);
    con.Color(kConditionColours.Computed);
    con.Locate(kApproachRow, 1);
    con.Print(ApproachValues(r));
    DrawFields(ui, kReconciliationLines, r, kConditionColours);
    EditFields(ui, kConditionLines, r);
    EditFields(ui, kReconciliationLines, r);
    return Destination::To(Place::SelectorNext);
}

Destination SectionY(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    Report& r = p.report;
    // The date and the estimated value are quoted items of the report file and are printed as
    // typed, so they keep their commas and colons; only what would break the quotes is mended
    // (their fields' rule).
    auto textEntry = [&](const FieldEntry& field) {
        con.Color(kColours.Entry);
        WholeLineEntry(ui, {}, [&](const std::string& line) { StoreText(r, {&field}, line); });
        con.Color(kColours.Label);
    };
    // Y's rows, top to bottom; a stored text is shown behind its label, cut to the row.
    constexpr int kCurrentDateRow = 3;
    constexpr int kDateEntryRow = 5;
    constexpr int kApproachRow = 9;
    constexpr int kCurrentValueRow = 11;
    constexpr int kValueEntryRow = 13;
    constexpr int kFirstInstructionRow = 16;
    constexpr int kSelectRow = 19;
    constexpr int kSelectEntryColumn = 20;
    constexpr std::string_view kCurrentDate = "Current Date : ";
    constexpr std::string_view kCurrentValue = "Current Estimated Value: ";
    constexpr std::string_view kSelect = "Select";
    const auto storedText = [&](int row, std::string_view label, std::string_view stored) {
        con.Locate(row, 1);
        con.Print(std::string(label) +
                  std::string(ShownPart(stored, Console::kColumns - Length(label))));
    };
    TitleRow(p, "Y:  DATE OF APPRAISAL", kColours);
    con.Color(kColours.Label);
    storedText(kCurrentDateRow, kCurrentDate, Text(r, {&fields::kAppraisalDate}));
    con.Locate(kDateEntryRow, 1);
    con.Print("Enter    Date: ");
    textEntry(fields::kAppraisalDate);
    con.Locate(kApproachRow, 1);
    con.Print(ApproachValues(r));
    storedText(kCurrentValueRow, kCurrentValue, Text(r, {&fields::kEstimatedValue}));
    con.Locate(kValueEntryRow, 1);
    con.Print("Estimated Market Value: ");
    textEntry(fields::kEstimatedValue);
    con.Locate(kFirstInstructionRow, 1);
    con.Print("1) FmHA &/or VA Instructions");
    con.Locate(kFirstInstructionRow + 1, 1);
    con.Print("2) Freddie Mac Form 439 Attached");
    con.Locate(kSelectRow, 1);
    // The choice is any number: one too wide for the place before the entry is shown as stars.
    const FieldRef instructions{&fields::kInstructions};
    con.Print(std::string(kSelect) +
              NumberInPlace(Number(r, instructions), kSelectEntryColumn - 1 - Length(kSelect)));
    while (con.CursorColumn() < kSelectEntryColumn) con.Print(" ");
    con.Color(kColours.Entry);
    ValueEntryNumber(ui, "", false, [&](float choice) { StoreNumber(r, instructions, choice); });
    con.Color(kColours.Label);
    return Destination::To(Place::MainMenu);
}

}  // namespace vedo
