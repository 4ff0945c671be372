// A report from the data standard's XML: the agencies' eight samples import, each value the test
// reads from the sample by XPath stands in the report, the free rows keep each comparable's
// adjustments adding up; an export imports back to the very file; hostile documents are refused.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "cli/report_elements.h"
#include "cli/uad_export.h"
#include "console/cp437.h"
#include "console/failure.h"
#include "report/field_catalogue.h"
#include "report/fields.h"
#include "report/report_format.h"
#include "tests/support/cli.h"
#include "tests/support/harness.h"
#include "tests/support/report_samples.h"
#include "uad/uad_map.h"

namespace vedo::test {

namespace {

namespace fs = std::filesystem;
using namespace fields;

// Looks for a folder named samples under the folder VEDO_UAD_DIR names, or, when the variable is
// unset or empty, under shared/uad beside the source tree. Where there is none the result is empty
// and the callers skip their tests rather than fail, so a checkout without the samples still
// passes.
std::optional<fs::path> SamplesFolder() {
    const char* named = std::getenv("VEDO_UAD_DIR");
    const fs::path dir =
        named && *named ? fs::path(named) : fs::path(VEDO_SOURCE_DIR) / ".." / "shared" / "uad";
    if (fs::is_directory(dir / "samples")) return dir / "samples";
    return std::nullopt;
}

// The sample read for XPath, "m" the standard's namespace.
class Sample {
  public:
    // The context is made from the parsed document, so doc_ has to be set first; that order comes
    // from the order the members are declared in, not from this list. XML_PARSE_NONET keeps the
    // parser off the network.
    explicit Sample(const std::string& xml)
        : doc_(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "sample.xml", nullptr,
                             XML_PARSE_NONET)),
          context_(xmlXPathNewContext(doc_)) {
        // XPath 1.0 has no default namespace: a name without a prefix matches only elements in no
        // namespace. Without this registration a path that uses "m:" would not evaluate, and All
        // would come back empty.
        xmlXPathRegisterNs(context_, BAD_CAST "m", BAD_CAST std::string(kUadNamespace).c_str());
    }
    // The context points into the document, so it goes first.
    ~Sample() {
        xmlXPathFreeContext(context_);
        xmlFreeDoc(doc_);
    }
    // Both pointers are owned here and freed in the destructor; a copy would free them twice.
    Sample(const Sample&) = delete;
    Sample& operator=(const Sample&) = delete;

    // Gives the text of each node the path selects. A path that matches nothing, or that does not
    // evaluate, gives an empty list rather than an error, so a mistyped path looks the same as a
    // missing element.
    std::vector<std::string> All(const std::string& path) const {
        std::vector<std::string> texts;
        xmlXPathObjectPtr found = xmlXPathEvalExpression(BAD_CAST path.c_str(), context_);
        if (found && found->nodesetval)
            for (int i = 0; i < found->nodesetval->nodeNr; ++i) {
                // libxml2 allocates this text for the caller, so it is copied into the list and
                // freed at once.
                xmlChar* c = xmlNodeGetContent(found->nodesetval->nodeTab[i]);
                texts.emplace_back(c ? reinterpret_cast<const char*>(c) : "");
                xmlFree(c);
            }
        // Frees the result and its list of nodes; the nodes themselves stay with the document.
        xmlXPathFreeObject(found);
        return texts;
    }
    // The first match alone. An element that is missing gives nullopt while one that is there but
    // empty gives "", and the comparisons below depend on that difference.
    std::optional<std::string> At(const std::string& path) const {
        const auto all = All(path);
        return all.empty() ? std::nullopt : std::optional<std::string>(all[0]);
    }
    // A missing element counts as 0, so it agrees with a report figure of 0. strtof gives the same
    // single precision the report's numbers have, which lets the callers compare with EXPECT_EQ.
    float Number(const std::string& path) const {
        const auto text = At(path);
        return text ? std::strtof(text->c_str(), nullptr) : 0.0f;
    }

