#include <array>

#include "core/number_text.h"
#include "sections/field_table.h"
#include "sections/screen_parts.h"
#include "sections/sections.h"
#include "ui/entry.h"

namespace vedo {

namespace {

constexpr const Palette& kColours = kScreenPalette;

// Section A's fields, each at (row, column) with the characters its value holds.
constexpr std::array<Field, 16> kSubjectFields{{
    {4, 1, "OWNER|", 30, 1},
    {6, 1, "CENSUS TRACT|", 11, 2},
    {6, 28, "MAP REFERENCE|", 10, 3},
    {6, 55, "ZIP|", 6, 4},
    {8, 1, "ADDRESS|", 30, 5},
    {9, 1, "CITY   |", 11, 6},
    {9, 28, "COUNTY|", 15, 7},
    {9, 55, "ST|", 3, 8},
    {11, 1, "LEGAL DESC|", 45, 9},
    {13, 1, "PRICE|", 9, 10},
    {13, 28, "DATE OF SALE|", 6, 11},
    {15, 1, "LENDER |", 33, 12},
    {16, 1, "ADDRESS|", 33, 13},
    {18, 1, "R.E.TAXES|", 10, 14},
    {18, 24, "TAX YEAR|", 4, 15},
    {18, 41, "HOA $/MO.|", 3, 16},
}};

// The property-rights question below the fields: its code inside the "[ ]".
constexpr int kRightsRow = 21;
constexpr int kRightsCodeColumn = 2;
constexpr std::string_view kRightsPrompt =
    "[ ] Property Rights   1=Fee  2=Leasehold  3=Condominium (FHA/VA)  4=DeMinimus";

// The property-rights question. Only a single digit 1 to 4 sets the code; an empty
// entry keeps a code already set. A report cannot leave this step without a code, because a
// code of 0 is what marks a template rather than a real report.
void AskPropertyRights(Program& p) {
    Console& con = p.ui.console;
    for (;;) {
        const float OldRightsCode = p.report.PropertyRightsCode;
        const std::string shown = NumberStoredText(OldRightsCode);
        p.BlankLine = std::string(80, ' ');
        con.Locate(kRightsRow, 1);
        con.Print(kRightsPrompt);
        // Clears what an earlier refused entry left beyond the prompt's end.
        con.Print(std::string(Console::kColumns - kRightsPrompt.size(), ' '));
        con.Locate(kRightsRow, kRightsCodeColumn);
        con.Color(kColours.Value);
        con.Print(shown.substr(shown.size() - 1));
        con.Color(kColours.Entry);
        con.Locate(kRightsRow, kRightsCodeColumn);
        const auto isCode = [](const std::string& e) {
            return e.size() == 1 && e[0] >= '1' && e[0] <= '4';
        };
        const std::string entry = WholeLineEntry(p.ui, {}, [&](const std::string& e) {
            if (isCode(e)) p.report.PropertyRightsCode = static_cast<float>(e[0] - '0');
        });
        con.Color(kColours.Label);
        if (isCode(entry)) return;
        if (entry.empty() && OldRightsCode != 0) {
            p.report.PropertyRightsCode = OldRightsCode;
            return;
        }
        p.ui.Tone(tone::Refused);
    }
}

}  // namespace

Destination SectionA(Program& p) {
    Ui& ui = p.ui;
    TitleRow(p, "A:   LENDER INFORMATION");
    FieldTable(ui, kSubjectFields, p.report.SubjectText, kColours);
    AskPropertyRights(p);
    return Destination::To(Place::SelectorNext);
}

}  // namespace vedo
