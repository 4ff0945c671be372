// The command line: usage and exit statuses, and the four commands (print, check, export,
// import) on good and bad input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "cli/command_line.h"
#include "cli/report_check.h"
#include "cli/report_elements.h"
#include "cli/report_json.h"
#include "platform/file_lock.h"
#include "platform/printer_sink.h"
#include "report/report_format.h"
#include "report/report_layout.h"
#include "tests/harness.h"
#include "tests/report_samples.h"

namespace vedo::test {

namespace {

namespace fs = std::filesystem;

// A working folder of its own and the command's two streams.
struct Cli {
    Cli() : dir(MakeScratchDirectory()) {}
    // The overload with an error code is used because a destructor must not throw when the folder
    // cannot be removed.
    ~Cli() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Runs the command inside this process and gives its exit status. Both streams are emptied
    // first, so Out and Err tell of the latest run alone; a test that needs an earlier output has
    // to save it before the next call.
    int Run(std::vector<std::string> args, bool terminal = false) {
        out.str(""), err.str("");
        // The folder goes in as part of the environment, so names in args are taken relative to
        // dir while the test process stays in its own working folder.
        CommandEnvironment env{out, err, dir, printer, terminal};
        return RunCommandLine(args, env);
    }
    // The name may hold a folder, as in "other/SMITH.RPT"; the tests create that folder
    // beforehand.
    void Put(const std::string& name, std::string_view bytes) const {
        WriteBytes(dir / name, bytes);
    }
    std::string Get(const std::string& name) const { return ReadBytes(dir / name); }
    bool Has(const std::string& name) const { return fs::exists(dir / name); }
    std::string Out() const { return out.str(); }
    std::string Err() const { return err.str(); }

    fs::path dir;
    // Takes the place of the VEDO_PRINTER variable; empty unless a test sets it.
    std::string printer;
    std::ostringstream out, err;
};

// Every element of the file distinct, as a save writes it after a load (so the figures a load
// works out agree with the rest).
std::string FullReportText() {
    return WriteReportText(LoadedReport(WriteReportText(FullReport())));
}

// A report as an appraiser makes one (the end-to-end session's), with the rights code given.
std::string ReportWithRights(float rights = 1) {
    Report r =
        LoadedReport(ReadBytes(fs::path(VEDO_SOURCE_DIR) / "tests/e2e/golden/acceptance.RPT"));
    // Set after the load and written as it is. A code of 0 makes a report the print command turns
    // away with "No File In Memory", which a test below uses.
    r.PropertyRightsCode = rights;
    return WriteReportText(r);
}

// The lines of a text, each with its line end, and back.
std::vector<std::string> LinesOf(const std::string& text) {
    // A last line without a line end is kept as it stands: "a\r\nb" gives "a\r\n" and "b", and an
    // empty text gives no lines. Nothing is dropped, so Joined gives back the same bytes.
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        // One past the LF, or the end of the text when no LF is left; that second case is what
        // ends the loop.
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(pos, next - pos));
        pos = next;
    }
    return lines;
}
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l;
    return out;
}

// Every report file that comes with the tests and the installation.
std::vector<fs::path> FixtureReports() {
    // Walks both folders at all depths, so a new report file put there joins the round-trip test
    // without a change here.
    std::vector<fs::path> found;
    for (const char* root : {"tests", "data"})
        for (const auto& e : fs::recursive_directory_iterator(fs::path(VEDO_SOURCE_DIR) / root)) {
            std::string ext = e.path().extension().string();
            // The extension is put in capitals so that .rpt and .RPT both count. toupper is
            // undefined for negative values other than EOF, hence the cast to unsigned char first.
            for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (e.is_regular_file() && ext == ".RPT") found.push_back(e.path());
        }
    return found;
}

}  // namespace

TEST(CommandLine, UsageAndExitStatuses) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;  // in standard output or standard error
    };
    // Kept in a variable because the first case holds a pointer into it for as long as the loop
    // runs.
    const std::string version = std::string("vedo ") + VedoVersion();
    // The folder is empty in these cases, yet those that name A.RPT expect 2 and not 1: a wrong
    // command line is reported before a missing file.
    for (const Case& c : {
             Case{{"--version"}, 0, version.c_str()},
             Case{{"--help"}, 0, "--force"},
             Case{{"-h"}, 0, "Exit status"},
             Case{{"print", "--help"}, 0, "--side"},
             Case{{"bogus"}, 2, "bogus"},
             Case{{"--bogus"}, 2, "--bogus"},
             Case{{"print"}, 2, "REPORT is required"},
             Case{{"print", "A.RPT", "--side", "3"}, 2, "--side"},
             Case{{"print", "A.RPT", "--to"}, 2, "--to"},
             Case{{"check"}, 2, "REPORT is required"},
             Case{{"export"}, 2, "REPORT is required"},
             Case{{"export", "A.RPT", "B.RPT"}, 2, "B.RPT"},
             Case{{"import", "A.json"}, 2, "--output"},
             Case{{"import", "-o", "A.RPT"}, 2, "JSON is required"},
         }) {
        Cli cli;
        EXPECT_EQ(cli.Run(c.args), c.status) << c.args[0] << " " << cli.Err();
        // The two streams are joined, so this checks that the word is said and leaves open where.
        EXPECT_NE((cli.Out() + cli.Err()).find(c.says), std::string::npos)
            << c.args[0] << ": " << cli.Out() << cli.Err();
    }
    EXPECT_STRNE(VedoVersion(), "unknown") << "the version comes from the build";
}

