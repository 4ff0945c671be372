// The export and import commands: the report as JSON and back, on good and bad input.
#include "cli/report_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "cli/report_check.h"
#include "cli/report_elements.h"
#include "report/report_format.h"
#include "report/report_layout.h"
#include "storage/file_lock.h"
#include "tests/support/cli.h"
#include "tests/support/harness.h"
#include "tests/support/report_samples.h"

namespace vedo::test {

namespace {

namespace fs = std::filesystem;

// Every report file that comes with the tests and the installation.
std::vector<fs::path> FixtureReports() {
    std::vector<fs::path> found;
    for (const char* root : {"tests", "data"})
        for (const auto& e : fs::recursive_directory_iterator(fs::path(VEDO_SOURCE_DIR) / root)) {
            std::string ext = e.path().extension().string();
            for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (e.is_regular_file() && ext == ".RPT") found.push_back(e.path());
        }
    return found;
}

}  // namespace

// ---- export and import ------------------------------------------------------------------------

TEST(ExportCommand, ElementsByNameArraysAsArraysTextsInUtf8) {
    Cli cli;
    Report r = FullReport();
    r.SubjectText[1] = "CAF\x90 ON THE CORNER";  // code page 437 for an E with an acute accent
    cli.Put("R.RPT", WriteReportText(r));
    ASSERT_EQ(cli.Run({"export", "R.RPT"}), 0) << cli.Err();
    const auto j = nlohmann::json::parse(cli.Out());
    EXPECT_EQ(j["SubjectText"].size(), 19u);
    EXPECT_EQ(j["SubjectText"][1], "CAF\u00c9 ON THE CORNER");
    EXPECT_EQ(j["RoomGrid"].size(), 4u);
    EXPECT_EQ(j["RoomGrid"][0].size(), 13u);
    EXPECT_EQ(j["CompAdjustment"].size(), 27u);
    EXPECT_TRUE(j["PropertyRightsCode"].is_number());
    EXPECT_EQ(j["EstimatedValueText"], r.EstimatedValueText);
    EXPECT_EQ(j["SubjectMarketColumn"][4], "||||||||||") << "as a load leaves it";
    EXPECT_EQ(j.size(), 63u) << "every element of the report";
    EXPECT_EQ(cli.Out().rfind("{\n  \"SubjectText\": [", 0), 0u) << "in the data model's order";
}

// Counts the items of the report file whose element is not among `named`.
struct ItemAddresses {
    std::set<const void*> named;
    int missing = 0;
    void Take(const void* p) { missing += named.count(p) == 0; }
    template <class... I>
    void Line(const I&... items) {
        (Take(Address(items)), ...);
    }
    template <class S>
    static const void* Address(const layout::Bare<S>& b) {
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
    Report r;
    std::set<const void*> named;
    ForEachElement(r, [&](const char*, auto& element) {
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
    EXPECT_GT(named.size(), 800u);
}

TEST(ExportCommand, RefusesWhatDoesNotLoad) {
    Cli cli;
    cli.Put("SHORT.RPT", FullReportText().substr(0, 300));
    EXPECT_EQ(cli.Run({"export", "SHORT.RPT"}), 1);
    EXPECT_NE(cli.Err().find("vedo: SHORT.RPT: is not a whole report"), std::string::npos)
        << cli.Err();
    EXPECT_EQ(cli.Out(), "");
    EXPECT_EQ(cli.Run({"export", "NONE.RPT"}), 1);
    EXPECT_EQ(cli.Err(), "vedo: NONE.RPT: cannot be read: No such file or directory (error 53)\n");
}

// An export imported again writes what loading the report and saving it would, for every report
// file of the tests and the installation and for reports made here.
TEST(ExportImport, RoundTripOfEveryFixtureReport) {
    std::vector<std::pair<std::string, std::string>> reports;
    for (const fs::path& f : FixtureReports()) reports.emplace_back(f.string(), ReadBytes(f));
    ASSERT_GE(reports.size(), 3u);
    reports.emplace_back("full", FullReportText());
    std::mt19937 rng(16);
    for (int i = 0; i < 20; ++i) {
        Report r;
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
        const std::string loadAndSave = WriteReportText(LoadedReport(bytes));
        EXPECT_TRUE(cli.Get("OUT.RPT") == loadAndSave) << name;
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
    auto subject = [&](const std::string& one) {
        return "{\"SubjectText\": [\"\"," + one +
               ",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
               "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"]}";
    };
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
        // Past double precision the library would stop with a text of its own, with no key.
        {"{\"CarCount\": 1e400}", "CarCount: is beyond what a single-precision number holds"},
        {"{\"CompPrice\": [0, 1, -1e999, 0, 0]}",
         "CompPrice[2]: is beyond what a single-precision number holds"},
        {"{\"RoomGrid\": [[],[\"\", \"\", \"\", 1e999]]}",
         "RoomGrid[1][3]: is beyond what a single-precision number holds"},
        {"{\"RoomGrid\": [[],[],[],[]], \"CarCount\": 1e999}",
         "CarCount: is beyond what a single-precision number holds"},
        // What a save would change.
        {"{\"CarCount\": 99999999999}", "CarCount: a save would write it as 1E+11"},
        {"{\"CarCount\": 1e-46}", "CarCount: is too close to 0 for a single-precision number"},
        {"{\"CarCount\": 12345678}",
         "CarCount: a save would write it as 1.234568E+07, which reads back as 12345680"},
        {"{\"CarCount\": 0.1000000001}", "CarCount: a save would write it as .1"},
        // A key given twice.
        {"{\"CarCount\": 1, \"CarCount\": 2}", "CarCount: is given more than once"},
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
        EXPECT_NE(cli.Err().find("nothing written"), std::string::npos) << json;
        EXPECT_FALSE(cli.Has("OUT.RPT")) << json;
    }
}

// Whatever an import takes, it writes a report that reads whole and comes back unchanged: the
// texts it lets through are exactly those the report file keeps.
// Numbers a save keeps as they are: the single-precision value itself, the shortest decimal
// that names it (as the export writes it), and those of seven digits or fewer.
TEST(ImportCommand, TakesTheNumbersASaveKeeps) {
    for (const char* number :
         {"0", "-0", "2.5", "279500", "0.1", "0.30000001192092896", "1e-40", "99999997952", "1e+11",
          "-1.5e-9", "3.402823e38", "1234567", "-7654321"}) {
        const JsonImport imported = ReportFromJson(std::string("{\"CarCount\": ") + number + "}");
        EXPECT_TRUE(imported.refusals.empty())
            << number << ": " << (imported.refusals.empty() ? "" : imported.refusals.front());
    }
}

TEST(ImportCommand, WhatItWritesAlwaysComesBackUnchanged) {
    std::mt19937 rng(1616);
    int written = 0, refused = 0;
    for (int round = 0; round < 300; ++round) {
        Report r = LoadedReport(FullReportText());
        int k = 0;
        const int target = static_cast<int>(rng() % 400);
        ForEachFileText(r, [&](std::string& t, bool) {
            if (k++ % 400 == target) t = HostileText(rng);
        });
        const JsonImport imported = ReportFromJson(ReportToJson(r));
        if (!imported.refusals.empty()) {
            ++refused;
            continue;
        }
        ++written;
        const std::string text = WriteReportText(imported.report);
        EXPECT_TRUE(CheckReportText(text).Good()) << "round " << round;
    }
    EXPECT_GT(written, 20);
    EXPECT_GT(refused, 20);
}

TEST(ImportCommand, MissingKeysKeepAStartsValuesAndDerivedFiguresAreWorkedOut) {
    Cli cli;
    cli.Put("IN.json", R"({"PropertyRightsCode": 2, "SubjectText": ["", "ANN LEE", "", "", "", "",
        "", "", "", "", "", "", "", "", "", "", "", "", ""]})");
    ASSERT_EQ(cli.Run({"import", "IN.json", "-o", "ann.rpt"}), 0) << cli.Err();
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
    cli.Put("OLD.RPT", "mine\r\n");
    EXPECT_EQ(cli.Run({"import", "IN.json", "-o", "OLD.RPT"}), 1);
    EXPECT_NE(cli.Err().find("vedo: OLD.RPT: exists; --force replaces it"), std::string::npos);
    EXPECT_EQ(cli.Get("OLD.RPT"), "mine\r\n");
    EXPECT_EQ(cli.Run({"import", "IN.json", "-o", "old.rpt"}), 1) << "found whatever its case";
    EXPECT_EQ(cli.Run({"import", "IN.json", "-o", "OLD.RPT", "--force"}), 0) << cli.Err();
    EXPECT_TRUE(cli.Get("OLD.RPT") == FullReportText());
    EXPECT_EQ(cli.Run({"import", "IN.json", "-o", "nofolder/NEW.RPT"}), 1);
    EXPECT_NE(cli.Err().find("cannot be written"), std::string::npos) << cli.Err();
    EXPECT_EQ(cli.Run({"import", "NONE.json", "-o", "NEW.RPT"}), 1);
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
    EXPECT_EQ(cli.Run({"import", "IN.json", "-o", "SMITH.RPT", "--force"}), 1);
    EXPECT_NE(cli.Err().find("vedo: SMITH.RPT: is open in another VEDO: "), std::string::npos)
        << cli.Err();
    EXPECT_NE(cli.Err().find("nothing written"), std::string::npos);
    EXPECT_EQ(cli.Get("SMITH.RPT"), "theirs\r\n");
    ReleaseLock(lock, other);
    EXPECT_EQ(cli.Run({"import", "IN.json", "-o", "SMITH.RPT", "--force"}), 0) << cli.Err();
    EXPECT_FALSE(fs::exists(lock)) << "the import lets its own lock go";
}

}  // namespace vedo::test