  private:
    // Keep this before context_: members are initialised in the order of declaration.
    xmlDocPtr doc_;
    xmlXPathContextPtr context_;
};

const std::string kSubject = "//m:PROPERTY[@ValuationUseType='SubjectProperty']";
// Picks a comparable by the ordinal the document gives it, not by its place in the file.
// Comparable(2) ends in PropertyOrdinalNumber='2'].
std::string Comparable(int n) {
    return "//m:PROPERTY[@ValuationUseType='SalesComparable'][m:COMPARABLE/m:COMPARABLE_DETAIL/"
           "m:PropertyOrdinalNumber='" +
           std::to_string(n) + "']";
}
// Built from kSubject, which must stay above it: globals of one source file are initialised from
// top to bottom.
const std::string kUnit =
    kSubject + "/m:IMPROVEMENTS/m:IMPROVEMENT/m:PROPERTY_UNITS/m:PROPERTY_UNIT";

// The report holds code page 437 and libxml2 hands out UTF-8, so the field is converted before the
// two are compared. n is the comparable or the row for a numbered field and stays 0 for a single
// one.
std::string Stored(const Report& r, const FieldEntry& e, int n = 0) {
    return Cp437ToUtf8(Text(r, FieldRef{&e, n}));
}

// Each comparable's adjustment lines of the grid, added up.
float SumOfAdjustments(const Report& r, int n) {
    // The member and the number alone do not settle which fields count; the name must also begin
    // with "sales.comparable[". Whole amounts add up exactly in a float as far as 16,777,216, so
    // the order in which the fields are visited does not change the sum.
    float sum = 0;
    ForEachField([&](const FieldRef& f) {
        const std::string name = f.Name();
        if (f.entry->member == Member::CompAdjustment && f.number == n &&
            name.rfind("sales.comparable[", 0) == 0)
            sum += Number(r, f);
    });
    return sum;
}

// Reads each sample twice, once through the import and once by XPath, and compares the two. The
// XPath side does not use the import's own map, so a wrong entry there cannot hide itself.
TEST(UadImport, TheAgenciesSamplesImport) {
    const std::optional<fs::path> samples = SamplesFolder();
    if (!samples)
        GTEST_SKIP() << "The agencies' samples are missing (set VEDO_UAD_DIR or put them in "
                        "../shared/uad/samples): NOTHING was imported";
    int seen = 0;
    for (const auto& entry : fs::directory_iterator(*samples)) {
        if (entry.path().extension() != ".xml") continue;
        ++seen;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string xml = ReadBytes(entry.path());
        const Sample s(xml);
        UadImported imported;
        // ASSERT stops here when the import throws, as there would be no report to compare. The
        // result is declared outside the macro so that it outlives it.
        ASSERT_NO_THROW(imported = ReportFileFromUad(xml));
        const Report r = LoadedReport(imported.reportFile);
        // A string is compared with an optional here, so an element the sample lacks fails the
        // check even when the field is blank.
        EXPECT_EQ(Stored(r, kSubjectAddress), s.At(kSubject + "/m:ADDRESS/m:AddressLineText"));
        EXPECT_EQ(Stored(r, kSubjectCity), s.At(kSubject + "/m:ADDRESS/m:CityName"));
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE("comparable " + std::to_string(n));
            const std::string c = Comparable(n);
            // Checks the sample rather than the import: without the address the path for this
            // comparable would be wrong, and the Number calls below would quietly give 0.
            ASSERT_TRUE(s.At(c + "/m:ADDRESS/m:AddressLineText"));
            EXPECT_EQ(Stored(r, kSalesComparableAddress, n),
                      s.At(c + "/m:ADDRESS/m:AddressLineText"));
            // The sale: the comparable's first transfer that is a sale.
            EXPECT_EQ(
                Number(r, FieldRef{&kCompPrice, n}),
                s.Number(c +
                         "/m:SALES_HISTORIES/m:SALES_HISTORY[m:OwnershipTransferTransactionType="
                         "'Sale']/m:OwnershipTransferTransactionAmount"));
            const float net = s.Number(
                c + "/m:COMPARABLE/m:COMPARABLE_DETAIL/m:SalePriceNetTotalAdjustmentAmount");
            EXPECT_EQ(Number(r, FieldRef{&kCompNetAdjustment, n}), net);
            EXPECT_EQ(Number(r, FieldRef{&kCompAdjustedValue, n}),
                      s.Number(c + "/m:COMPARABLE/m:COMPARABLE_DETAIL/m:AdjustedSalesPriceAmount"));
            // Every line of the sample's, the free rows included, adds up to its net adjustment.
            float lines = 0;
            for (const std::string& a :
                 s.All(c + "/m:COMPARABLE/m:COMPARABLE_ADJUSTMENTS/m:COMPARABLE_ADJUSTMENT/"
                           "m:ComparableAdjustmentAmount"))
                lines += std::strtof(a.c_str(), nullptr);
            // Two separate checks. The report's adjustment fields must equal the sample's lines
            // exactly, so a line that found no row shows up here. The sample's lines need only
            // come within 1 of the net figure it states itself.
            EXPECT_EQ(SumOfAdjustments(r, n), lines);
            EXPECT_NEAR(lines, net, 1) << "the sample's own lines and its net adjustment";
        }
        const auto area =
            s.At(kUnit + "/m:PROPERTY_UNIT_AREA/m:UnitStandardAboveGradeFinishedAreaMeasure");
        // With value_or("") an element the sample lacks demands a blank field, so a figure the
        // import made up would fail as well.
        EXPECT_EQ(area.value_or(""), Stored(r, kFinishedArea));
        EXPECT_EQ(s.At(kUnit + "/m:PROPERTY_UNIT_DETAIL/m:BedroomCount").value_or(""),
                  Stored(r, kFinishedBedrooms));
        const auto full = s.At(kUnit + "/m:PROPERTY_UNIT_DETAIL/m:FullBathroomCount");
        // Only as many characters as the sample's count has are compared, so a count of "2"
        // accepts a field that goes on after the 2. Without a count nothing is checked.
        if (full) EXPECT_EQ(Stored(r, kFinishedBaths).substr(0, full->size()), *full);
        EXPECT_EQ(
            s.At("//m:VALUATION_RECONCILIATION_SUMMARY_DETAIL/m:OpinionOfValueAmount").value_or(""),
            Stored(r, kEstimatedValue));
        EXPECT_EQ(
            Number(r, FieldRef{&kSalesIndicatedValue}),
            s.Number(
                "//m:SALES_COMPARISON_APPROACH_DETAIL/m:ValueIndicatedBySalesComparisonAmount"));
        // A kind the standard names stands as its name where the form has a text for it.
        const std::string structure = kSubject + "/m:IMPROVEMENTS/m:IMPROVEMENT";
        // A missing kind and "Other" are both passed over; any other kind must stand in the field
        // letter for letter.
        if (const auto kind = s.At(
                structure + "/m:SYSTEM/m:HEATING_SYSTEMS/m:HEATING_SYSTEM/m:HeatingSystemType");
            kind && *kind != "Other")
            EXPECT_EQ(Stored(r, kHeatingType), *kind);
        if (const auto kind =
                s.At(structure +
                     "/m:STRUCTURE/m:ARCHITECTURAL_DESIGN/m:ArchitecturalDesignCategoryType");
            kind && *kind != "Other")
            EXPECT_EQ(Stored(r, kImprovementColumn1, 4), *kind);
        // What went into the free rows, for the record.
        std::cout << entry.path().filename().string() << ":\n" << imported.notes;
    }
    // Without this count a folder with no XML files in it would pass, since the loop would check
    // nothing.
    EXPECT_EQ(seen, 8);
}