TEST(CommandLine, HelpListsEveryCommandAndOption) {
    Cli cli;
    ASSERT_EQ(cli.Run({"--help"}), 0);
    for (const char* word : {"print", "check", "export", "import", "--side", "--to", "-o,--output",
                             "--force", "--version", "pdf:FOLDER/", "VEDO_PRINTER"})
        EXPECT_NE(cli.Out().find(word), std::string::npos) << word;
}

// The real binary: the command line runs without a terminal and its status is the exit status.
TEST(CommandLine, TheBinaryTakesItsCommandsWithoutATerminal) {
    // The other tests call RunCommandLine directly; this one starts the built program, so it also
    // covers main and the way the status reaches the shell.
    Cli cli;
    cli.Put("GOOD.RPT", FullReportText());
    cli.Put("SHORT.RPT", FullReportText().substr(0, 500));
    // The shell changes into the scratch folder first, so out.txt and err.txt land there and Get
    // can read them. Each call overwrites them. Input comes from /dev/null, which leaves the
    // program no terminal to read from.
    auto status = [&](const std::string& args) {
        const std::string command = "cd '" + cli.dir.string() + "' && '" VEDO_BINARY "' " + args +
                                    " </dev/null >out.txt 2>err.txt";
        const int raw = std::system(command.c_str());
        // std::system returns a wait status, not the exit status, so it has to be unpacked. A
        // program ended by a signal gives -1, which matches none of the expected values.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    EXPECT_EQ(status("--version"), 0);
    EXPECT_EQ(cli.Get("out.txt"), std::string("vedo ") + VedoVersion() + "\n");
    EXPECT_EQ(status("check GOOD.RPT"), 0);
    EXPECT_EQ(status("check GOOD.RPT SHORT.RPT"), 1);
    EXPECT_NE(cli.Get("out.txt").find("SHORT.RPT: is not whole"), std::string::npos);
    EXPECT_EQ(status("check"), 2);
    EXPECT_EQ(status("frobnicate"), 2);
}

// ---- check ---------------------------------------------------------------------------------

TEST(CheckCommand, AWholeReportThatComesBackUnchanged) {
    Cli cli;
    cli.Put("GOOD.RPT", FullReportText());
    EXPECT_EQ(cli.Run({"check", "GOOD.RPT"}), 0) << cli.Out();
    // The whole output is compared, so an extra line of any kind fails.
    EXPECT_EQ(cli.Out(),
              "GOOD.RPT: reads whole\n"
              "GOOD.RPT: a load and a save write it back byte for byte\n");
}

TEST(CheckCommand, SaysWhatDoesNotReadAndWhatChanges) {
    const std::vector<std::string> good = LinesOf(FullReportText());
    // The cases below pick lines by index and name line numbers up to 218, so a change in the
    // file's length should stop here rather than confuse them.
    ASSERT_EQ(good.size(), 218u);
    struct Case {
        const char* name;
        // Makes the damaged file when its turn comes. The lambdas hold `good` by reference and
        // copy it before they change a line, so the cases do not affect each other.
        std::function<std::string()> make;
        std::vector<const char*> says;
    };
    const std::vector<Case> cases = {
        {"short",
         [&] {
             return Joined({good.begin(), good.begin() + 100});
         },
         {"is not whole: it ends after line 100 of 218", "lines 101 to 218 are missing"}},
        {"not a number",
         [&] {
             auto lines = good;
             lines[18] = "Text 37,Text 63,Text 77, 1O -51  65  9753103 \r\n";
             return Joined(lines);
         },
         {"line 19 does not read as the format expects: item 4 should be a number: \"1O\" reads "
          "as 1",
          "line 19 changes: item 4: \"1O\" is written as 1"}},
        {"items left over",
         [&] {
             auto lines = good;
             // Cuts off the CR LF, two characters, puts the extra word in and ends the line again,
             // so the line count stays right and the leftover is the one thing wrong.
             lines[0] = lines[0].substr(0, lines[0].size() - 2) + "extra\r\n";
             return Joined(lines);
         },
         {"line 1 does not read as the format expects: after its 4 items, \"extra\" is not read"}},
        {"items missing",
         [&] {
             auto lines = good;
             lines[1] = "Text 2,\"Quoted, 20\"\r\n";
             return Joined(lines);
         },
         {"line 2 does not read as the format expects: holds 2 of its 4 items"}},
        {"quote not closed",
         [&] {
             auto lines = good;
             // The quote before Quoted is opened and not closed, so the numbers after it would
             // belong to the text.
             lines[2] = "Text 3,\"Quoted 21 3000 -21 \r\n";
             return Joined(lines);
         },
         {"line 3 does not read as the format expects: item 2: the double quote is not closed"}},
        {"LF alone",
         [&] {
             // Dropping each CR leaves a file that still reads whole, but a save would write CR
             // LF, so the run ends with status 1 all the same.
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
             // The value is the same, the spelling is not: 2.250 would come back as 2.25, and the
             // promise checked is byte for byte.
             lines[1] = "Text 2,\"Quoted, 20\" 2.250  20 \r\n";
             return Joined(lines);
         },
         {"line 2 changes: item 3: the number 2.250 is written as 2.25"}},
        {"more digits than seven",
         [&] {
             auto lines = good;
             // Nine digits, where a save writes seven, so the number cannot come back as it was
             // typed.
             lines[1] = "Text 2,\"Quoted, 20\" 123456789  20 \r\n";
             return Joined(lines);
         },
         {"line 2 changes: item 3: 123456789 needs more digits than the seven a save writes"}},
        {"blanks in front of a bare text",
         [&] {
             auto lines = good;
             lines[0] = "   " + lines[0];
             return Joined(lines);
         },
         {"line 1 changes: item 1: a load drops the blanks in front of \"Text 1\""}},
        {"lines after the report",
         [&] { return FullReportText() + "one more\r\nand another\r\n"; },
         {"reads whole", "lines 219 to 220 are not part of a report"}},
        {"end-of-file mark",
         [&] { return FullReportText() + "\x1a"; },
         {"reads whole", "an end-of-file mark (character 26)"}},
        // Line 99 holds CompFigure(0) as its tenth item and line 117 the subject's first
        // "Sls Con" cell; a load takes the one from the area row and sets the other to bars.
        {"what a load works out",
         [&] { return WriteReportText(FullReport()); },
         {"line 99 changes: item 10: a load works this figure out afresh: -126 becomes 0",
          "line 117 changes: item 2: a load sets this text afresh: \"Text 244\" becomes "
          "\"||||||||||\""}},
    };
    for (const Case& c : cases) {
        Cli cli;
        cli.Put("R.RPT", c.make());
        // Each case ends with status 1, also those that say "reads whole": a file that a load and
        // a save would change does not pass.
        EXPECT_EQ(cli.Run({"check", "R.RPT"}), 1) << c.name << "\n" << cli.Out();
        for (const char* said : c.says)
            EXPECT_NE(cli.Out().find(said), std::string::npos)
                << c.name << ": wanted " << said << "\n"
                << cli.Out();
    }
}

TEST(CheckCommand, EveryFileIsNamedAndOneBadOneFailsTheRun) {
    Cli cli;
    cli.Put("GOOD.RPT", FullReportText());
    // The missing file stands between two good ones and the run still ends with 1, so a good file
    // at the end does not wipe out the failure.
    EXPECT_EQ(cli.Run({"check", "GOOD.RPT", "MISSING.RPT", "GOOD.RPT"}), 1);
    EXPECT_NE(cli.Out().find("MISSING.RPT: cannot be read: File Not Found (error 53)"),
              std::string::npos)
        << cli.Out();
    EXPECT_EQ(cli.Run({"check", "good.rpt"}), 0) << "names are matched without regard to case";
    // A folder has a name that can be found but no content to read; it must fail like any other
    // file that cannot be read.
    fs::create_directory(cli.dir / "FOLDER.RPT");
    EXPECT_EQ(cli.Run({"check", "FOLDER.RPT"}), 1);
}

// ---- export and import ------------------------------------------------------------------------

TEST(ExportCommand, ElementsByNameArraysAsArraysTextsInUtf8) {
    Cli cli;
    Report r = FullReport();
    // In the file this is the single byte 0x90; the JSON must hold the same letter as U+00C9 in
    // UTF-8.
    r.SubjectText[1] = "CAF\x90 ON THE CORNER";  // code page 437 for an E with an acute accent
    cli.Put("R.RPT", WriteReportText(r));
    ASSERT_EQ(cli.Run({"export", "R.RPT"}), 0) << cli.Err();
    // This parser keeps an object's keys sorted by name, so j can tell what the export holds but
    // not in which order it was written.
    const auto j = nlohmann::json::parse(cli.Out());
    EXPECT_EQ(j["SubjectText"].size(), 19u);
    EXPECT_EQ(j["SubjectText"][1], "CAF\u00c9 ON THE CORNER");
    // Four rows of thirteen: a grid comes out as nested arrays and not as one run of 52 texts.
    EXPECT_EQ(j["RoomGrid"].size(), 4u);
    EXPECT_EQ(j["RoomGrid"][0].size(), 13u);
    EXPECT_EQ(j["CompAdjustment"].size(), 27u);
    EXPECT_TRUE(j["PropertyRightsCode"].is_number());
    EXPECT_EQ(j["EstimatedValueText"], r.EstimatedValueText);
    // FullReport gives this cell a text of its own; the bars show that the export goes through a
    // load and does not copy the file's item.
    EXPECT_EQ(j["SubjectMarketColumn"][4], "||||||||||") << "as a load leaves it";
    EXPECT_EQ(j.size(), 63u) << "every element of the report";
    // Looked up in the raw output because the parsed object has lost the order. rfind with
    // position 0 can match only at the very start, so a result of 0 means "begins with".
    EXPECT_EQ(cli.Out().rfind("{\n  \"SubjectText\": [", 0), 0u) << "in the data model's order";
}

// Counts the items of the report file whose element is not among `named`.
struct ItemAddresses {
    std::set<const void*> named;
    int missing = 0;
    // The comparison gives 1 for an address that is not in the set and 0 for one that is, and that
    // is added to the count.
    void Take(const void* p) { missing += named.count(p) == 0; }
    // DescribeReportFile calls this for a line of the file with that line's items. The fold takes
    // the address behind each item, whatever number of items the line has.
    template <class... I>
    void Line(const I&... items) {
        (Take(Address(items)), ...);
    }
    template <class S>
    static const void* Address(const layout::Bare<S>& b) {
        // The address of the text the item refers to, not of the item, which is a wrapper made for
        // the call. Comparing addresses finds the element itself, where comparing values could
        // confuse two that are equal.
        return &b.text;
    }
    template <class S>
    static const void* Address(const layout::Quoted<S>& q) {
        return &q.text;
    }
    template <class F>
    static const void* Address(const layout::Number<F>& n) {
        return &n.value;
    }
};

// An element added to the report file but not to the element list would be lost by an export.
TEST(ExportCommand, EveryItemOfTheFileHasItsKey) {
    // Both walks below must go over this same object, since its addresses are what is compared.
    Report r;
    std::set<const void*> named;
    ForEachElement(r, [&](const char*, auto& element) {
        // Goes down through arrays of any depth until it meets a text or a number and notes its
        // address. A lambda cannot name itself, so it is handed to itself as the first argument.
        auto add = [&](auto& self, auto& e) -> void {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, std::string> || std::is_same_v<E, float>)
                named.insert(&e);
            else
                for (auto& x : e) self(self, x);
        };
        add(add, element);
    });

    ItemAddresses file{named};
    layout::DescribeReportFile(file, r);
    EXPECT_EQ(file.missing, 0);
    // A guard on the element list: if it and the file's description both shrank together, nothing
    // would be missing and the check above would still pass.
    EXPECT_GT(named.size(), 800u);
}

