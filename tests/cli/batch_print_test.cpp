// The print command: what the print menu prints, one run or PDF per report, failures named.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cli/report_elements.h"
#include "platform/printer_sink.h"
#include "report/report_format.h"
#include "tests/support/cli.h"
#include "tests/support/harness.h"

namespace vedo::test {

namespace {

namespace fs = std::filesystem;

// A report as an appraiser makes one (the end-to-end session's), with the rights code given.
std::string ReportWithRights(float rights = 1) {
    Report r =
        LoadedReport(ReadBytes(fs::path(VEDO_SOURCE_DIR) / "tests/e2e/golden/acceptance.RPT"));
    r.PropertyRightsCode = rights;
    return WriteReportText(r);
}

}  // namespace

// ---- print ---------------------------------------------------------------------------------

// What the print menu sends for both sides of a report loaded with L.
std::string PrintedByTheMenu(const std::string& report) {
    Scenario s;
    WriteBytes(s.dir / "setup.dat", "PAT APPRAISER\r\n\r\n");
    WriteBytes(s.dir / "SMITH.RPT", report);
    auto sink = std::make_unique<MemorySink>();
    MemorySink* memory = sink.get();
    s.p.printerSink = std::move(sink);
    s.Type("x").Type("L").Type("SMITH").Enter().Type("PBP");
    EXPECT_TRUE(s.Run());
    return memory->bytes;
}

TEST(PrintCommand, PrintsWhatThePrintMenuPrints) {
    Cli cli;
    const std::string report = ReportWithRights(1);
    cli.Put("SMITH.RPT", report);
    cli.Put("setup.dat", "PAT APPRAISER\r\n\r\n");
    ASSERT_EQ(cli.Run({"print", "SMITH.RPT", "--to", "form.txt"}), 0) << cli.Err();
    const std::string menu = PrintedByTheMenu(report);
    ASSERT_FALSE(menu.empty());
    EXPECT_TRUE(cli.Get("form.txt") == menu);
    EXPECT_NE(menu.find("PAT APPRAISER"), std::string::npos) << "setup.dat's name on side two";
    EXPECT_EQ(cli.Err(), "");

    auto lines = [](const std::string& t) { return std::count(t.begin(), t.end(), '\n'); };
    fs::remove(cli.dir / "form.txt");
    ASSERT_EQ(cli.Run({"print", "SMITH.RPT", "--side", "1", "--to", "form.txt"}), 0);
    EXPECT_EQ(lines(cli.Get("form.txt")), 85);
    fs::remove(cli.dir / "form.txt");
    ASSERT_EQ(cli.Run({"print", "SMITH.RPT", "--side", "2", "--to", "form.txt"}), 0);
    EXPECT_EQ(lines(cli.Get("form.txt")), 83);
    // Without --to, VEDO_PRINTER as the program takes it.
    cli.printer = "viaenv.txt";
    ASSERT_EQ(cli.Run({"print", "SMITH.RPT"}), 0);
    EXPECT_TRUE(cli.Get("viaenv.txt") == menu);
}

TEST(PrintCommand, EachReportStartsFromAStartsValues) {
    // The second report would print the first one's values wherever it has none of its own, if
    // the first stayed in memory.
    Cli cli;
    cli.Put("A.RPT", ReportWithRights(1));
    Report small = StartReport();
    small.PropertyRightsCode = 2;
    small.SubjectText[5] = "9 ELM";
    cli.Put("B.RPT", WriteReportText(small));
    ASSERT_EQ(cli.Run({"print", "A.RPT", "B.RPT", "--to", "both.txt"}), 0) << cli.Err();
    Cli alone;
    alone.Put("B.RPT", WriteReportText(small));
    ASSERT_EQ(alone.Run({"print", "B.RPT", "--to", "b.txt"}), 0);
    const std::string both = cli.Get("both.txt"), b = alone.Get("b.txt");
    ASSERT_GT(both.size(), b.size());
    EXPECT_TRUE(both.substr(both.size() - b.size()) == b);
    EXPECT_NE(cli.Err().find("setup.dat: File Not Found"), std::string::npos)
        << "without setup.dat side two has no name, and that is said";
}

TEST(PrintCommand, OnePdfPerReportNamedAfterIt) {
    Cli cli;
    fs::create_directory(cli.dir / "pdfs");
    fs::create_directory(cli.dir / "other");
    cli.Put("SMITH.RPT", ReportWithRights(1));
    cli.Put("jones.rpt", ReportWithRights(3));
    cli.Put("other/SMITH.RPT", ReportWithRights(2));
    EXPECT_EQ(cli.Run({"print", "SMITH.RPT", "jones.rpt", "other/SMITH.RPT", "--to", "pdf:pdfs/"}),
              1);
    EXPECT_EQ(cli.Get("pdfs/SMITH.pdf").rfind("%PDF-", 0), 0u);
    EXPECT_EQ(cli.Get("pdfs/jones.pdf").rfind("%PDF-", 0), 0u);
    EXPECT_NE(cli.Err().find("other/SMITH.RPT: not printed: its PDF"), std::string::npos)
        << "a second report of the same name would replace the first one's PDF: " << cli.Err();
    EXPECT_EQ(cli.Run({"print", "SMITH.RPT", "--to", "pdf:nofolder/"}), 1);
    EXPECT_NE(cli.Err().find("nofolder/ is not a folder"), std::string::npos) << cli.Err();
}

// Of the reports whose PDFs would have one name, the first that prints makes it and each of the
// others is refused, naming that one: one that cannot be read makes nothing and claims nothing.
TEST(PrintCommand, TheFirstReportOfANameThatPrintsMakesItsPdf) {
    struct Case {
        std::vector<std::string> reports;
        std::vector<std::string> refused;  // "REPORT<made from>"
        std::string madeFrom;              // the report X.pdf holds
    };
    const std::vector<Case> cases = {
        {{"X.RPT", "a/X.RPT", "b/X.RPT"}, {"a/X.RPT<X.RPT", "b/X.RPT<X.RPT"}, "X.RPT"},
        {{"gone/X.RPT", "a/X.RPT", "b/X.RPT"}, {"b/X.RPT<a/X.RPT"}, "a/X.RPT"},
        {{"a/X.RPT", "Y.RPT", "X.RPT", "b/Y.RPT"}, {"X.RPT<a/X.RPT", "b/Y.RPT<Y.RPT"}, "a/X.RPT"},
    };
    for (const Case& c : cases) {
        Cli cli;
        fs::create_directory(cli.dir / "pdfs");
        fs::create_directory(cli.dir / "a");
        fs::create_directory(cli.dir / "b");
        float rights = 1;
        std::map<std::string, float> rightsOf;
        for (const std::string& r : c.reports)
            if (r.rfind("gone/", 0) != 0) {
                cli.Put(r, ReportWithRights(rights));
                rightsOf[r] = rights++;
            }
        std::vector<std::string> args{"print"};
        args.insert(args.end(), c.reports.begin(), c.reports.end());
        args.insert(args.end(), {"--to", "pdf:pdfs/"});
        EXPECT_EQ(cli.Run(args), 1);
        std::size_t refusals = 0;
        for (std::size_t at = 0; (at = cli.Err().find("is made from", at)) != std::string::npos;
             ++at)
            ++refusals;
        EXPECT_EQ(refusals, c.refused.size()) << cli.Err();
        for (const std::string& r : c.refused) {
            const std::string report = r.substr(0, r.find('<')), maker = r.substr(r.find('<') + 1);
            const std::string pdf = (cli.dir / "pdfs" / fs::path(report).stem()).string() + ".pdf";
            EXPECT_NE(cli.Err().find(report + ": not printed: its PDF " + pdf + " is made from " +
                                     maker + "\n"),
                      std::string::npos)
                << cli.Err();
        }
        // The PDF is the one its maker gives alone.
        Cli alone;
        fs::create_directory(alone.dir / "pdfs");
        alone.Put("X.RPT", ReportWithRights(rightsOf[c.madeFrom]));
        ASSERT_EQ(alone.Run({"print", "X.RPT", "--to", "pdf:pdfs/"}), 0) << alone.Err();
        EXPECT_TRUE(cli.Get("pdfs/X.pdf") == alone.Get("pdfs/X.pdf")) << c.madeFrom;
    }
}

TEST(PrintCommand, FailuresAreNamedWithTheirReasonAndTheRestPrint) {
    Cli cli;
    cli.Put("setup.dat", "PAT\r\n\r\n");
    cli.Put("GOOD.RPT", ReportWithRights(1));
    cli.Put("NORIGHTS.RPT", ReportWithRights(0));
    cli.Put("SHORT.RPT", ReportWithRights(1).substr(0, 800));
    EXPECT_EQ(cli.Run({"print", "NORIGHTS.RPT", "MISSING.RPT", "SHORT.RPT", "GOOD.RPT", "--to",
                       "out.txt"}),
              1);
    const std::string err = cli.Err();
    EXPECT_NE(err.find("NORIGHTS.RPT: not printed: No File In Memory"), std::string::npos) << err;
    EXPECT_NE(err.find("MISSING.RPT: not printed: cannot be read: File Not Found"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("SHORT.RPT: not printed: is not a whole report"), std::string::npos) << err;
    EXPECT_EQ(err.find("GOOD.RPT"), std::string::npos) << err;
    const std::string printed = cli.Get("out.txt");
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 85 + 83) << "GOOD.RPT alone";
    // A destination that takes nothing: each report is named with the printer's own words.
    EXPECT_EQ(cli.Run({"print", "GOOD.RPT", "GOOD.RPT", "--to", "/dev/full"}), 1);
    EXPECT_EQ(cli.Err(),
              "vedo print: GOOD.RPT: not printed: Out Of Paper\n"
              "vedo print: GOOD.RPT: not printed: Out Of Paper\n");
    EXPECT_EQ(cli.Run({"print", "GOOD.RPT", "--to", "nofolder/out.txt"}), 1);
    EXPECT_NE(cli.Err().find("Printer Off Line"), std::string::npos) << cli.Err();
    EXPECT_EQ(cli.Run({"print", "GOOD.RPT", "--to", "|exit 3"}), 1);
    EXPECT_NE(cli.Err().find("Printer Off Line"), std::string::npos) << cli.Err();
}

// What the print menu would ask before the first line goes out: texts cut to their places are
// printed cut and named; a blank form that cannot be put under the text leaves the report
// unprinted, so nothing goes out without the form it was meant to have.
TEST(PrintCommand, SaysWhatTheScreenWouldHaveAsked) {
    Cli cli;
    cli.Put("setup.dat", "PAT\r\n\r\n");
    Report r = LoadedReport(ReportWithRights(1));
    r.SubjectText[1] = std::string(60, 'W');  // the owner's place holds far fewer
    cli.Put("LONG.RPT", WriteReportText(r));
    ASSERT_EQ(cli.Run({"print", "LONG.RPT", "--side", "1", "--to", "out.txt"}), 0) << cli.Err();
    EXPECT_NE(cli.Err().find("vedo print: LONG.RPT: side one, line 4: "), std::string::npos)
        << cli.Err();
    EXPECT_NE(cli.Err().find("(section A) is longer than its place on the form and is cut"),
              std::string::npos)
        << cli.Err();
    const std::string printed = cli.Get("out.txt");
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 85);
    ASSERT_EQ(cli.Run({"print", "LONG.RPT", "--side", "2", "--to", "two.txt"}), 0);
    EXPECT_EQ(cli.Err(), "") << "the owner is not on side two";

