// Screens Q and R: the general comment lines in three groups, and the measurement and cost
// approach comments followed by the FHA/VA conformity question.
#include <array>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "sections/field_table.h"
#include "sections/screen_parts.h"
#include "sections/sections.h"
#include "ui/boxes.h"
#include "ui/entry.h"

namespace vedo {

namespace {

constexpr const Palette& kColours = kScreenPalette;

// Screen Q's lines in three groups. The first line of each group is shorter, because the form
// prints it behind the group's heading.
constexpr std::array<Field, 11> kGeneralCommentLines{{
    CommentLine(3, fields::kCommentsFeatures1),
    CommentLine(4, fields::kCommentsFeatures2),
    CommentLine(5, fields::kCommentsFeatures3),
    CommentLine(8, fields::kCommentsDepreciation1),
    CommentLine(9, fields::kCommentsDepreciation2),
    CommentLine(10, fields::kCommentsDepreciation3),
    CommentLine(11, fields::kCommentsDepreciation4),
    CommentLine(15, fields::kCommentsMarket1),
    CommentLine(16, fields::kCommentsMarket2),
    CommentLine(17, fields::kCommentsMarket3),
    CommentLine(18, fields::kCommentsMarket4),
}};

// Screen R's fourteen measurement and cost approach comments from row 2.
// Below them the FHA/VA question (its answer behind the question's text) and, for a "N", the
// two explanation lines under their heading; the rows from the heading on are blanked when done.
constexpr int kFhaVaRow = 17;
constexpr int kConformsRow = kFhaVaRow + 1;
constexpr std::string_view kConformsQuestion = "Does Property Conform to FHA/VA standards (Y/N) ";
constexpr int kExplainRow = kConformsRow + 1;
constexpr int kLastFhaVaRow = kExplainRow + 3;
constexpr int kExplanationColumn = 3;  // behind the entry's "? "

constexpr auto kCostCommentLines = FamilyColumn<14>(CommentLine(2, fields::kCostComments, 1));

}  // namespace

Destination SectionQ(Program& p) {
    Console& con = p.ui.console;
    TitleRow(p, "Q: COMMENTS");
    // A line longer than its width (from a file written elsewhere) is shown cut to it.
    DrawFields(p.ui, kGeneralCommentLines, p.report, kColours);
    // Each group's heading stands on the row above its first line.
    const auto heading = [&](std::size_t firstLine, std::string_view text) {
        con.Locate(kGeneralCommentLines[firstLine - 1].Row - 1, 1);
        con.Print(text);
    };
    con.Color(kColours.Heading);
    heading(4, "Depreciation Comments");
    heading(1, "Additional Features:");
    heading(8, "General Market Conditions and Comments Regarding Discounts, Buydowns, Etc.");
    con.Color(kColours.Label);
    EditFields(p.ui, kGeneralCommentLines, p.report);
    return Destination::To(Place::SelectorNext);
}

Destination SectionR(Program& p) {
    Console& con = p.ui.console;
    Report& r = p.report;
    TitleRow(p, "R:  MEASUREMENTS AND COST APPROACH COMMENTS");
    FieldTable(p.ui, kCostCommentLines, r, kColours);

    con.Color(kColours.Label);
    con.Locate(kFhaVaRow, 1);
    // The answer is kept as a code text: "1" conforms, "2" does not.
    std::string& conformity = Text(r, {&fields::kFhaVaConforms});
    const std::string oldAnswer = conformity == "2" ? "N" : "Y";
    con.PrintLine("REQUIRED ONLY FOR FHA/VA");
    con.Print(std::string(kConformsQuestion) + oldAnswer);
    const auto answerOf = [&](std::string typed) {
        if (typed.empty()) typed = oldAnswer;
        typed.resize(1);
        return typed;
    };
    const auto conforms = [](const std::string& answer) { return answer != "N" && answer != "n"; };
    // Enter on Y settles the answer at once; on N the explanations are asked first.
    const auto settle = [&] {
        conformity = "1";
        Text(r, {&fields::kFhaVaExplanation1}).clear();
        Text(r, {&fields::kFhaVaExplanation2}).clear();
    };
    const std::string answer =
        answerOf(ValueEntryText(p.ui, "", false, [&](const std::string& typed) {
            if (conforms(answerOf(typed))) settle();
        }));
    // The question shows the answer taken, not the old one beside the typed line.
    con.Color(kColours.Label);
    BlankToRowEnd(con, kConformsRow, Length(kConformsQuestion) + 1);
    con.Print(answer == "N" || answer == "n" ? "N" : "Y");

    if (!conforms(answer)) {
        con.Locate(kExplainRow, 1);
        con.PrintLine("Explain ");
        con.PrintLine(std::string(32, '_'));
        con.PrintLine(std::string(32, '_'));
        auto explain = [&](int row, const FieldEntry& explanation, bool last) {
            con.Locate(row, kExplanationColumn);
            con.Print(ShownPart(Text(r, {&explanation}), Console::kColumns - kExplanationColumn));
            con.Locate(row, 1);
            con.Color(kColours.Reply);
            ValueEntryText(p.ui, "", false, [&](const std::string& entry) {
                StoreText(r, {&explanation}, entry);
                if (last) conformity = "2";
            });
            con.Color(kColours.Label);
        };
        explain(kExplainRow + 1, fields::kFhaVaExplanation1, false);
        explain(kExplainRow + 2, fields::kFhaVaExplanation2, true);
    } else {
        settle();
    }
    for (int row = kExplainRow; row <= kLastFhaVaRow; ++row) {
        con.Locate(row, 1);
        con.Print(p.BlankLine);
    }
    return Destination::To(Place::SelectorNext);
}

}  // namespace vedo