TEST(ExportCommand, RefusesWhatDoesNotLoad) {
    Cli cli;
    cli.Put("SHORT.RPT", FullReportText().substr(0, 300));
    EXPECT_EQ(cli.Run({"export", "SHORT.RPT"}), 1);
    EXPECT_NE(cli.Err().find("SHORT.RPT: is not a whole report"), std::string::npos) << cli.Err();
    // A report that fails to load must not leave half an export on standard output, where a script
    // might take it for a whole one.
    EXPECT_EQ(cli.Out(), "");
    EXPECT_EQ(cli.Run({"export", "NONE.RPT"}), 1);
    EXPECT_NE(cli.Err().find("File Not Found"), std::string::npos);
}

// An export imported again writes what loading the report and saving it would, for every report
// file of the tests and the installation and for reports made here.
TEST(ExportImport, RoundTripOfEveryFixtureReport) {
    std::vector<std::pair<std::string, std::string>> reports;
    for (const fs::path& f : FixtureReports()) reports.emplace_back(f.string(), ReadBytes(f));
    // The walk must have found something, or the fixtures would be passed over without a word.
    ASSERT_GE(reports.size(), 3u);
    reports.emplace_back("full", FullReportText());
    std::mt19937 rng(16);
    for (int i = 0; i < 20; ++i) {
        Report r;
        // The flag tells whether the item is quoted in the file. A bare text cannot hold a comma,
        // for instance, so what survives a save depends on it.
        ForEachFileText(r, [&](std::string& t, bool quoted) { t = SafeText(rng, quoted); });
        ForEachFileNumber(r, [&](float& v) { v = SafeNumber(rng); });
        reports.emplace_back("random " + std::to_string(i), WriteReportText(r));
    }
    for (const auto& [name, bytes] : reports) {
        Cli cli;
        cli.Put("IN.RPT", bytes);
        ASSERT_EQ(cli.Run({"export", "IN.RPT"}), 0) << name << cli.Err();
        cli.Put("IN.json", cli.Out());
        ASSERT_EQ(cli.Run({"import", "IN.json", "-o", "OUT.RPT"}), 0) << name << cli.Err();
        // The measure is what a load and a save make of the file, since a fixture may hold
        // spellings or figures that a load and a save change.
        const std::string loadAndSave = WriteReportText(LoadedReport(bytes));
        // Compared inside EXPECT_TRUE so that a failure prints the report's name and not two whole
        // files.
        EXPECT_TRUE(cli.Get("OUT.RPT") == loadAndSave) << name;
        // Where the check command would call the file unchanged, the way through JSON must give
        // back the very bytes as well.
        if (CheckReportText(bytes).unchanged) {
            EXPECT_TRUE(cli.Get("OUT.RPT") == bytes) << name;
        }
    }
}

