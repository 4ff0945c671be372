// The export and import commands: the report as JSON and back, on good and bad input.
#include "cli/report_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "cli/report_check.h"
#include "cli/report_elements.h"
#include "console/cp437.h"
#include "report/field_catalogue.h"
#include "report/fields.h"
#include "report/report_format.h"
#include "report/report_layout.h"
#include "storage/file_lock.h"
#include "tests/support/cli.h"
#include "tests/support/harness.h"
#include "tests/support/json_schema.h"
#include "tests/support/report_samples.h"

namespace vedo::test {

namespace {

namespace fs = std::filesystem;

// Every report file that comes with the tests and the installation.
std::vector<fs::path> FixtureReports() {
    // The iterator promises no order, so callers must not count on one. Folders are walked to any
    // depth.
    std::vector<fs::path> found;
    for (const char* root : {"tests", "data"})
        for (const auto& e : fs::recursive_directory_iterator(fs::path(VEDO_SOURCE_DIR) / root)) {
            std::string ext = e.path().extension().string();
            // The extension is compared in capitals, so .rpt and .RPT are both found. toupper is
            // undefined for a negative char, hence the cast to unsigned char.
            for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (e.is_regular_file() && ext == ".RPT") found.push_back(e.path());
        }
    return found;
}

}  // namespace

// ---- export and import ------------------------------------------------------------------------

TEST(ExportCommand, SectionsKeyedByTheCatalogueTypesByKindTextsInUtf8) {
    Cli cli;
    Report r = FullReport();
    r.SubjectText[1] = "CAF\x90 ON THE CORNER";  // code page 437 for an E with an acute accent
    r.EstimatedValueText = "  281000";
    cli.Put("R.RPT", WriteReportText(r));
    ASSERT_EQ(cli.Run({"export", "R.RPT"}), 0) << cli.Err();
    // ordered_json keeps the keys as the file gives them. Plain json would sort them, and j.back()
    // below would no longer be the last section written.
    const auto j = nlohmann::ordered_json::parse(cli.Out());
    // rfind from position 0 can match only at the start, so == 0 asks whether the output begins
    // with this text.
    EXPECT_EQ(cli.Out().rfind("{\n  \"version\": 2,\n  \"subject\": {\n    \"owner\": ", 0), 0u)
        << "the version first, then the sections in the catalogue's order";
    EXPECT_EQ(j["subject"]["owner"], "CAF\u00c9 ON THE CORNER");
    EXPECT_TRUE(j["subject"]["sale_price"].is_string()) << "a price as typed stays a text";
    EXPECT_EQ(j["reconciliation"]["estimated_value"], "  281000") << "blanks and all";
    EXPECT_TRUE(j["subject"]["property_rights"].is_number());
    EXPECT_TRUE(j["sales"]["comparable[2].price"].is_number());
    EXPECT_EQ(j["sales"]["subject.sales_concessions_1"], "||||||||||") << "as a load leaves it";
    EXPECT_TRUE(j["internal"].contains("subject_text_0")) << "the fields no screen shows too";
    EXPECT_EQ(j.back().size(), j["internal"].size()) << "the internal fields come last";
    // Every field once, under its section, of the type its kind gives, holding what the report
    // holds.
    const Report loaded = LoadedReport(WriteReportText(r));
    std::size_t keys = 0, fields = 0;
    for (const auto& [section, members] : j.items())
        if (section != "version") keys += members.size();
    // A field's name is split at its section: "sales.comparable[2].price" gives "sales" and
    // "comparable[2].price", the + 1 stepping over the dot.
    ForEachField([&](const FieldRef& f) {
        ++fields;
        const std::string name = f.Name();
        const std::string section(SectionOf(name));
        const std::string within = name.substr(section.size() + 1);
        // An ASSERT in a lambda leaves only this call of it. The walk goes on to the next field,
        // which was counted before the check.
        ASSERT_TRUE(j.contains(section) && j[section].contains(within)) << name;
        const auto& value = j[section][within];
        if (f.entry->kind == FieldKind::Text) {
            EXPECT_EQ(value, Cp437ToUtf8(Text(loaded, f))) << name;
        } else {
            ASSERT_TRUE(value.is_number()) << name;
            // Read back as float, so that the export's decimal must name exactly the
            // single-precision value the report holds.
            EXPECT_EQ(value.get<float>(), Number(loaded, f)) << name;
        }
    });
    // Each field was found above, so equal counts mean that the export has no key beyond the
    // fields.
    EXPECT_EQ(keys, fields);
    EXPECT_EQ(fields, 875u);
}

// Two fields of one name would be one key of the JSON, and one of them lost by an export.
TEST(ExportCommand, EveryFieldHasAKeyOfItsOwn) {
    std::set<std::string> names;
    std::size_t fields = 0;
    ForEachField([&](const FieldRef& f) {
        ++fields;
        const std::string name = f.Name();
        // insert gives false in `second` when the name is already in the set.
        EXPECT_TRUE(names.insert(name).second) << name << " names two fields";
        // "version" is a key of its own beside the sections, so a section of that name would
        // collide with it.
        EXPECT_NE(SectionOf(name), "version") << name;
        // Looking the name up must lead back to the very same catalogue entry; the entries are
        // compared by address.
        EXPECT_EQ(FieldNamed(name)->entry, f.entry) << name;
    });
    EXPECT_EQ(names.size(), fields);
}

TEST(ExportCommand, SchemaFromTheCatalogue) {
    Cli cli;
    ASSERT_EQ(cli.Run({"export", "--schema"}), 0) << cli.Err();
    // Compared byte for byte with the file in the data folder, so a change to the catalogue must
    // reach both.
    EXPECT_EQ(cli.Out(), ReadBytes(fs::path(VEDO_DATA_DIR) / "report.schema.json"))
        << "the build installs what --schema writes";
    const auto schema = nlohmann::json::parse(cli.Out());
    EXPECT_EQ(schema["$schema"], "https://json-schema.org/draft/2020-12/schema");
    EXPECT_EQ(schema["additionalProperties"], false);
    const auto& sections = schema["properties"];
    EXPECT_EQ(sections["version"]["const"], 2);
    // Gives the schema of one field, `n` being the index of a repeated one, and checks on the way
    // that its section takes no unknown keys. The field must be in the schema: [] on a const json
    // cannot add a missing key.
    const auto field = [&](const FieldEntry& e, int n = 0) {
        const std::string name = FieldRef{&e, n}.Name();
        const std::string section(SectionOf(name));
        EXPECT_EQ(sections[section]["additionalProperties"], false) << section;
        return sections[section]["properties"][name.substr(section.size() + 1)];
    };
    // The whole object is compared, so any further keyword in the schema of this field would fail
    // here.
    EXPECT_EQ(field(fields::kSubjectOwner),
              nlohmann::json({{"description", "Owner"}, {"type", "string"}}))
        << "a text has no maxLength";
    EXPECT_EQ(field(fields::kSubjectSalePrice)["type"], "string");
    EXPECT_EQ(field(fields::kCompPrice, 2),
              nlohmann::json({{"description", "Comparable sale: price"}, {"type", "number"}}));
    EXPECT_EQ(field(fields::kRequirement),
              nlohmann::json({{"description", std::string(fields::kRequirement.caption)},
                              {"type", "integer"},
                              {"minimum", 0},
                              {"maximum", 3}}))
        << "a code's answers, and 0 for none";
    // The same total as the export test counts, so a field added to the catalogue means changing
    // both numbers.
    std::size_t properties = 0;
    for (const auto& [name, section] : sections.items())
        if (name != "version") properties += section["properties"].size();
    EXPECT_EQ(properties, 875u);
    // With no documents given, only the schema itself is judged; an empty map means no findings.
    EXPECT_EQ(SchemaFindings({}), (std::map<std::size_t, std::set<std::string>>{}))
        << "a sound draft 2020-12 schema";
}

// Counts the items of the report file whose element is not among `named`.
struct ItemAddresses {
    // A visitor for layout::DescribeReportFile, which hands it the items of the file through Line.
    // Elements are told apart by address, so `named` must be gathered from the same Report object
    // that is then described.
    std::set<const void*> named;
    int missing = 0;
    // The comparison counts as 1 when the address is not in the set and as 0 when it is.
    void Take(const void* p) { missing += named.count(p) == 0; }
    template <class... I>
    void Line(const I&... items) {
        (Take(Address(items)), ...);
    }
    // One overload for each kind of item, giving the address of the element inside and not of the
    // wrapper round it. A new kind of item needs an overload here, or Line does not compile.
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

// An element added to the report file but not to the catalogue would be lost by an export.
TEST(ExportCommand, EveryItemOfTheFileHasItsKey) {
    // The values do not matter here, only where the elements lie, so the report stays as it was
    // made.
    Report r;
    std::set<const void*> named;
    ForEachField([&](const FieldRef& f) {
        // Text and Number must be asked by kind, and both give the element itself and not a copy,
        // which is why its address can be taken.
        if (f.entry->kind == FieldKind::Text)
            named.insert(&Text(r, f));
        else
            named.insert(&Number(r, f));
    });

    ItemAddresses file{named};
    layout::DescribeReportFile(file, r);
    EXPECT_EQ(file.missing, 0);
    // The set keeps distinct addresses, so if many fields pointed at one and the same element it
    // would fall short of this.
    EXPECT_GT(named.size(), 800u);
}

TEST(ExportCommand, RefusesWhatDoesNotLoad) {
    Cli cli;
    // Cuts the text after 300 bytes, long before the report ends.
    cli.Put("SHORT.RPT", FullReportText().substr(0, 300));
    EXPECT_EQ(cli.Run({"export", "SHORT.RPT"}), 1);
    EXPECT_NE(cli.Err().find("vedo: SHORT.RPT: is not a whole report"), std::string::npos)
        << cli.Err();
    // Nothing goes to standard output on a refusal, so a redirected export does not pass for half
    // a report.
    EXPECT_EQ(cli.Out(), "");
    EXPECT_EQ(cli.Run({"export", "NONE.RPT"}), 1);
    EXPECT_EQ(cli.Err(), "vedo: NONE.RPT: cannot be read: No such file or directory (error 53)\n");
}

// An export imported again writes what loading the report and saving it would, for every report
// file of the tests and the installation and for reports made here.
TEST(ExportImport, RoundTripOfEveryFixtureReport) {
    std::vector<std::pair<std::string, std::string>> reports;
    for (const fs::path& f : FixtureReports()) reports.emplace_back(f.string(), ReadBytes(f));
    // Guards against a walk that finds nothing, which would leave the fixture part of the loop
    // below untested.
    ASSERT_GE(reports.size(), 3u);
    reports.emplace_back("full", FullReportText());
    // A fixed seed gives the same reports on each run, so a failure at "random 7" can be made
    // again.
    std::mt19937 rng(16);
    for (int i = 0; i < 20; ++i) {
        Report r;
        // The texts and numbers are drawn in file order from one generator, so another draw put in
        // anywhere changes all that follow.
        ForEachFileText(r, [&](std::string& t, bool quoted) { t = SafeText(rng, quoted); });
        ForEachFileNumber(r, [&](float& v) { v = SafeNumber(rng); });
        if (i % 2 == 1)  // codes a screen could give, so that the whole export validates
            ForEachField([&](const FieldRef& f) {
                // The remainder runs from 0 to `high`: with a highest answer of 3 it is taken by 4
                // and gives 0 to 3, where 0 stands for no answer.
                if (f.entry->kind == FieldKind::Code)
                    Number(r, f) = static_cast<float>(rng() % (f.entry->high + 1u));
            });
        reports.emplace_back("random " + std::to_string(i), WriteReportText(r));
    }
    // Runs in step with `reports`: the findings further down are matched to reports by index
    // alone.
    std::vector<std::string> exports;
    for (const auto& [name, bytes] : reports) {
        // A new Cli for each report, so OUT.RPT does not exist yet and the import needs no
        // --force.
        Cli cli;
        cli.Put("IN.RPT", bytes);
        ASSERT_EQ(cli.Run({"export", "IN.RPT"}), 0) << name << cli.Err();
        exports.push_back(cli.Out());
        cli.Put("IN.json", cli.Out());
        ASSERT_EQ(cli.Run({"import", "IN.json", "-o", "OUT.RPT"}), 0) << name << cli.Err();
        const std::string loadAndSave = WriteReportText(LoadedReport(bytes));
        // Plain == inside EXPECT_TRUE, so a failure prints the report's name and not two whole
        // files.
        EXPECT_TRUE(cli.Get("OUT.RPT") == loadAndSave) << name;
        // For a report that check finds unchanged, the stricter demand holds: export and import
        // give back its own bytes.
        if (CheckReportText(bytes).unchanged) {
            EXPECT_TRUE(cli.Get("OUT.RPT") == bytes) << name;
        }
    }
    // Every export validates against the schema, but for the codes a file holds that are no
    // answer of theirs, which the schema names.
    const auto findings = SchemaFindings(exports);
    int whole = 0;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        // Worked out from the loaded report, as the export is, so a code outside its answers is
        // expected among the findings rather than taken as a failure.
        const std::set<std::string> expected =
            CodesThatAreNoAnswer(LoadedReport(reports[i].second));
        // A document without findings has no entry in the map, which counts as an empty set.
        const auto found = findings.find(i);
        EXPECT_EQ(found == findings.end() ? std::set<std::string>{} : found->second, expected)
            << reports[i].first;
        whole += expected.empty();
    }
    // The index one past the last export is where trouble with the schema or with python3 itself
    // would show.
    EXPECT_EQ(findings.count(reports.size()), 0u) << "the schema and python3 are sound";
    // The ten reports with odd `i` have codes within their range and so count here; at least two
    // more must come from the others.
    EXPECT_GE(whole, 12) << "the installed reports and half the random ones validate whole";
}

// A file exported before the fields had their names (keyed by the report's element names, with
// no version) still imports, to the very file a load and a save give, as its export today does.
TEST(ImportCommand, TakesTheEarlierFormByElementNames) {
    const fs::path source(VEDO_SOURCE_DIR);
    const std::string earlier = ReadBytes(source / "tests/fixtures/json/report_full.v1.json");
    // Makes sure that the fixture is still keyed by element names. Made anew in today's form, it
    // would let the test pass without touching the earlier one.
    ASSERT_EQ(earlier.rfind("{\n  \"SubjectText\": [", 0), 0u) << "the earlier form";
    const std::string report = ReadBytes(source / "tests/golden/report_full.rpt");
    Cli cli;
    cli.Put("OLD.json", earlier);
    ASSERT_EQ(cli.Run({"import", "OLD.json", "-o", "OLD.RPT"}), 0) << cli.Err();
    // The earlier JSON must give what loading and saving the golden report gives.
    EXPECT_TRUE(cli.Get("OLD.RPT") == WriteReportText(LoadedReport(report)));
    cli.Put("IN.RPT", report);
    ASSERT_EQ(cli.Run({"export", "IN.RPT", "-o", "NEW.json"}), 0) << cli.Err();
    ASSERT_EQ(cli.Run({"import", "NEW.json", "-o", "NEW.RPT"}), 0) << cli.Err();
    EXPECT_TRUE(cli.Get("NEW.RPT") == cli.Get("OLD.RPT")) << "the two forms give one file";
}

TEST(ImportCommand, RefusesWithKeyAndReasonAndWritesNothing) {
    struct Case {
        const char* json;
        const char* says;
    };
    // Builds an array of the full 19 texts with `one` as its element 1, so that the refusal is
    // about that element and not the length. `one` is JSON source and brings its own quotes: "7"
    // puts in a number, "\"  SMITH\"" a text.
    auto subject = [&](const std::string& one) {
        return "{\"SubjectText\": [\"\"," + one +
               ",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
               "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"]}";
    };
    const std::vector<std::pair<std::string, std::string>> cases = {
        // The form by sections, each refusal with the field's name.
        {R"({"subject": {"owner_name": "x"}})", "subject.owner_name: is not a field of the report"},
        {R"({"subject": {"comparable[1].price": 1}})",
         "subject.comparable[1].price: is not a field of the report"},
        {R"({"sales": {"comparable[4].price": 1}})",
         "sales.comparable[4].price: is not a field of the report"},
        {R"({"version": 2, "subjects": {}})", "subjects: is not a section of the report"},
        {R"({"version": 2, "SubjectText": []})", "SubjectText: is not a section of the report"},
        {R"({"subject": "x"})", "subject: must be an object of the section's fields"},
        {R"({"version": 1, "subject": {}})", "version: must be 2"},
        {R"({"version": "2"})", "version: must be 2"},
        {R"({"subject": {"property_rights": "1"}})", "subject.property_rights: must be a number"},
        {R"({"subject": {"owner": 7}})", "subject.owner: must be a text"},
        {R"({"subject": {"owner": "5 \u20ac"}})",
         "subject.owner: the character U+20AC has no code page 437"},
        {R"({"subject": {"owner": "SMITH, JOHN"}})", "subject.owner: holds a comma"},
        {R"({"subject": {"owner": "A", "owner": "B"}})", "subject.owner: is given more than once"},
        {R"({"sales": {"comparable[2].price": 1e400}})",
         "sales.comparable[2].price: is beyond what a single-precision number holds"},
        {R"({"car_storage": {"cars": 12345678}})",
         "car_storage.cars: a save would write it as 1.234568E+07"},
        {R"({"internal": {"general_comment[20]": "kept?"}})",
         "internal.general_comment[20]: is not kept in the report file"},
        // The earlier form, by the report's element names, each refusal with the element's key.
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
    // Each case runs in a folder of its own, so an OUT.RPT found there could only come from this
    // import.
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
    // 99999997952 is the single-precision value nearest to 1e+11 and so passes, while 99999999999
    // is refused above: it is neither that value nor its shortest decimal. 1e-40 can still be held
    // below the normal range, where 1e-46 would become 0.
    for (const char* number :
         {"0", "-0", "2.5", "279500", "0.1", "0.30000001192092896", "1e-40", "99999997952", "1e+11",
          "-1.5e-9", "3.402823e38", "1234567", "-7654321"}) {
        // Calls the conversion itself, without the command, so the refusals can be looked at
        // directly.
        const JsonImport imported = ReportFromJson(std::string("{\"CarCount\": ") + number + "}");
        EXPECT_TRUE(imported.refusals.empty())
            << number << ": " << (imported.refusals.empty() ? "" : imported.refusals.front());
    }
}

