// The check command: what does not read and what would change, named file by file.
#include "cli/report_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/report_format.h"
#include "tests/support/cli.h"
#include "tests/support/harness.h"
#include "tests/support/report_samples.h"

namespace vedo::test {

namespace {

namespace fs = std::filesystem;

// The lines of a text, each with its line end, and back.
std::vector<std::string> LinesOf(const std::string& text) {
    // A last line without a line end is kept as it stands, and an empty text gives no lines.
    // "a\r\nb" becomes "a\r\n" and "b", so Joined(LinesOf(t)) is t again.
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        // The npos case has to be caught here: npos + 1 wraps round to 0 and the loop would start
        // over without end.
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(pos, next - pos));
        pos = next;
    }
    return lines;
}
// Puts nothing between the lines, since each brings its own line end.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l;
    return out;
}

}  // namespace

// ---- check ---------------------------------------------------------------------------------

TEST(CheckCommand, AWholeReportThatComesBackUnchanged) {
    Cli cli;
    cli.Put("GOOD.RPT", FullReportText());
    EXPECT_EQ(cli.Run({"check", "GOOD.RPT"}), 0) << cli.Out();
    // Compared whole, not searched, so one finding more than these two lines fails the test.
    EXPECT_EQ(cli.Out(),
              "GOOD.RPT: reads whole\n"
              "GOOD.RPT: a load and a save write it back byte for byte\n");
}