// An export imports back to the report file a load and a save give (for a report that check
// passes, the very file), and an import exported again keeps every value the map holds.
TEST(UadImport, AnExportImportsBackToTheSameFile) {
    const fs::path src(VEDO_SOURCE_DIR);
    // Each report goes through LoadedReport first, because a load works some figures out afresh. A
    // report that had not been through one could differ after the import for that reason alone.
    std::vector<std::pair<std::string, Report>> reports = {
        {"golden report_full.rpt", LoadedReport(ReadBytes(src / "tests/golden/report_full.rpt"))},
        {"DEFAULT.RPT", LoadedReport(ReadBytes(src / "data/DEFAULT.RPT"))},
        {"acceptance.RPT", LoadedReport(ReadBytes(src / "tests/e2e/golden/acceptance.RPT"))},
        {"an empty report, as loaded", LoadedReport(WriteReportText(Report{}))},
        {"every element distinct", LoadedReport(FullReportText())},
    };
    // Fixed seeds, so a failure named "random 3" can be run again.
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 rng(seed);
        Report r{};
        FillEverything(r, rng);
        reports.emplace_back("random " + std::to_string(seed), LoadedReport(WriteReportText(r)));
    }
    // Texts with blanks after them, which the report file keeps.
    Report padded = LoadedReport(WriteReportText(Report{}));
    // Two blanks at the end here and one in the comparable's address below: a reader or writer
    // that trims the XML text would lose them.
    Text(padded, FieldRef{&kSubjectAddress}) = "1428 MAPLE AVENUE  ";
    Text(padded, FieldRef{&kSalesComparableAddress, 2}) = "87 BIRCH COURT ";
    reports.emplace_back("texts with blanks after them", LoadedReport(WriteReportText(padded)));
    for (const auto& [name, report] : reports) {
        SCOPED_TRACE(name);
        // The expected file is written from the loaded report, not taken from the bytes on disk,
        // which a save may spell otherwise.
        const std::string file = WriteReportText(report);
        const std::string xml = ReportToUad(report, "A. Appraiser");
        const UadImported back = ReportFileFromUad(xml);
        EXPECT_EQ(back.reportFile, file);
        // Notes tell what the import put into the free rows; a document of our own export must
        // need none.
        EXPECT_EQ(back.notes, "");
        // The second export gets the same appraiser's name as the first, otherwise the two
        // documents would differ there.
        EXPECT_EQ(ReportToUad(LoadedReport(back.reportFile), "A. Appraiser"), xml);
    }
}

