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

constexpr int kGeneralCommentWidth = 77;
// Screen Q's lines, GeneralComment(1..11) in three groups. The first line of each group is
// shorter, because the form prints it behind the group's heading.
constexpr std::array<Field, 11> kGeneralCommentLines{{
    CommentLine(3, 65, 1), CommentLine(4, kGeneralCommentWidth, 2),
    CommentLine(5, kGeneralCommentWidth, 3),  // additional features
    CommentLine(8, 31, 4), CommentLine(9, kGeneralCommentWidth, 5),
    CommentLine(10, kGeneralCommentWidth, 6),
    CommentLine(11, kGeneralCommentWidth, 7),  // depreciation
    CommentLine(15, 11, 8), CommentLine(16, kGeneralCommentWidth, 9),
    CommentLine(17, kGeneralCommentWidth, 10),
    CommentLine(18, kGeneralCommentWidth, 11),  // market conditions
}};

// Screen R's measurement and cost approach comments, CostComment(1..14) from row 2.
// Below them the FHA/VA question (its answer behind the question's text) and, for a "N", the
// two explanation lines under their heading; the rows from the heading on are blanked when done.
constexpr int kFhaVaRow = 17;
constexpr int kConformsRow = kFhaVaRow + 1;
constexpr std::string_view kConformsQuestion = "Does Property Conform to FHA/VA standards (Y/N) ";
constexpr int kExplainRow = kConformsRow + 1;
constexpr int kLastFhaVaRow = kExplainRow + 3;
constexpr int kExplanationColumn = 3;  // behind the entry's "? "

constexpr auto kCostCommentLines = FieldColumn<14>(CommentLine(2, 40, 1));

}  // namespace

Destination SectionQ(Program& p) {
    Console& con = p.ui.console;
    auto& GeneralComment = p.report.GeneralComment;
    TitleRow(p, "Q: COMMENTS");
    // A line longer than its width (from a file written elsewhere) is shown cut to it.
    DrawFields(p.ui, kGeneralCommentLines, GeneralComment, kColours);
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
    EditFields(p.ui, kGeneralCommentLines, GeneralComment);
    return Destination::To(Place::SelectorNext);
}

Destination SectionR(Program& p) {
    Console& con = p.ui.console;
    Report& r = p.report;
    TitleRow(p, "R:  MEASUREMENTS AND COST APPROACH COMMENTS");
    FieldTable(p.ui, kCostCommentLines, r.CostComment, kColours);

    con.Color(kColours.Label);
    con.Locate(kFhaVaRow, 1);
    const std::string oldAnswer = r.FhaVaConforms == "2" ? "N" : "Y";
    con.PrintLine("REQUIRED ONLY FOR FHA/VA");
    con.Print(std::string(kConformsQuestion) + oldAnswer);
    const auto answerOf = [&](std::string typed) {
        if (typed.empty()) typed = oldAnswer;
        typed.resize(1);
        return typed;
    };
    const auto conforms = [](const std::string& answer) { return answer != "N" && answer != "n"; };
    // Enter on Y settles the answer at once; on N the explanations are asked first.
    const auto settle = [&](Report& report) {
        report.FhaVaConforms = "1";
        report.FhaVaExplanation1.clear();
        report.FhaVaExplanation2.clear();
    };
    const std::string answer =
        answerOf(ValueEntryText(p.ui, "", false, [&](const std::string& typed) {
            if (conforms(answerOf(typed))) settle(r);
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
        auto explain = [&](int row, std::string& explanation, bool last) {
            con.Locate(row, kExplanationColumn);
            con.Print(ShownPart(explanation, Console::kColumns - kExplanationColumn));
            con.Locate(row, 1);
            con.Color(kColours.Reply);
            ValueEntryText(p.ui, "", false, [&](const std::string& entry) {
                if (!entry.empty()) explanation = ReplaceCommaColon(entry);
                if (last) r.FhaVaConforms = "2";
            });
            con.Color(kColours.Label);
        };
        explain(kExplainRow + 1, r.FhaVaExplanation1, false);
        explain(kExplainRow + 2, r.FhaVaExplanation2, true);
    } else {
        settle(r);
    }
    for (int row = kExplainRow; row <= kLastFhaVaRow; ++row) {
        con.Locate(row, 1);
        con.Print(p.BlankLine);
    }
    return Destination::To(Place::SelectorNext);
}

}  // namespace vedo