TEST(ImportCommand, WhatItWritesAlwaysComesBackUnchanged) {
    std::mt19937 rng(1616);
    int written = 0, refused = 0;
    for (int round = 0; round < 300; ++round) {
        // Starts from the full report each round, so the odd texts of earlier rounds do not pile
        // up.
        Report r = LoadedReport(FullReportText());
        int k = 0;
        const int target = static_cast<int>(rng() % 400);
        ForEachFileText(r, [&](std::string& t, bool) {
            // Replaces the text whose place in the file is `target`, and each one 400 further on:
            // a target of 5 takes places 5 and 405, where the report has so many. A target past
            // the last text leaves the report as it is.
            if (k++ % 400 == target) t = HostileText(rng);
        });
        const JsonImport imported = ReportFromJson(ReportToJson(r));
        // A refusal is a fair answer to a hostile text. Only what the import takes has to hold up
        // below.
        if (!imported.refusals.empty()) {
            ++refused;
            continue;
        }
        ++written;
        const std::string text = WriteReportText(imported.report);
        // The written text goes through the same check as the check command, and it must come out
        // both whole and unchanged.
        EXPECT_TRUE(CheckReportText(text).Good()) << "round " << round;
    }
    // Both outcomes must come up often enough. An import that refused nearly everything, or took
    // nearly everything, would otherwise pass.
    EXPECT_GT(written, 20);
    EXPECT_GT(refused, 20);
}