TEST(UadImport, ASamplesValuesSurviveAnotherRound) {
    const std::optional<fs::path> samples = SamplesFolder();
    if (!samples) GTEST_SKIP() << "The agencies' samples are missing: NOTHING was imported";
    const std::string xml = ReadBytes(*samples / "SF1_Appraisal_v1.4.xml");
    const Report first = LoadedReport(ReportFileFromUad(xml).reportFile);
    const std::string exported = ReportToUad(first, "");
    const Report second = LoadedReport(ReportFileFromUad(exported).reportFile);
    // Compares the reports after one and after two imports. What the first import could not keep
    // from the sample is gone from both, so this shows that nothing more is lost.
    EXPECT_EQ(WriteReportText(second), WriteReportText(first));
    // The mapped elements hold the sample's values again.
    const Sample s(xml), again(exported);
    // The entries all have to be std::string for the list's type to be deduced, hence the explicit
    // conversions. An element missing from both documents compares equal.
    for (const std::string path :
         {kSubject + "/m:ADDRESS/m:AddressLineText", kSubject + "/m:ADDRESS/m:PostalCode",
          Comparable(2) + "/m:COMPARABLE/m:COMPARABLE_DETAIL/m:AdjustedSalesPriceAmount",
          std::string("//m:VALUATION_RECONCILIATION_SUMMARY_DETAIL/m:OpinionOfValueAmount"),
          std::string("//m:VALUATION_RECONCILIATION_SUMMARY_DETAIL/m:AppraisalReportEffectiveDate"),
          kUnit + "/m:PROPERTY_UNIT_DETAIL/m:HalfBathroomCount"})
        EXPECT_EQ(again.At(path), s.At(path)) << path;
}

// Hostile or broken documents are refused before anything is written.
TEST(UadImport, DocumentsOutOfBoundsAreRefused) {
    const std::string message = "<MESSAGE xmlns=\"" + std::string(kUadNamespace) + "\">";
    std::string deep = message;
    // With MESSAGE itself these 70 make 71 levels, past the limit of 64. The tags are closed again
    // so that the document is well-formed and depth is the one reason left to refuse it.
    for (int i = 0; i < 70; ++i) deep += "<EXTENSION>";
    for (int i = 0; i < 70; ++i) deep += "</EXTENSION>";
    deep += "</MESSAGE>";
    const struct {
        std::string xml;
        // A part of the expected message. It ties each document to its own reason, so one refused
        // for another cause still fails.
        const char* says;
    } cases[] = {
        {"<?xml version=\"1.0\"?><!DOCTYPE lol [<!ENTITY lol \"lol\"><!ENTITY lol2 "
         "\"&lol;&lol;&lol;&lol;\">]><MESSAGE>&lol2;</MESSAGE>",
         "document type declaration"},
        {"<!DOCTYPE MESSAGE SYSTEM \"http://example.com/evil.dtd\"><MESSAGE/>",
         "document type declaration"},
        {message + "<DOCUMENT_SETS>", "not well-formed XML"},
        {"<MESSAGE/>", "not a MESSAGE of the data standard"},
        {"<REPORT xmlns=\"" + std::string(kUadNamespace) + "\"/>", "not a MESSAGE"},
        {deep, "deeper than 64"},
        {std::string(17u * 1024 * 1024, ' '), "16 MB"},
        {"", "not well-formed XML"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        try {
            ReportFileFromUad(c.xml);
            // Reached when the import returns instead of throwing. An exception of another type is
            // not caught below and fails the test too.
            ADD_FAILURE() << "read";
        } catch (const PlatformError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // The command writes nothing then.
    Cli cli;
    cli.Put("bad.xml", cases[0].xml);
    // Status 1 is for input that is refused; a wrong command line gives 2.
    EXPECT_EQ(cli.Run({"import", "--uad", "bad.xml", "-o", "BAD.RPT"}), 1);
    EXPECT_FALSE(cli.Has("BAD.RPT"));
    EXPECT_NE(cli.Err().find("vedo: BAD.RPT: nothing written"), std::string::npos) << cli.Err();
}

}  // namespace

}  // namespace vedo::test
