// Screens Q and R: the general comment lines in three groups, and the measurement and cost
// approach comments followed by the FHA/VA conformity question.
#include <array>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "sections/screen_parts.h"
#include "sections/sections.h"
#include "ui/boxes.h"
#include "ui/entry.h"

namespace vedo {

namespace {

// Screen Q's lines: width and row of GeneralComment(1..11). The first line of each group is
// shorter, because the form prints it behind the group's heading.
struct CommentLine {
    int width;
    int row;
};
constexpr std::array<CommentLine, 12> GeneralCommentLine{{
    {0, 0},
    {65, 3},
    {77, 4},
    {77, 5},  // additional features
    {31, 8},
    {77, 9},
    {77, 10},
    {77, 11},  // depreciation
    {11, 15},
    {77, 16},
    {77, 17},
    {77, 18},  // market conditions
}};

constexpr int kCostCommentLines = 14;
constexpr int kCostCommentWidth = 40;

}  // namespace

Destination SectionQ(Program& p) {
    Console& con = p.ui.console;
    auto& GeneralComment = p.report.GeneralComment;
    TitleRow(p, "Q: COMMENTS");
    // A line longer than its width (from a file written elsewhere) is shown cut to it.
    for (int i = 1; i <= 11; ++i) {
        const int w = GeneralCommentLine[static_cast<std::size_t>(i)].width;
        const std::string_view text = ShownPart(GeneralComment[static_cast<std::size_t>(i)], w);
        con.Locate(GeneralCommentLine[static_cast<std::size_t>(i)].row, 1);
        con.PrintLine(std::string(text) + Underscores(w - Length(text) + 1));
    }
    con.Color(15);
    con.Locate(7, 1);
    con.Print("Depreciation Comments");
    con.Locate(2, 1);
    con.Print("Additional Features:");
    con.Locate(14, 1);
    con.Print("General Market Conditions and Comments Regarding Discounts, Buydowns, Etc.");
    con.Color(7);
    for (int i = 1; i <= 11; ++i) {
        const CommentLine line = GeneralCommentLine[static_cast<std::size_t>(i)];
        std::string& text = GeneralComment[static_cast<std::size_t>(i)];
        const int FieldPosition = PositionCode(line.row, 1);
        con.Locate(line.row, 1);
        con.Print(ShownPart(text, line.width));
        const std::string EditResult = TextFieldEditor(p.ui, "", FieldPosition, line.width);
        if (!EditResult.empty()) text = EditResult;
    }
    return Destination::To(Place::SelectorNext);
}

Destination SectionR(Program& p) {
    Console& con = p.ui.console;
    Report& r = p.report;
    TitleRow(p, "R:  MEASUREMENTS AND COST APPROACH COMMENTS");
    for (int i = 1; i <= kCostCommentLines; ++i) {
        const std::string_view text =
            ShownPart(r.CostComment[static_cast<std::size_t>(i)], kCostCommentWidth);
        con.Locate(i + 1, 1);
        con.PrintLine(std::string(text) + Underscores(kCostCommentWidth + 1 - Length(text)));
    }
    for (int i = 1; i <= kCostCommentLines; ++i) {
        std::string& text = r.CostComment[static_cast<std::size_t>(i)];
        con.Locate(i + 1, 1);
        con.Print(ShownPart(text, kCostCommentWidth));
        const std::string EditResult =
            TextFieldEditor(p.ui, "", PositionCode(i + 1, 1), kCostCommentWidth);
        if (!EditResult.empty()) text = EditResult;
    }

    con.Color(7);
    con.Locate(17, 1);
    const std::string oldAnswer = r.FhaVaConforms == "2" ? "N" : "Y";
    con.PrintLine("REQUIRED ONLY FOR FHA/VA");
    con.Print("Does Property Conform to FHA/VA standards (Y/N) " + oldAnswer);
    std::string answer = ValueEntryText(p.ui, "");
    if (answer.empty()) answer = oldAnswer;
    answer.resize(1);
    // The question shows the answer taken, not the old one beside the typed line.
    con.Color(7);
    BlankToRowEnd(con, 18, 49);
    con.Print(answer == "N" || answer == "n" ? "N" : "Y");

    if (answer == "N" || answer == "n") {
        con.Locate(19, 1);
        con.PrintLine("Explain ");
        con.PrintLine(std::string(32, '_'));
        con.PrintLine(std::string(32, '_'));
        auto explain = [&](int row, std::string& explanation) {
            con.Locate(row, 3);
            con.Print(ShownPart(explanation, Console::kColumns - 3));
            con.Locate(row, 1);
            con.Color(3);
            const std::string entry = ValueEntryText(p.ui, "");
            con.Color(7);
            if (!entry.empty()) explanation = ReplaceCommaColon(entry);
        };
        explain(20, r.FhaVaExplanation1);
        explain(21, r.FhaVaExplanation2);
        r.FhaVaConforms = "2";
    } else {
        r.FhaVaConforms = "1";
        r.FhaVaExplanation1.clear();
        r.FhaVaExplanation2.clear();
    }
    for (int row = 19; row <= 22; ++row) {
        con.Locate(row, 1);
        con.Print(p.BlankLine);
    }
    return Destination::To(Place::SelectorNext);
}

}  // namespace vedo