TEST(ImportCommand, RefusesWithKeyAndReasonAndWritesNothing) {
    struct Case {
        const char* json;
        const char* says;
    };
    // Builds a SubjectText of the full 19 texts with the given JSON value at index 1, so the
    // length is right and the value itself is the reason for the refusal.
    auto subject = [&](const std::string& one) {
        return "{\"SubjectText\": [\"\"," + one +
               ",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
               "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"]}";
    };
    // Most of these are valid JSON that the report file could not give back. 1e39 lies beyond the
    // largest float, about 3.4e38; a comma would end a bare text; a double quote would close a
    // quoted one. The text in GeneralComment stands at index 20, a line the file has no place for.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"Owner\": \"x\"}", "Owner: is not an element of the report"},
        {"{\"PropertyRightsCode\": \"1\"}", "PropertyRightsCode: must be a number"},
        {"{\"PropertyRightsCode\": true}", "PropertyRightsCode: must be a number"},
        {"{\"AppraisalDate\": 5}", "AppraisalDate: must be a text"},
        {"{\"SubjectText\": [\"a\"]}", "SubjectText: must be an array of 19 texts"},
        {"{\"SubjectText\": \"a\"}", "SubjectText: must be an array of 19 texts"},
        {"{\"RoomGrid\": [[],[],[],[]]}", "RoomGrid[0]: must be an array of 13 texts"},
        {subject("7"), "SubjectText[1]: must be a text"},
        {subject("\"5 \\u20ac\""), "SubjectText[1]: the character U+20AC has no code page 437"},
        {"{\"CarCount\": 1e39}", "CarCount: is beyond what a single-precision number holds"},
        {subject("\"SMITH, JOHN\""), "SubjectText[1]: holds a comma"},
        {subject("\"  SMITH\""), "SubjectText[1]: begins with blanks, which a load drops here"},
        {subject("\"TWO\\nLINES\""), "SubjectText[1]: holds a line end"},
        {"{\"EstimatedValueText\": \"12\\\" OAK\"}", "EstimatedValueText: holds a double quote"},
        {"{\"GeneralComment\": [" +
             std::string("\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
                         "\"\",\"\",\"\","
                         "\"\",\"\",\"\",\"kept?\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"]}"),
         "GeneralComment[20]: is not kept in the report file"},
        {"{\"SubjectText\": ", "not JSON"},
        {"[1, 2]", "not a JSON object"},
    };
    for (const auto& [json, says] : cases) {
        Cli cli;
        cli.Put("IN.json", json);
        EXPECT_EQ(cli.Run({"import", "IN.json", "-o", "OUT.RPT"}), 1) << json;
        EXPECT_NE(cli.Err().find(says), std::string::npos) << json << "\n" << cli.Err();
        // The message must say so as well, since a user sees the reason but may not look for the
        // file.
        EXPECT_NE(cli.Err().find("nothing written"), std::string::npos) << json;
        EXPECT_FALSE(cli.Has("OUT.RPT")) << json;
    }
}