TEST(ImportCommand, MissingKeysKeepAStartsValuesAndDerivedFiguresAreWorkedOut) {
    Cli cli;
    cli.Put("IN.json", R"({"PropertyRightsCode": 2, "SubjectText": ["", "ANN LEE", "", "", "", "",
        "", "", "", "", "", "", "", "", "", "", "", "", ""]})");
    ASSERT_EQ(cli.Run({"import", "IN.json", "-o", "ann.rpt"}), 0) << cli.Err();
    // The expected report is built by hand: a start's values, the two given fields, then the
    // working out that follows a load. That last step must come after the fields are set, as it
    // works on what they hold.
    Report r = StartReport();
    r.PropertyRightsCode = 2;
    r.SubjectText[1] = "ANN LEE";
    RecomputeAfterLoad(r, kBarString);
    EXPECT_EQ(cli.Get("ann.rpt"), WriteReportText(r));
    // The same in the form by sections, with its version and without.
    for (const char* json :
         {R"({"version": 2, "subject": {"property_rights": 2, "owner": "ANN LEE"}})",
          R"({"subject": {"owner": "ANN LEE", "property_rights": 2}})"}) {
        cli.Put("IN.json", json);
        // The second pass finds ann2.rpt from the first, hence --force.
        ASSERT_EQ(cli.Run({"import", "IN.json", "-o", "ann2.rpt", "--force"}), 0)
            << json << cli.Err();
        EXPECT_EQ(cli.Get("ann2.rpt"), WriteReportText(r)) << json;
    }
}

