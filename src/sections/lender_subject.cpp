#include <array>

#include "core/number_text.h"
#include "sections/screen_parts.h"
#include "sections/sections.h"
#include "ui/entry.h"

namespace vedo {

namespace {

constexpr const Palette& kColours = kScreenPalette;

// Section A's field table; entry i edits SubjectText(i + 1).
constexpr std::array<FieldEntry, 16> kSubjectFields{{
    {"OWNER|", 256, 36},
    {"CENSUS TRACT|", 384, 24},
    {"MAP REFERENCE|", 411, 24},
    {"ZIP|", 438, 10},
    {"ADDRESS|", 512, 38},
    {"CITY   |", 576, 19},
    {"COUNTY|", 603, 22},
    {"ST|", 630, 6},
    {"LEGAL DESC|", 704, 56},
    {"PRICE|", 832, 15},
    {"DATE OF SALE|", 859, 19},
    {"LENDER |", 960, 41},
    {"ADDRESS|", 1024, 41},
    {"R.E.TAXES|", 1152, 20},
    {"TAX YEAR|", 1175, 13},
    {"HOA $/MO.|", 1192, 13},
}};

constexpr std::string_view kRightsPrompt =
    "[ ] Property Rights   1=Fee  2=Leasehold  3=Condominium (FHA/VA)  4=DeMinimus";

// The property-rights question at row 21. Only a single digit 1 to 4 sets the code; an empty
// entry keeps a code already set. A report cannot leave this step without a code, because a
// code of 0 is what marks a template rather than a real report.
void AskPropertyRights(Program& p) {
    Console& con = p.ui.console;
    for (;;) {
        const float OldRightsCode = p.report.PropertyRightsCode;
        const std::string shown = NumberStoredText(OldRightsCode);
        p.BlankLine = std::string(80, ' ');
        con.Locate(21, 1);
        con.Print(kRightsPrompt);
        // Clears what an earlier refused entry left beyond the prompt's end.
        con.Print(std::string(Console::kColumns - kRightsPrompt.size(), ' '));
        con.Locate(21, 2);
        con.Color(kColours.Value);
        con.Print(shown.substr(shown.size() - 1));
        con.Color(kColours.Entry);
        con.Locate(21, 2);
        const std::string entry = WholeLineEntry(p.ui);
        con.Color(kColours.Label);
        if (entry.size() == 1 && entry[0] >= '1' && entry[0] <= '4') {
            p.report.PropertyRightsCode = static_cast<float>(entry[0] - '0');
            return;
        }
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
    auto& text = p.report.SubjectText;
    for (std::size_t i = 0; i < kSubjectFields.size(); ++i)
        DrawFieldEntry(ui, kSubjectFields[i], text[i + 1]);
    for (std::size_t i = 0; i < kSubjectFields.size(); ++i)
        EditFieldEntry(ui, kSubjectFields[i], text[i + 1]);
    AskPropertyRights(p);
    return Destination::To(Place::SelectorNext);
}

}  // namespace vedo