    cli.Put("printer.dat", "side1_form = NOFORM.PDF\n");
    EXPECT_EQ(cli.Run({"print", "LONG.RPT", "--to", "pdf:form.pdf"}), 1);
    EXPECT_NE(cli.Err().find("LONG.RPT: not printed: side one's form: "), std::string::npos)
        << cli.Err();
    EXPECT_NE(cli.Err().find("NOFORM.PDF"), std::string::npos) << cli.Err();
    EXPECT_FALSE(cli.Has("form.pdf"));
    EXPECT_EQ(cli.Run({"print", "LONG.RPT", "--side", "2", "--to", "pdf:form.pdf"}), 0)
        << "side two has no form set: " << cli.Err();
}

TEST(PrintCommand, AProgressLineOnATerminalForManyReports) {
    Cli cli;
    cli.Put("GOOD.RPT", ReportWithRights(1));
    cli.Put("setup.dat", "PAT\r\n\r\n");
    std::vector<std::string> args{"print"};
    for (int i = 0; i < 12; ++i) args.push_back("GOOD.RPT");
    args.insert(args.end(), {"--to", "out.txt"});
    ASSERT_EQ(cli.Run(args, /*terminal=*/true), 0);
    EXPECT_NE(cli.Err().find("\rvedo print: 12 of 12 (0 not printed)"), std::string::npos);
    ASSERT_EQ(cli.Run(args, /*terminal=*/false), 0);
    EXPECT_EQ(cli.Err(), "") << "no progress line into a file";
    ASSERT_EQ(cli.Run({"print", "GOOD.RPT", "--to", "out.txt"}, true), 0);
    EXPECT_EQ(cli.Err(), "") << "nor for one report";
}

}  // namespace vedo::test