TEST(ImportCommand, NeverReplacesAFileUnlessForced) {
    Cli cli;
    cli.Put("IN.RPT", FullReportText());
    ASSERT_EQ(cli.Run({"export", "IN.RPT"}), 0);
    cli.Put("IN.json", cli.Out());
    // Short bytes that are no report, so any write over them is plain to see.
    cli.Put("OLD.RPT", "mine\r\n");
    EXPECT_EQ(cli.Run({"import", "IN.json", "-o", "OLD.RPT"}), 1);
    EXPECT_NE(cli.Err().find("vedo: OLD.RPT: exists; --force replaces it"), std::string::npos);
    EXPECT_EQ(cli.Get("OLD.RPT"), "mine\r\n");
    // The file is stored as OLD.RPT. Asking for old.rpt must find it too, or a second file
    // differing only in case could appear beside it.
    EXPECT_EQ(cli.Run({"import", "IN.json", "-o", "old.rpt"}), 1) << "found whatever its case";
    EXPECT_EQ(cli.Run({"import", "IN.json", "-o", "OLD.RPT", "--force"}), 0) << cli.Err();
    // The full report comes through a load and a save unchanged, so the replaced file must equal
    // it byte for byte.
    EXPECT_TRUE(cli.Get("OLD.RPT") == FullReportText());
    // The folder does not exist and is not made by the import, so the write itself fails.
    EXPECT_EQ(cli.Run({"import", "IN.json", "-o", "nofolder/NEW.RPT"}), 1);
    EXPECT_NE(cli.Err().find("cannot be written"), std::string::npos) << cli.Err();
    EXPECT_EQ(cli.Run({"import", "NONE.json", "-o", "NEW.RPT"}), 1);
    // Looked at last, after refusals, a forced write and a failed one, so that it covers what each
    // of them could leave in the folder.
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
    // Asserted, since without the lock held the refusal below would have no cause.
    ASSERT_EQ(TakeLock(lock, other, false).result, LockResult::Taken);
    // --force allows replacing a file that exists; it does not override a lock held by another.
    EXPECT_EQ(cli.Run({"import", "IN.json", "-o", "SMITH.RPT", "--force"}), 1);
    EXPECT_NE(cli.Err().find("vedo: SMITH.RPT: is open in another VEDO: "), std::string::npos)
        << cli.Err();
    EXPECT_NE(cli.Err().find("nothing written"), std::string::npos);
    EXPECT_EQ(cli.Get("SMITH.RPT"), "theirs\r\n");
    // Released by the holder that took it. The same command then goes through, which shows that
    // the lock alone stood in its way.
    ReleaseLock(lock, other);
    EXPECT_EQ(cli.Run({"import", "IN.json", "-o", "SMITH.RPT", "--force"}), 0) << cli.Err();
    EXPECT_FALSE(fs::exists(lock)) << "the import lets its own lock go";
}

}  // namespace vedo::test