// Whatever an import takes, it writes a report that reads whole and comes back unchanged: the
// texts it lets through are exactly those the report file keeps.
TEST(ImportCommand, WhatItWritesAlwaysComesBackUnchanged) {
    std::mt19937 rng(1616);
    int written = 0, refused = 0;
    for (int round = 0; round < 300; ++round) {
        Report r = LoadedReport(FullReportText());
        int k = 0;
        // Picks which texts of this round are replaced: those whose running number leaves this
        // remainder when divided by 400. A target of 5 hits texts 5, 405, 805 and so on, as far as
        // the report has them.
        const int target = static_cast<int>(rng() % 400);
        ForEachFileText(r, [&](std::string& t, bool) {
            if (k++ % 400 == target) t = HostileText(rng);
        });
        const JsonImport imported = ReportFromJson(ReportToJson(r));
        // A refusal is a proper outcome for a hostile text; the promise concerns what is let
        // through.
        if (!imported.refusals.empty()) {
            ++refused;
            continue;
        }
        ++written;
        const std::string text = WriteReportText(imported.report);
        EXPECT_TRUE(CheckReportText(text).Good()) << "round " << round;
    }
    // Both outcomes must turn up often in the 300 rounds. An import that refused everything, or
    // texts that were all harmless, would otherwise pass without showing anything.
    EXPECT_GT(written, 20);
    EXPECT_GT(refused, 20);
}