TEST(CheckCommand, SaysWhatDoesNotReadAndWhatChanges) {
    const std::vector<std::string> good = LinesOf(FullReportText());
    // The line numbers in the cases below rest on this count. Asserted, so that a shorter sample
    // stops the test before a case indexes past its end.
    ASSERT_EQ(good.size(), 218u);
    struct Case {
        const char* name;
        std::function<std::string()> make;
        // Each of these must occur somewhere in the output; their order is not looked at, and
        // other findings may stand beside them.
        std::vector<const char*> says;
    };
    // The lambdas hold `good` by reference and run only in the loop below, while it still lives.
    // Those that edit a line work on a copy, so no case sees the damage of another.
    const std::vector<Case> cases = {
        {"short",
         [&] {
             // The braces build a vector from the iterator range: the first 100 of the 218 lines,
             // each with its line end intact.
             return Joined({good.begin(), good.begin() + 100});
         },
         {"is not whole: it ends after line 100 of 218", "lines 101 to 218 are missing"}},
        {"not a number",
         [&] {
             auto lines = good;
             lines[18] = "Text 37,Text 63,Text 77, 1O -51  65  9753103 \r\n";
             return Joined(lines);
         },
         {"line 19 does not read as the format expects: item 4 (rating.quality_of_construction) "
          "should be a number: \"1O\" reads as 1",
          "line 19 changes: item 4 (rating.quality_of_construction): \"1O\" is written as 1"}},
        {"items left over",
         [&] {
             auto lines = good;
             // Takes off the CR LF, adds a fifth item and puts the line end back, so that only the
             // items are wrong.
             lines[0] = lines[0].substr(0, lines[0].size() - 2) + "extra\r\n";
             return Joined(lines);
         },
         {"line 1 does not read as the format expects: after its 4 items, \"extra\" is not read"}},
        {"items missing",
         [&] {
             auto lines = good;
             // The comma inside the quotes belongs to the text, so the line holds two items and
             // not three.
             lines[1] = "Text 2,\"Quoted, 20\"\r\n";
             return Joined(lines);
         },
         {"line 2 does not read as the format expects: holds 2 of its 4 items"}},
        {"quote not closed",
         [&] {
             auto lines = good;
             lines[2] = "Text 3,\"Quoted 21 3000 -21 \r\n";
             return Joined(lines);
         },
         {"line 3 does not read as the format expects: item 2 (internal.neighborhood_text[3]): the "
          "double quote is not closed"}},
        {"LF alone",
         [&] {
             // Taking out each CR leaves the 218 lines and their items as they were, so the report
             // still reads whole. The first and the last line stand for the rest in what is looked
             // for.
             std::string text = FullReportText();
             std::string lf;
             for (char c : text)
                 if (c != '\r') lf += c;
             return lf;
         },
         {"reads whole", "line 1 changes: it ends in LF alone where a save writes CR LF",
          "line 218 changes: it ends in LF alone"}},
        {"number spelled otherwise",
         [&] {
             auto lines = good;
             // 2.250 and 2.25 are the same value; only the spelling differs, and that alone breaks
             // byte for byte.
             lines[1] = "Text 2,\"Quoted, 20\" 2.250  20 \r\n";
             return Joined(lines);
         },
         {"line 2 changes: item 3 (internal.code_scratch[2]): the number 2.250 is written as "
          "2.25"}},
        {"more digits than seven",
         [&] {
             auto lines = good;
             lines[1] = "Text 2,\"Quoted, 20\" 123456789  20 \r\n";
             return Joined(lines);
         },
         {"line 2 changes: item 3 (internal.code_scratch[2]): 123456789 needs more digits than the "
          "seven a save writes"}},
        {"blanks in front of a bare text",
         [&] {
             auto lines = good;
             lines[0] = "   " + lines[0];
             return Joined(lines);
         },
         {"line 1 changes: item 1 (subject.owner, \"Owner\"): a load drops the blanks in front of "
          "\"Text 1\""}},
        {"lines after the report",
         [&] { return FullReportText() + "one more\r\nand another\r\n"; },
         {"reads whole", "lines 219 to 220 are not part of a report"}},
        {"end-of-file mark",
         [&] { return FullReportText() + "\x1a"; },
         {"reads whole", "an end-of-file mark (character 26)"}},
        // Line 99 holds the subject's living area figure as its tenth item and line 117 the
        // subject's first "Sls Con" cell; a load takes the one from the area row and sets the other
        // to bars.
        {"what a load works out",
         [&] { return WriteReportText(FullReport()); },
         {"line 99 changes: item 10 (sales.subject.living_area_figure): a load works this figure "
          "out afresh: -126 becomes 0",
          "line 117 changes: item 2 (sales.subject.sales_concessions_1): a load sets this text "
          "afresh: \"Text 244\" becomes \"||||||||||\""}},
    };
    // Status 1 is wanted even of the cases that read whole, since something in them would change
    // or does not belong to the report.
    for (const Case& c : cases) {
        Cli cli;
        cli.Put("R.RPT", c.make());
        EXPECT_EQ(cli.Run({"check", "R.RPT"}), 1) << c.name << "\n" << cli.Out();
        for (const char* said : c.says)
            EXPECT_NE(cli.Out().find(said), std::string::npos)
                << c.name << ": wanted " << said << "\n"
                << cli.Out();
    }
}

TEST(CheckCommand, EveryFileIsNamedAndOneBadOneFailsTheRun) {
    Cli cli;
    // The missing file stands between two good ones, and the one failure makes the status of the
    // whole run 1.
    cli.Put("GOOD.RPT", FullReportText());
    EXPECT_EQ(cli.Run({"check", "GOOD.RPT", "MISSING.RPT", "GOOD.RPT"}), 1);
    // The failure on standard error, in the command line's one form; the findings of the others
    // on standard output.
    EXPECT_EQ(cli.Err(),
              "vedo: MISSING.RPT: cannot be read: No such file or directory (error 53)\n");
    EXPECT_EQ(cli.Out().find("MISSING"), std::string::npos) << cli.Out();
    EXPECT_NE(cli.Out().find("GOOD.RPT: reads whole"), std::string::npos) << cli.Out();
    EXPECT_EQ(cli.Run({"check", "good.rpt"}), 0) << "names are matched without regard to case";
    // A folder can carry a report's name and be there, and still must fail the check.
    fs::create_directory(cli.dir / "FOLDER.RPT");
    EXPECT_EQ(cli.Run({"check", "FOLDER.RPT"}), 1);
}

}  // namespace vedo::test
