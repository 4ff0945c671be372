// The print command: what the print menu prints, one run or PDF per report, failures named.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cli/report_elements.h"
#include "printing/printer_sink.h"
#include "report/report_format.h"
#include "tests/support/cli.h"
#include "tests/support/env_guard.h"
#include "tests/support/harness.h"
#include "tests/support/pdf_readback.h"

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
    EXPECT_NE(cli.Err().find("vedo: setup.dat: No such file or directory (error 53)"),
              std::string::npos)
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
    EXPECT_NE(cli.Err().find("vedo: nofolder/: is not a folder"), std::string::npos) << cli.Err();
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
        // The PDF's date is its report's save: the same second for both.
        fs::last_write_time(alone.dir / "X.RPT", fs::last_write_time(cli.dir / c.madeFrom));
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
    EXPECT_NE(err.find("vedo: MISSING.RPT: not printed: cannot be read: No such file or directory "
                       "(error 53)"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("SHORT.RPT: not printed: is not a whole report"), std::string::npos) << err;
    EXPECT_EQ(err.find("GOOD.RPT"), std::string::npos) << err;
    const std::string printed = cli.Get("out.txt");
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 85 + 83) << "GOOD.RPT alone";
    // A destination that takes nothing: each report is named with what happened, and the
    // printer's own words after it.
    EXPECT_EQ(cli.Run({"print", "GOOD.RPT", "GOOD.RPT", "--to", "/dev/full"}), 1);
    EXPECT_EQ(cli.Err(),
              "vedo: GOOD.RPT: not printed: /dev/full: No space left on device (Out Of Paper, "
              "error 27)\n"
              "vedo: GOOD.RPT: not printed: /dev/full: No space left on device (Out Of Paper, "
              "error 27)\n");
    struct Case {
        std::string to, said;
    } const cases[] = {
        {"nofolder/out.txt", "the folder " + (cli.dir / "nofolder").string() + " does not exist"},
        {"pdf:nofolder/out.pdf",
         "the folder " + (cli.dir / "nofolder").string() + " does not exist"},
        {"|exit 3", "the print command failed (status 3)"},
        {"|kill -SEGV $$", "the print command failed (signal 11)"},
        {"|nosuchcommand-of-vedo", "the print command was not found (status 127)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cli.Run({"print", "GOOD.RPT", "--to", c.to}), 1) << c.to;
        EXPECT_EQ(cli.Err(),
                  "vedo: GOOD.RPT: not printed: " + c.said + " (Printer Off Line, error 25)\n")
            << c.to;
    }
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
    EXPECT_NE(cli.Err().find("vedo: LONG.RPT: side one, line 4: "), std::string::npos) << cli.Err();
    EXPECT_NE(
        cli.Err().find("subject.owner (section A) is longer than its place on the form and is cut"),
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

TEST(PrintCommand, LinesOfPrinterDatThatAreNotUnderstoodAreNamedOnce) {
    Cli cli;
    cli.Put("setup.dat", "PAT\r\n\r\n");
    cli.Put("A.RPT", ReportWithRights(1));
    cli.Put("B.RPT", ReportWithRights(2));
    cli.Put("printer.dat", "paper = letter\nsde2_form = back.pdf\nside1_down = -9\n");
    fs::create_directory(cli.dir / "pdfs");
    for (const char* to : {"pdf:both.pdf", "pdf:pdfs/"}) {
        ASSERT_EQ(cli.Run({"print", "A.RPT", "B.RPT", "--to", to}), 0) << cli.Err();
        EXPECT_EQ(
            cli.Err(),
            "vedo: printer.dat line 2: sde2_form is not a setting; did you mean side2_form?\n")
            << to;
    }
    // A destination that reads no settings file has nothing to say about it.
    ASSERT_EQ(cli.Run({"print", "A.RPT", "--to", "out.txt"}), 0);
    EXPECT_EQ(cli.Err(), "");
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

// The names among the options are the reports, wherever they stand; after "--" every word is one,
// and "-" is a report file of that name (print reads no report from standard input).
TEST(PrintCommand, ReportNamesAmongTheOptions) {
    Cli cli;
    cli.Put("setup.dat", "PAT\r\n\r\n");
    for (const char* name : {"A.RPT", "B.RPT", "--C.RPT", "-"}) cli.Put(name, ReportWithRights(1));
    auto sides = [&] {
        const std::string t = cli.Get("form.txt");
        fs::remove(cli.dir / "form.txt");
        return std::count(t.begin(), t.end(), '\n') / 85;
    };
    ASSERT_EQ(cli.Run({"print", "A.RPT", "--to", "form.txt", "B.RPT", "--side=1", "--", "--C.RPT"}),
              0)
        << cli.Err();
    EXPECT_EQ(sides(), 3);
    ASSERT_EQ(cli.Run({"print", "-", "--side", "1", "--to", "form.txt"}), 0) << cli.Err();
    EXPECT_EQ(sides(), 1);
    EXPECT_EQ(cli.Run({"print", "--to", "form.txt", "--side", "1", "--", "-x"}), 1);
    EXPECT_EQ(cli.Err(),
              "vedo: -x: not printed: cannot be read: No such file or directory (error 53)\n");
    EXPECT_EQ(cli.Run({"print", "--to", "form.txt", "--side", "1"}), 2);
    EXPECT_EQ(cli.Err(), "vedo: print: REPORT is required (vedo print --help tells more)\n");
}

// --names-from: the names one a line from a file or standard input, printed as given on the
// command line; what cannot be names is refused without a hang or a file of another name read.
TEST(PrintCommand, NamesFromAFileOrStandardInput) {
    Cli cli;
    cli.Put("setup.dat", "PAT\r\n\r\n");
    cli.Put("A.RPT", ReportWithRights(1));
    cli.Put("B.RPT", ReportWithRights(2));
    ASSERT_EQ(cli.Run({"print", "A.RPT", "B.RPT", "A.RPT", "--to", "given.txt"}), 0);
    const std::string given = cli.Get("given.txt");
    const std::string longName(5000, 'x');
    struct Case {
        const char* what;
        std::string names;  // the file names.txt
        std::vector<std::string> args;
        bool standardInput;  // names.txt is standard input too
        int status;
        std::string printed;  // what form.txt holds
        std::string err;
    };
    const std::vector<Case> cases = {
        {"a file", "A.RPT\nB.RPT\nA.RPT\n", {"--names-from", "names.txt"}, false, 0, given, ""},
        {"line ends of DOS, empty lines, no last line end",
         "A.RPT\r\n\r\n\nB.RPT\r\nA.RPT",
         {"--names-from", "names.txt"},
         false,
         0,
         given,
         ""},
        {"standard input", "A.RPT\nB.RPT\nA.RPT\n", {"--names-from", "-"}, true, 0, given, ""},
        {"no names", "", {"--names-from", "names.txt"}, false, 0, "", ""},
        {"a file that is not there",
         "",
         {"--names-from", "nosuch.txt"},
         false,
         1,
         "",
         "vedo: nosuch.txt: cannot be read: No such file or directory (error 53)\n"},
        {"a device",
         "",
         {"--names-from", "/dev/zero"},
         false,
         1,
         "",
         "vedo: /dev/zero: cannot be read: not a file or a pipe (error 64)\n"},
        {"a folder",
         "",
         {"--names-from", "."},
         false,
         1,
         "",
         "vedo: .: cannot be read: Is a directory (error 53)\n"},
        {"names given both ways",
         "A.RPT\n",
         {"A.RPT", "--names-from", "names.txt"},
         false,
         2,
         "",
         "vedo: print: report names and --names-from are both given; give the names one way "
         "(vedo print --help tells more)\n"},
        {"a line longer than any file name ends the names",
         "A.RPT\n" + longName + "\nB.RPT\n",
         {"--names-from", "names.txt"},
         false,
         1,
         given.substr(0, given.size() / 3),
         "vedo: names.txt: line 2 is longer than any file name; it and the names after it are "
         "not read\n"},
        {"a NUL byte in a name",
         std::string("A.RPT\nB.RPT\0.x\n", 15),
         {"--names-from", "names.txt"},
         false,
         1,
         given.substr(0, given.size() / 3),
         std::string("vedo: B.RPT") + '\0' +
             ".x: not printed: is not a file name: it has a NUL byte in it\n"},
    };
    for (const Case& c : cases) {
        cli.Put("names.txt", c.names);
        std::vector<std::string> args{"print"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--to", "form.txt"});
        int fd = -1;
        if (c.standardInput) fd = ::open((cli.dir / "names.txt").c_str(), O_RDONLY | O_CLOEXEC);
        cli.in = fd;
        EXPECT_EQ(cli.Run(args), c.status) << c.what << ": " << cli.Err();
        if (fd >= 0) ::close(fd);
        cli.in = -1;
        EXPECT_TRUE((cli.Has("form.txt") ? cli.Get("form.txt") : "") == c.printed) << c.what;
        EXPECT_EQ(cli.Err(), c.err) << c.what;
        fs::remove(cli.dir / "form.txt");
    }
}

// Standard input that never ends a line (a device put there) is not read for ever.
TEST(PrintCommand, NamesFromStandardInputThatNeverEndsALine) {
    Cli cli;
    const int zero = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
    cli.in = zero;
    EXPECT_EQ(cli.Run({"print", "--names-from", "-", "--to", "form.txt"}), 1);
    ::close(zero);
    EXPECT_NE(cli.Err().find("vedo: standard input: line 1 is longer than any file name"),
              std::string::npos)
        << cli.Err();
    EXPECT_FALSE(cli.Has("form.txt"));
}

// Several reports, one destination: every report goes into it, in order, both sides each, as
// one document or one run of the command where each run would start it anew; a run for each
// report where they add up (a file, the queue's jobs). Nothing said to be printed is lost.
TEST(PrintCommand, SeveralReportsGoIntoOneDestinationInOrder) {
    REQUIRE_POPPLER();
    Cli cli;
    cli.Put("setup.dat", "PAT\r\n\r\n");
    const char* owners[] = {"ALDER", "BIRCH", "CEDAR"};
    std::vector<std::string> args{"print"};
    for (const char* owner : owners) {
        Report r = LoadedReport(ReportWithRights(1));
        r.SubjectText[1] = owner;
        cli.Put(std::string(owner) + ".RPT", WriteReportText(r));
        args.push_back(std::string(owner) + ".RPT");
    }
    auto to = [&](const std::string& destination) {
        std::vector<std::string> a = args;
        a.insert(a.end(), {"--to", destination});
        return a;
    };
    // One PDF, two pages a report, each report's owner on its first page.
    ASSERT_EQ(cli.Run(to("pdf:all.pdf")), 0) << cli.Err();
    const std::vector<PdfWord> words = ReadWords(cli.dir / "all.pdf");
    int pages = 0;
    for (const PdfWord& w : words) pages = std::max(pages, w.page);
    EXPECT_EQ(pages, 6);
    for (int i = 0; i < 3; ++i) {
        const bool there = std::any_of(words.begin(), words.end(), [&](const PdfWord& w) {
            return w.page == 2 * i + 1 && w.text == owners[i];
        });
        EXPECT_TRUE(there) << owners[i] << " is not on page " << 2 * i + 1;
    }
    EXPECT_EQ(CommandOutput("pdfinfo '" + (cli.dir / "all.pdf").string() + "' | grep Title"),
              "Title:           ALDER.RPT, BIRCH.RPT and CEDAR.RPT, both sides of each\n");

    // The text of each report's sides, one after the other, into a file and into one run of a
    // command that would keep only the last if it were started for each.
    std::string expected;
    for (const char* owner : owners) {
        Cli one;
        one.Put("setup.dat", "PAT\r\n\r\n");
        one.Put("R.RPT", cli.Get(std::string(owner) + ".RPT"));
        ASSERT_EQ(one.Run({"print", "R.RPT", "--to", "r.txt"}), 0);
        expected += one.Get("r.txt");
    }
    ASSERT_EQ(cli.Run(to("all.txt")), 0) << cli.Err();
    EXPECT_TRUE(cli.Get("all.txt") == expected);
    ASSERT_EQ(cli.Run(to("|cat > '" + (cli.dir / "piped.txt").string() + "'")), 0) << cli.Err();
    EXPECT_TRUE(cli.Get("piped.txt") == expected);

    // The queue: a job for each report, in order.
    const fs::path bin = cli.dir / "bin", record = cli.dir / "record";
    fs::create_directories(bin);
    fs::create_directories(record);
    fs::copy_file(fs::path(VEDO_SOURCE_DIR) / "tests/fixtures/lp", bin / "lp");
    fs::permissions(bin / "lp", fs::perms::owner_all);
    const EnvGuard path("PATH", bin.string() + ":/usr/bin:/bin");
    const EnvGuard where("LP_RECORD", record.string());
    ASSERT_EQ(cli.Run(to("lp")), 0) << cli.Err();
    EXPECT_EQ(cli.Get("record/jobs"), "job\njob\njob\n");
    EXPECT_NE(cli.Get("record/args").find("CEDAR.RPT, both sides"), std::string::npos)
        << "the last job is titled after its report";
}

// A run that fails takes its reports with it: none of them is said to be printed.
TEST(PrintCommand, AFailedRunNamesEveryReportInIt) {
    Cli cli;
    cli.Put("A.RPT", ReportWithRights(1));
    cli.Put("B.RPT", ReportWithRights(2));
    EXPECT_EQ(cli.Run({"print", "A.RPT", "B.RPT", "--to", "|cat > /dev/null; exit 4"}), 1);
    EXPECT_EQ(cli.Err(),
              "vedo: setup.dat: No such file or directory (error 53); side two is printed "
              "without the appraiser's name\n"
              "vedo: A.RPT: not printed: the print command failed (status 4) (Printer Off Line, "
              "error 25)\n"
              "vedo: B.RPT: not printed: the print command failed (status 4) (Printer Off Line, "
              "error 25)\n");
}

}  // namespace vedo::test
