// Screens U to Y: the market data comments, the income approach, the requirements, the comments
// and conditions with the final reconciliation, and the date of appraisal.
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "report/report_format.h"
#include "sections/cost_figures.h"
#include "sections/screen_parts.h"
#include "sections/sections.h"
#include "ui/boxes.h"
#include "ui/entry.h"

namespace vedo {

namespace {

constexpr int kBlue = 1;

// A comment line as it waits to be edited: its text and underscores, one longer than its width.
// A line longer than its width (from a file written elsewhere) is shown cut to it.
void ShowCommentLine(Console& con, int row, const std::string& text, int width) {
    const std::string_view shown = ShownPart(text, width);
    con.Locate(row, 1);
    con.Print(std::string(shown) + Underscores(width + 1 - Length(shown)));
}

void EditCommentLine(Ui& ui, int row, std::string& text, int width) {
    ui.console.Locate(row, 1);
    ui.console.Print(ShownPart(text, width));
    const std::string EditResult = TextFieldEditor(ui, "", PositionCode(row, 1), width);
    if (!EditResult.empty()) text = EditResult;
}

struct CommentLine {
    int row;
    int width;
};

// The three approach values, whole numbers with thousands commas in seven-character fields.
std::string ApproachValues(const Report& r) {
    // A value of a million or more fills its field with "*" instead of pushing the next label.
    constexpr std::string_view mask = "###,###";
    return "Cost:  " + AmountInPlace(mask, r.CostFigure[13]) +
           "      Market:  " + AmountInPlace(mask, r.IndicatedMarketValue) +
           "      Income:  " + AmountInPlace(mask, r.IncomeValue);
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
    Console& con = p.ui.console;
    auto& MarketComment = p.report.MarketComment;
    constexpr std::array<CommentLine, 3> lines{{{3, 60}, {4, 77}, {5, 77}}};
    TitleRow(p, "U:  MARKET DATA COMMENTS", 15);
    for (std::size_t i = 0; i < lines.size(); ++i)
        ShowCommentLine(con, lines[i].row, MarketComment[i + 1], lines[i].width);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EditCommentLine(p.ui, lines[i].row, MarketComment[i + 1], lines[i].width);
    return Destination::To(Place::SelectorNext);
}

Destination SectionV(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    Report& r = p.report;
    TitleRow(p, "V:  INCOME APPROACH", 15);
    con.Color(7);
    con.Locate(3, 1);
    con.Print("Economic Market Rent     |  ");
    con.Locate(4, 1);
    con.Print("Gross Rent Multiplier    |  ");
    con.Locate(6, 1);
    con.Print("Income Approach To Value |  ");
    // A value from column 30, its row blanked from the entry's "? " on: after an entry the row
    // shows the stored value and nothing of the typed line or of a longer old value.
    const auto value = [&](int row, float stored) {
        con.Color(15);
        BlankToRowEnd(con, row, 29);
        con.Locate(row, 30);
        con.Print(NumberText(stored));
    };
    value(3, r.EconomicRent);
    value(4, r.GrossRentMultiplier);
    value(6, r.IncomeValue);
    con.Color(11);
    // The rent is stored before the multiplier is asked, so leaving there keeps it.
    con.Locate(3, 29);
    const float rent = ValueEntryNumber(ui, "");
    if (rent != 0.0f) r.EconomicRent = rent;
    value(3, r.EconomicRent);
    con.Color(11);
    con.Locate(4, 29);
    const float multiplier = ValueEntryNumber(ui, "");
    if (multiplier != 0.0f) r.GrossRentMultiplier = multiplier;
    value(4, r.GrossRentMultiplier);
    r.IncomeValue = r.EconomicRent * r.GrossRentMultiplier;
    value(6, r.IncomeValue);
    // The selector does not clear the screen, so the value stays in sight behind its box.
    return Destination::To(Place::SelectorNext);
}

Destination SectionW(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    // A refused answer is only remembered by the screen: the report keeps its code until an
    // answer from 1 to 3 is given, so leaving with F9 or F10 stores nothing out of range.
    float remembered = p.report.RequirementCode;
    for (;;) {
        // Written row after row: the status line's own line end decides where the list starts,
        // so on the default report (no status line) everything below the title is one row lower.
        con.Color(7, kBlue);
        con.Clear();
        con.NewLine();
        con.Color(15);
        con.PrintLine("W:  REQUIREMENTS:");
        StatusLine(ui, p.CurrentFileName);
        con.NewLine();
        con.Color(7);
        con.PrintLine("     1) As Is");
        con.PrintLine("     2) Subject to repairs and conditions below");
        con.PrintLine("     3) Completion of Plans and Specifications");
        con.NewLine();
        con.NewLine();
        con.NewLine();
        con.Color(11);
        con.PrintLine(RequirementText(remembered));
        con.NewLine();
        con.Color(7);
        con.Print("Select: " + NumberText(remembered) + "   ");
        con.Color(3);
        const float entered = ValueEntryNumber(ui, "");
        const float code = entered == 0.0f ? remembered : entered;
        if (!IsRequirement(code)) {
            ui.Tone(tone::Refused);
            remembered = code;
            continue;
        }
        p.report.RequirementCode = code;
        con.NewLine();
        con.NewLine();
        con.Color(12);
        con.PrintLine(RequirementText(code));
        con.Color(7);
        return Destination::To(Place::SelectorNext);
    }
}

Destination SectionX(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    Report& r = p.report;
    TitleRow(p, "X:  COMMENTS AND CONDITIONS", 15);
    con.Color(7);
    ShowCommentLine(con, 3, r.ConditionText[1], 58);
    ShowCommentLine(con, 4, r.ConditionText[2], 77);
    con.Color(15);
    con.Locate(8, 1);
    con.Print("    FINAL RECONCILIATION");
    StatusLine(ui, p.CurrentFileName);
    con.Color(14);
    con.Locate(10, 1);
    con.Print(ApproachValues(r));
    con.Color(7);
    ShowCommentLine(con, 12, r.ReconciliationText[1], 66);
    ShowCommentLine(con, 13, r.ReconciliationText[2], 77);
    ShowCommentLine(con, 14, r.ReconciliationText[3], 77);
    EditCommentLine(ui, 3, r.ConditionText[1], 58);
    EditCommentLine(ui, 4, r.ConditionText[2], 77);
    EditCommentLine(ui, 12, r.ReconciliationText[1], 66);
    EditCommentLine(ui, 13, r.ReconciliationText[2], 77);
    EditCommentLine(ui, 14, r.ReconciliationText[3], 77);
    return Destination::To(Place::SelectorNext);
}

Destination SectionY(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    Report& r = p.report;
    // The date and the estimated value are quoted items of the report file and are printed as
    // typed, so they keep their commas and colons; only what would break the quotes is mended.
    auto textEntry = [&](std::string& stored) {
        con.Color(11);
        const std::string typed = TextForQuotedItem(WholeLineEntry(ui));
        con.Color(7);
        if (!typed.empty()) stored = typed;
    };
    TitleRow(p, "Y:  DATE OF APPRAISAL", 15);
    con.Color(7);
    con.Locate(3, 1);
    // Texts from a file may be longer than the row: they are shown cut, never wrapped.
    con.Print("Current Date : " + std::string(ShownPart(r.AppraisalDate, Console::kColumns - 15)));
    con.Locate(5, 1);
    con.Print("Enter    Date: ");
    textEntry(r.AppraisalDate);
    con.Locate(9, 1);
    con.Print(ApproachValues(r));
    con.Locate(11, 1);
    con.Print("Current Estimated Value: " +
              std::string(ShownPart(r.EstimatedValueText, Console::kColumns - 25)));
    con.Locate(13, 1);
    con.Print("Estimated Market Value: ");
    textEntry(r.EstimatedValueText);
    con.Locate(16, 1);
    con.Print("1) FmHA &/or VA Instructions");
    con.Locate(17, 1);
    con.Print("2) Freddie Mac Form 439 Attached");
    con.Locate(19, 1);
    // The choice is any number: one too wide for the place before the entry is shown as stars.
    con.Print("Select" + NumberInPlace(r.InstructionsChoice, 13));
    while (con.CursorColumn() < 20) con.Print(" ");
    con.Color(11);
    const float choice = ValueEntryNumber(ui, "");
    con.Color(7);
    if (choice != 0.0f) r.InstructionsChoice = choice;
    return Destination::To(Place::MainMenu);
}

}  // namespace vedo