TEST(ImportCommand, MissingKeysKeepAStartsValuesAndDerivedFiguresAreWorkedOut) {
    Cli cli;
    cli.Put("IN.json", R"({"PropertyRightsCode": 2, "SubjectText": ["", "ANN LEE", "", "", "", "",
        "", "", "", "", "", "", "", "", "", "", "", "", ""]})");
    ASSERT_EQ(cli.Run({"import", "IN.json", "-o", "ann.rpt"}), 0) << cli.Err();
    // Builds the expected report by hand: the values of a fresh start, the two keys the JSON
    // gives, and then the same recomputation a load does. Leaving out that last step would miss
    // the figures and bars the import fills in.
    Report r = StartReport();
    r.PropertyRightsCode = 2;
    r.SubjectText[1] = "ANN LEE";
    RecomputeAfterLoad(r, kBarString);
    EXPECT_EQ(cli.Get("ann.rpt"), WriteReportText(r));
}

TEST(ImportCommand, NeverReplacesAFileUnlessForced) {
    Cli cli;
    cli.Put("IN.RPT", FullReportText());
    ASSERT_EQ(cli.Run({"export", "IN.RPT"}), 0);
    cli.Put("IN.json", cli.Out());
    // Plainly not a report, so any write to the file would show.
    cli.Put("OLD.RPT", "mine\r\n");
    EXPECT_EQ(cli.Run({"import", "IN.json", "-o", "OLD.RPT"}), 1);
    EXPECT_NE(cli.Err().find("OLD.RPT exists; --force replaces it"), std::string::npos);
    EXPECT_EQ(cli.Get("OLD.RPT"), "mine\r\n");
    // The name differs only in case, and a second file beside OLD.RPT would be confusing, as the
    // program finds files without regard to case.
    EXPECT_EQ(cli.Run({"import", "IN.json", "-o", "old.rpt"}), 1) << "found whatever its case";
    EXPECT_EQ(cli.Run({"import", "IN.json", "-o", "OLD.RPT", "--force"}), 0) << cli.Err();
    EXPECT_TRUE(cli.Get("OLD.RPT") == FullReportText());
    EXPECT_EQ(cli.Run({"import", "IN.json", "-o", "nofolder/NEW.RPT"}), 1);
    EXPECT_NE(cli.Err().find("cannot be written"), std::string::npos) << cli.Err();
    EXPECT_EQ(cli.Run({"import", "NONE.json", "-o", "NEW.RPT"}), 1);
    // By now there have been refused, failed and successful imports in this folder, so a scratch
    // file left by any of them would show here.
    for (const auto& e : fs::directory_iterator(cli.dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos)
            << "no scratch file left: " << e.path();
}

TEST(ImportCommand, HonoursALockOfAnotherVedo) {
    Cli cli;
    cli.Put("IN.json", R"({"PropertyRightsCode": 1})");
    cli.Put("SMITH.RPT", "theirs\r\n");
    // Another VEDO, alive on this machine, has SMITH.RPT open.
    const fs::path lock = LockFileFor(fs::weakly_canonical(cli.dir / "SMITH.RPT"));
    const LockHolder other = NewLockHolder();
    ASSERT_EQ(TakeLock(lock, other, false).result, LockResult::Taken);
    // --force allows replacing a file but does not override another program's lock.
    EXPECT_EQ(cli.Run({"import", "IN.json", "-o", "SMITH.RPT", "--force"}), 1);
    EXPECT_NE(cli.Err().find("SMITH.RPT is open in another VEDO: "), std::string::npos)
        << cli.Err();
    EXPECT_NE(cli.Err().find("nothing written"), std::string::npos);
    EXPECT_EQ(cli.Get("SMITH.RPT"), "theirs\r\n");
    ReleaseLock(lock, other);
    // The same command goes through once the lock is gone, so the lock was what held it back.
    EXPECT_EQ(cli.Run({"import", "IN.json", "-o", "SMITH.RPT", "--force"}), 0) << cli.Err();
    EXPECT_FALSE(fs::exists(lock)) << "the import lets its own lock go";
}

// ---- print ---------------------------------------------------------------------------------

// What the print menu sends for both sides of a report loaded with L.
std::string PrintedByTheMenu(const std::string& report) {
    // Plays the interactive program from key presses and catches what it sends to the printer, as
    // the measure for the print command.
    Scenario s;
    WriteBytes(s.dir / "setup.dat", "PAT APPRAISER\r\n\r\n");
    WriteBytes(s.dir / "SMITH.RPT", report);
    auto sink = std::make_unique<MemorySink>();
    // The sink's ownership passes to the program on the next line, so this plain pointer is kept
    // to read it afterwards. It is good for as long as s lives, and the bytes are copied out
    // before s goes.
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
    // The same text PrintedByTheMenu writes, because the name is printed on side two and would
    // otherwise make the outputs differ.
    cli.Put("setup.dat", "PAT APPRAISER\r\n\r\n");
    ASSERT_EQ(cli.Run({"print", "SMITH.RPT", "--to", "form.txt"}), 0) << cli.Err();
    const std::string menu = PrintedByTheMenu(report);
    // Two empty outputs would be equal too.
    ASSERT_FALSE(menu.empty());
    EXPECT_TRUE(cli.Get("form.txt") == menu);
    EXPECT_NE(menu.find("PAT APPRAISER"), std::string::npos) << "setup.dat's name on side two";
    EXPECT_EQ(cli.Err(), "");

    auto lines = [](const std::string& t) { return std::count(t.begin(), t.end(), '\n'); };
    // Removed before the next run, so the lines counted are those of one run.
    fs::remove(cli.dir / "form.txt");
    ASSERT_EQ(cli.Run({"print", "SMITH.RPT", "--side", "1", "--to", "form.txt"}), 0);
    // Side one has 85 lines and side two 83, so a report printed on both sides has 168; a later
    // test adds them up.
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
    // Holds little beside a start's values, so anything left over from A.RPT would show in its
    // blank places.
    Report small = StartReport();
    small.PropertyRightsCode = 2;
    small.SubjectText[5] = "9 ELM";
    cli.Put("B.RPT", WriteReportText(small));
    ASSERT_EQ(cli.Run({"print", "A.RPT", "B.RPT", "--to", "both.txt"}), 0) << cli.Err();
    Cli alone;
    alone.Put("B.RPT", WriteReportText(small));
    ASSERT_EQ(alone.Run({"print", "B.RPT", "--to", "b.txt"}), 0);
    const std::string both = cli.Get("both.txt"), b = alone.Get("b.txt");
    // Besides showing that A.RPT was printed too, this keeps the subtraction below from going
    // under zero, which an unsigned size cannot hold.
    ASSERT_GT(both.size(), b.size());
    // The last part of the joint output, as long as B.RPT's own, must be the same as B.RPT printed
    // alone in another folder.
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
    // The same file name in another folder: the PDF is named after the file without its folder, so
    // both would want pdfs/SMITH.pdf.
    cli.Put("other/SMITH.RPT", ReportWithRights(2));
    EXPECT_EQ(cli.Run({"print", "SMITH.RPT", "jones.rpt", "other/SMITH.RPT", "--to", "pdf:pdfs/"}),
              1);
    // A PDF file begins with these characters. Both must be there although the run as a whole
    // ended with 1.
    EXPECT_EQ(cli.Get("pdfs/SMITH.pdf").rfind("%PDF-", 0), 0u);
    EXPECT_EQ(cli.Get("pdfs/jones.pdf").rfind("%PDF-", 0), 0u);
    EXPECT_NE(cli.Err().find("other/SMITH.RPT: not printed: its PDF"), std::string::npos)
        << "a second report of the same name would replace the first one's PDF: " << cli.Err();
    EXPECT_EQ(cli.Run({"print", "SMITH.RPT", "--to", "pdf:nofolder/"}), 1);
    EXPECT_NE(cli.Err().find("nofolder/ is not a folder"), std::string::npos) << cli.Err();
}

TEST(PrintCommand, FailuresAreNamedWithTheirReasonAndTheRestPrint) {
    Cli cli;
    cli.Put("setup.dat", "PAT\r\n\r\n");
    cli.Put("GOOD.RPT", ReportWithRights(1));
    // Loads well but has a rights code of 0, for which the reason given is the screen's own "No
    // File In Memory".
    cli.Put("NORIGHTS.RPT", ReportWithRights(0));
    cli.Put("SHORT.RPT", ReportWithRights(1).substr(0, 800));
    // The good report comes last, so it prints only if the three failures before it do not end the
    // run.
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
    // One report's two sides, 168 lines: the three that failed must not have sent out even a part.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 85 + 83) << "GOOD.RPT alone";
    // A destination that takes nothing: each report is named with the printer's own words.
    EXPECT_EQ(cli.Run({"print", "GOOD.RPT", "GOOD.RPT", "--to", "/dev/full"}), 1);
    EXPECT_EQ(cli.Err(),
              "vedo print: GOOD.RPT: not printed: Out Of Paper\n"
              "vedo print: GOOD.RPT: not printed: Out Of Paper\n");
    // Here the destination cannot even be opened, which is told apart from the full one above by
    // its words.
    EXPECT_EQ(cli.Run({"print", "GOOD.RPT", "--to", "nofolder/out.txt"}), 1);
    EXPECT_NE(cli.Err().find("Printer Off Line"), std::string::npos) << cli.Err();
    // A destination that begins with a bar is a command that gets the print; one that ends with
    // status 3 counts as a failed printer.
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
    // A cut text is a warning: it is named in the error stream, but the report prints and the
    // status stays 0.
    ASSERT_EQ(cli.Run({"print", "LONG.RPT", "--side", "1", "--to", "out.txt"}), 0) << cli.Err();
    EXPECT_NE(cli.Err().find("vedo print: LONG.RPT: side one, line 4: "), std::string::npos)
        << cli.Err();
    EXPECT_NE(cli.Err().find("(section A) is longer than its place on the form and is cut"),
              std::string::npos)
        << cli.Err();
    const std::string printed = cli.Get("out.txt");
    // Still the 85 lines of side one, so the long text was cut and not wrapped onto a line of its
    // own.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 85);
    ASSERT_EQ(cli.Run({"print", "LONG.RPT", "--side", "2", "--to", "two.txt"}), 0);
    EXPECT_EQ(cli.Err(), "") << "the owner is not on side two";

    // Names a form for side one that does not exist in the folder.
    cli.Put("printer.dat", "side1_form = NOFORM.PDF\n");
    EXPECT_EQ(cli.Run({"print", "LONG.RPT", "--to", "pdf:form.pdf"}), 1);
    EXPECT_NE(cli.Err().find("LONG.RPT: not printed: side one's form: "), std::string::npos)
        << cli.Err();
    EXPECT_NE(cli.Err().find("NOFORM.PDF"), std::string::npos) << cli.Err();
    // Both sides were asked for and just side one's form is missing, yet no PDF may be left, not
    // even one with side two alone.
    EXPECT_FALSE(cli.Has("form.pdf"));
    // The setting is still in place; it does not matter when side one is not printed.
    EXPECT_EQ(cli.Run({"print", "LONG.RPT", "--side", "2", "--to", "pdf:form.pdf"}), 0)
        << "side two has no form set: " << cli.Err();
}

TEST(PrintCommand, AProgressLineOnATerminalForManyReports) {
    Cli cli;
    cli.Put("GOOD.RPT", ReportWithRights(1));
    cli.Put("setup.dat", "PAT\r\n\r\n");
    std::vector<std::string> args{"print"};
    // The same file twelve times is enough, since the progress counts the reports named and not
    // different files.
    for (int i = 0; i < 12; ++i) args.push_back("GOOD.RPT");
    args.insert(args.end(), {"--to", "out.txt"});
    ASSERT_EQ(cli.Run(args, /*terminal=*/true), 0);
    // The carriage return takes the cursor back to the start of the line, so each count writes
    // over the one before it.
    EXPECT_NE(cli.Err().find("\rvedo print: 12 of 12 (0 not printed)"), std::string::npos);
    ASSERT_EQ(cli.Run(args, /*terminal=*/false), 0);
    EXPECT_EQ(cli.Err(), "") << "no progress line into a file";
    ASSERT_EQ(cli.Run({"print", "GOOD.RPT", "--to", "out.txt"}, true), 0);
    EXPECT_EQ(cli.Err(), "") << "nor for one report";
}

}  // namespace vedo::test
