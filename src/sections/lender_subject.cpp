#include <array>

#include "core/number_text.h"
#include "sections/field_table.h"
#include "sections/screen_parts.h"
#include "sections/sections.h"
#include "ui/entry.h"

namespace vedo {

namespace {

constexpr const Palette& kColours = kScreenPalette;

// Section A's fields, each at (row, column).
constexpr std::array<Field, 16> kSubjectFields{{
    {4, 1, "OWNER|", &fields::kSubjectOwner},
    {6, 1, "CENSUS TRACT|", &fields::kSubjectCensusTract},
    {6, 28, "MAP REFERENCE|", &fields::kSubjectMapReference},
    {6, 55, "ZIP|", &fields::kSubjectZip},
    {8, 1, "ADDRESS|", &fields::kSubjectAddress},
    {9, 1, "CITY   |", &fields::kSubjectCity},
    {9, 28, "COUNTY|", &fields::kSubjectCounty},
    {9, 55, "ST|", &fields::kSubjectState},
    {11, 1, "LEGAL DESC|", &fields::kSubjectLegalDescription},
    {13, 1, "PRICE|", &fields::kSubjectSalePrice},
    {13, 28, "DATE OF SALE|", &fields::kSubjectSaleDate},
    {15, 1, "LENDER |", &fields::kSubjectLender},
    {16, 1, "ADDRESS|", &fields::kSubjectLenderAddress},
    {18, 1, "R.E.TAXES|", &fields::kSubjectTaxes},
    {18, 24, "TAX YEAR|", &fields::kSubjectTaxYear},
    {18, 41, "HOA $/MO.|", &fields::kSubjectHoaPerMonth},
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
    float& rights = Number(p.report, {&fields::kPropertyRights});
    for (;;) {
        const float OldRightsCode = rights;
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
            if (isCode(e)) rights = static_cast<float>(e[0] - '0');
        });
        con.Color(kColours.Label);
        if (isCode(entry)) return;
        if (entry.empty() && OldRightsCode != 0) {
            rights = OldRightsCode;
            return;
        }
        p.ui.Tone(tone::Refused);
    }
}

}  // namespace

Destination SectionA(Program& p) {
    Ui& ui = p.ui;
    TitleRow(p, "A:   LENDER INFORMATION");
    FieldTable(ui, kSubjectFields, p.report, kColours);
    AskPropertyRights(p);
    return Destination::To(Place::SelectorNext);
}

}  // namespace vedo
