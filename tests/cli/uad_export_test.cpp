// The report as the data standard's XML: each export validates against the agencies' schema, and
// the values a lender reads from it by XPath are the report's.
#include "cli/uad_export.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "cli/report_elements.h"
#include "console/cp437.h"
#include "printing/pdf_document.h"
#include "report/field_catalogue.h"
#include "report/fields.h"
#include "report/report_format.h"
#include "tests/support/cli.h"
#include "tests/support/env_guard.h"
#include "tests/support/harness.h"
#include "tests/support/report_samples.h"
#include "uad/uad_map.h"

namespace vedo::test {

namespace {

namespace fs = std::filesystem;
using namespace fields;

// The agencies' files: where VEDO_UAD_DIR points, else ../shared/uad beside the project.
std::optional<fs::path> SchemaFile() {
    const char* named = std::getenv("VEDO_UAD_DIR");
    const fs::path dir =
        named && *named ? fs::path(named) : fs::path(VEDO_SOURCE_DIR) / ".." / "shared" / "uad";
    const fs::path schema = dir / "schema" / "GSE_UAD_3.6.0_v1.3.xsd";
    if (fs::exists(schema)) return schema;
    return std::nullopt;
}

// Where the agencies' schema is missing, the values are still compared and the test then says
// plainly that the structure was not validated.
#define VEDO_SAY_IF_NOT_VALIDATED(schema)                                                    \
    if (!schema)                                                                             \
    GTEST_SKIP() << "The agencies' schema is missing (set VEDO_UAD_DIR or put it in "        \
                    "../shared/uad/schema): the values were compared, the structure of the " \
                    "exports was NOT validated"

// What xmllint says of the file against the schema: empty when it validates (or when there is
// no schema to validate against).
std::string SchemaErrors(const std::string& xml, const std::optional<fs::path>& schema) {
    if (!schema) return {};
    const fs::path dir = MakeScratchDirectory();
    std::ofstream(dir / "report.xml", std::ios::binary) << xml;
    const std::string command = "xmllint --noout --schema '" + schema->string() + "' '" +
                                (dir / "report.xml").string() + "' > '" + (dir / "said").string() +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string said = ReadBytes(dir / "said");
    fs::remove_all(dir);
    return status == 0 ? std::string() : said.empty() ? "xmllint could not run" : said;
}

// The document, read for XPath with "m" the standard's namespace and "v" ours.
class Document {
  public:
    explicit Document(const std::string& xml)
        : doc_(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "report.xml", "UTF-8",
                             XML_PARSE_NONET)),
          context_(doc_ ? xmlXPathNewContext(doc_) : nullptr) {
        if (!context_) return;
        xmlXPathRegisterNs(context_, BAD_CAST "m", BAD_CAST std::string(kUadNamespace).c_str());
        xmlXPathRegisterNs(context_, BAD_CAST "v",
                           BAD_CAST std::string(kUadExtensionNamespace).c_str());
    }
    ~Document() {
        if (context_) xmlXPathFreeContext(context_);
        if (doc_) xmlFreeDoc(doc_);
    }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    bool Read() const { return context_ != nullptr; }

    // The text of the first node the path finds; nullopt when it finds none.
    std::optional<std::string> At(const std::string& path) const {
        xmlXPathObjectPtr found = xmlXPathEvalExpression(BAD_CAST path.c_str(), context_);
        std::optional<std::string> text;
        if (found && found->nodesetval && found->nodesetval->nodeNr > 0) {
            xmlChar* content = xmlNodeGetContent(found->nodesetval->nodeTab[0]);
            text = content ? reinterpret_cast<const char*>(content) : "";
            xmlFree(content);
        }
        xmlXPathFreeObject(found);
        return text;
    }
    int Count(const std::string& path) const {
        xmlXPathObjectPtr found = xmlXPathEvalExpression(BAD_CAST path.c_str(), context_);
        const int n = found && found->nodesetval ? found->nodesetval->nodeNr : 0;
        xmlXPathFreeObject(found);
        return n;
    }

  private:
    xmlDocPtr doc_;
    xmlXPathContextPtr context_;
};

// The paths a reader of the standard uses, written here from the agencies' samples, not taken
// from the map, so that a wrong row of the map shows.
const std::string kSubject = "//m:PROPERTY[@ValuationUseType='SubjectProperty']";
std::string Comparable(int n) {
    return "//m:PROPERTY[@ValuationUseType='SalesComparable'][m:COMPARABLE/m:COMPARABLE_DETAIL/"
           "m:PropertyOrdinalNumber='" +
           std::to_string(n) + "']";
}
const std::string kUnit =
    kSubject + "/m:IMPROVEMENTS/m:IMPROVEMENT/m:PROPERTY_UNITS/m:PROPERTY_UNIT";

// A text of the report as the XML holds it: UTF-8, absent when empty.
std::optional<std::string> Expected(const Report& r, const FieldEntry& e, int n = 0) {
    const std::string& text = Text(r, FieldRef{&e, n});
    if (text.find_first_not_of(' ') == std::string::npos) return std::nullopt;
    return Cp437ToUtf8(text);
}

// A number as the XML holds it, read back exactly; 0 when absent.
float NumberAt(const Document& d, const std::string& path) {
    const auto text = d.At(path);
    return text ? std::strtof(text->c_str(), nullptr) : 0.0f;
}

// A text that is a plain whole number ("1900", " 3 "), as its number; else nullopt.
std::optional<long> PlainCount(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stol(text);
}

void ExpectCount(const Document& d, const std::string& path, const std::string& text) {
    const auto count = PlainCount(text);
    const auto at = d.At(path);
    if (!count) {
        EXPECT_FALSE(at) << path << " holds " << *at << " for \"" << text << "\"";
        return;
    }
    ASSERT_TRUE(at) << path << " is missing for \"" << text << "\"";
    EXPECT_EQ(std::stol(*at), *count) << path;
}

// The values the issue names, read back from the XML, against the report's.
void ExpectReportValues(const Document& d, const Report& r) {
    EXPECT_EQ(d.At(kSubject + "/m:ADDRESS/m:AddressLineText"), Expected(r, kSubjectAddress));
    EXPECT_EQ(d.At(kSubject + "/m:ADDRESS/m:CityName"), Expected(r, kSubjectCity));
    EXPECT_EQ(d.At(kSubject + "/m:ADDRESS/m:PostalCode"), Expected(r, kSubjectZip));
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE("comparable " + std::to_string(n));
        const std::string c = Comparable(n);
        EXPECT_EQ(d.At(c + "/m:ADDRESS/m:AddressLineText"),
                  Expected(r, kSalesComparableAddress, n));
        EXPECT_EQ(
            NumberAt(d,
                     c + "/m:SALES_HISTORIES/m:SALES_HISTORY/m:OwnershipTransferTransactionAmount"),
            Number(r, FieldRef{&kCompPrice, n}));
        EXPECT_EQ(
            NumberAt(d,
                     c + "/m:COMPARABLE/m:COMPARABLE_DETAIL/m:SalePriceNetTotalAdjustmentAmount"),
            Number(r, FieldRef{&kCompNetAdjustment, n}));
        EXPECT_EQ(NumberAt(d, c + "/m:COMPARABLE/m:COMPARABLE_DETAIL/m:AdjustedSalesPriceAmount"),
                  Number(r, FieldRef{&kCompAdjustedValue, n}));
        EXPECT_LE(d.Count(c), 1);
    }
    ExpectCount(d, kUnit + "/m:PROPERTY_UNIT_AREA/m:UnitStandardAboveGradeFinishedAreaMeasure",
                Text(r, FieldRef{&kFinishedArea}));
    ExpectCount(d, kUnit + "/m:PROPERTY_UNIT_DETAIL/m:BedroomCount",
                Text(r, FieldRef{&kFinishedBedrooms}));
    EXPECT_EQ(
        NumberAt(d, "//m:SALES_COMPARISON_APPROACH_DETAIL/m:ValueIndicatedBySalesComparisonAmount"),
        Number(r, FieldRef{&kSalesIndicatedValue}));
}

// Nothing of the report is lost: a field that holds anything stands in the extension as it is
// stored, unless the standard's element holds it as it is.
void ExpectNothingLost(const Document& d, const Report& r) {
    ForEachField([&](const FieldRef& f) {
        const std::string value = StoredValueText(r, f);
        const bool texts = ShapeOf(f.entry->member).texts;
        if (texts ? value.empty() : value == "0") return;
        const auto kept = d.At("//v:report/v:field[@name='" + f.Name() + "']");
        if (kept) {
            EXPECT_EQ(*kept, Cp437ToUtf8(value)) << f.Name();
            return;
        }
        EXPECT_TRUE(HasExactRow(f))
            << f.Name() << " is neither in the extension nor mapped exactly";
    });
}

struct Exported {
    std::string xml;
    Report report;
};

// The report goes to the helper as its file: what the XML holds is compared with the report as
// that file reads back (the file keeps a number to the digits it writes).
Exported ExportOf(const Report& r) {
    return {ReportToUad(r, "Jane Q. Appraiser"), LoadedReport(WriteReportText(r))};
}

Report Loaded(const fs::path& file) {
    return LoadedReport(ReadBytes(file));
}

void ExpectGood(const Exported& e, const std::optional<fs::path>& schema) {
    EXPECT_EQ(SchemaErrors(e.xml, schema), "");
    const Document d(e.xml);
    ASSERT_TRUE(d.Read());
    ExpectReportValues(d, e.report);
    ExpectNothingLost(d, e.report);
    EXPECT_EQ(d.At("//m:PARTY[m:ROLES/m:ROLE/m:ROLE_DETAIL/m:PartyRoleType='Appraiser']/"
                   "m:INDIVIDUAL/m:NAME/m:LastName"),
              std::optional<std::string>("Appraiser"));
}

TEST(UadExport, TheTestReportsValidateAndReadBack) {
    const std::optional<fs::path> schema = SchemaFile();
    const fs::path src(VEDO_SOURCE_DIR);
    const struct {
        const char* name;
        Report report;
    } reports[] = {
        {"golden report_full.rpt", Loaded(src / "tests/golden/report_full.rpt")},
        {"DEFAULT.RPT", Loaded(src / "data/DEFAULT.RPT")},
        {"acceptance.RPT", Loaded(src / "tests/e2e/golden/acceptance.RPT")},
        {"an empty report", Report{}},
        {"every element distinct", FullReport()},
    };
    for (const auto& [name, report] : reports) {
        SCOPED_TRACE(name);
        ExpectGood(ExportOf(report), schema);
    }
    VEDO_SAY_IF_NOT_VALIDATED(schema);
}

// Whatever the texts hold (random CP437 bytes, markup characters, numbers of every size), the
// document stays valid: a value that does not fit its element's form goes to the extension only.
TEST(UadExport, RandomReportsValidate) {
    const std::optional<fs::path> schema = SchemaFile();
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        Report r{};
        FillEverything(r, rng);
        ExpectGood(ExportOf(r), schema);
    }
    VEDO_SAY_IF_NOT_VALIDATED(schema);
}

// The values appraisers type, read into the standard's forms.
TEST(UadExport, TypedValuesAreReadIntoTheStandardsForms) {
    const std::optional<fs::path> schema = SchemaFile();
    Report r{};
    Text(r, FieldRef{&kSubjectSaleDate}) = "051426";
    Text(r, FieldRef{&kAppraisalDate}) = "May 14, 2026";
    Text(r, FieldRef{&kEstimatedValue}) = "$285;000";
    Text(r, FieldRef{&kFinishedBaths}) = "2.5";
    Text(r, FieldRef{&kSalesComparableDateOfSale, 2}) = "3/26";
    Text(r, FieldRef{&kSubjectOwner}) = "<Smith & \"Sons\">";
    Number(r, FieldRef{&kPropertyRights}) = 2;
    Number(r, FieldRef{&kRequirement}) = 3;
    Number(r, FieldRef{&kSalesComparableFireplacesAdjustment, 2}) = -1500;
    const Exported e = ExportOf(r);
    EXPECT_EQ(SchemaErrors(e.xml, schema), "");
    const Document d(e.xml);
    EXPECT_EQ(d.At("//m:SalesContractDate"), std::optional<std::string>("2026-05-14"));
    EXPECT_EQ(d.At("//m:AppraisalReportEffectiveDate"), std::optional<std::string>("2026-05-14"));
    EXPECT_EQ(d.At("//m:OpinionOfValueAmount"), std::optional<std::string>("285000"));
    EXPECT_EQ(d.At(kUnit + "/m:PROPERTY_UNIT_DETAIL/m:FullBathroomCount"),
              std::optional<std::string>("2"));
    EXPECT_EQ(d.At(kUnit + "/m:PROPERTY_UNIT_DETAIL/m:HalfBathroomCount"),
              std::optional<std::string>("1"));
    EXPECT_EQ(d.At(Comparable(2) + "/m:SALES_HISTORIES/m:SALES_HISTORY/m:OwnershipTransferDate"),
              std::optional<std::string>("2026-03"));
    EXPECT_EQ(
        d.At("//m:PARTY[m:ROLES/m:ROLE/m:ROLE_DETAIL/m:PartyRoleType='PropertyOwner']//m:FullName"),
        std::optional<std::string>("<Smith & \"Sons\">"));
    EXPECT_EQ(d.At("//m:PropertyEstateType"), std::optional<std::string>("Leasehold"));
    EXPECT_EQ(d.At("//m:PropertyValuationConditionalConclusionType"),
              std::optional<std::string>("SubjectToCompletionPerPlans"));
    EXPECT_EQ(
        d.At(Comparable(2) + "//m:COMPARABLE_ADJUSTMENT[m:AdditionalComparisonLineItemIdentifier="
                             "'Fireplaces']/m:ComparableAdjustmentAmount"),
        std::optional<std::string>("-1500"));
    // The texts as stored stay in the extension: a typed comma stays ";".
    EXPECT_EQ(d.At("//v:field[@name='reconciliation.estimated_value']"),
              std::optional<std::string>("$285;000"));
    // A value the standard's form does not take is not guessed into it.
    Text(r, FieldRef{&kAppraisalDate}) = "as of inspection";
    Number(r, FieldRef{&kPropertyRights}) = 3;
    const Document again(ExportOf(r).xml);
    EXPECT_FALSE(again.At("//m:AppraisalReportEffectiveDate"));
    EXPECT_FALSE(again.At("//m:PropertyEstateType"));
    EXPECT_EQ(again.At("//v:field[@name='reconciliation.appraisal_date']"),
              std::optional<std::string>("as of inspection"));
    VEDO_SAY_IF_NOT_VALIDATED(schema);
}

// The command: the XML on standard output or into the file -o names, the appraiser from the
// working folder's setup.dat, a missing helper named with where it was looked for.
TEST(UadExport, TheCommandWritesTheXml) {
    Cli cli;
    cli.Put("GOOD.RPT", FullReportText());
    cli.Put("setup.dat", "Ann Appraiser\r\nC:\\\r\n");
    ASSERT_EQ(cli.Run({"export", "--uad", "GOOD.RPT", "-o", "good.xml"}), 0) << cli.Err();
    const std::string xml = cli.Get("good.xml");
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MESSAGE", 0), 0u);
    EXPECT_EQ(Document(xml).At("//m:NAME/m:LastName"), std::optional<std::string>("Appraiser"));
    ASSERT_EQ(cli.Run({"export", "--uad", "GOOD.RPT"}), 0) << cli.Err();
    EXPECT_EQ(cli.Out(), xml);
    EXPECT_EQ(cli.Err(), "");
    // Without settings the XML names no appraiser, and says so.
    std::filesystem::remove(cli.dir / "setup.dat");
    ASSERT_EQ(cli.Run({"export", "--uad", "GOOD.RPT", "-o", "none.xml"}), 0) << cli.Err();
    EXPECT_NE(cli.Err().find("vedo: setup.dat: "), std::string::npos) << cli.Err();
    EXPECT_NE(cli.Err().find("; the XML names no appraiser\n"), std::string::npos) << cli.Err();
    EXPECT_FALSE(Document(cli.Get("none.xml")).At("//m:NAME/m:LastName"));
    cli.Put("setup.dat", "Ann Appraiser\r\nC:\\\r\n");
    {
        const EnvGuard helper(kUadHelperVariable, "/nonexistent/vedo-uad");
        EXPECT_EQ(cli.Run({"export", "--uad", "GOOD.RPT", "-o", "other.xml"}), 1);
        EXPECT_EQ(cli.Err(),
                  "vedo: GOOD.RPT: cannot be exported as XML: vedo-uad is missing (looked in "
                  "/nonexistent/vedo-uad, named by VEDO_UAD_HELPER)\n");
        EXPECT_FALSE(cli.Has("other.xml"));
    }
    {
        const EnvGuard helper(kUadHelperVariable, "vedo-uad");
        EXPECT_EQ(cli.Run({"export", "--uad", "GOOD.RPT"}), 1);
        EXPECT_NE(cli.Err().find("must name vedo-uad by an absolute path"), std::string::npos);
    }
    // A helper that fails is named with its status and its reason.
    cli.Put("fails", "#!/bin/sh\necho 'the report is not whole' >&2\nexit 1\n");
    fs::permissions(cli.dir / "fails", fs::perms::owner_all);
    const EnvGuard helper(kUadHelperVariable, (cli.dir / "fails").c_str());
    EXPECT_EQ(cli.Run({"export", "--uad", "GOOD.RPT"}), 1);
    EXPECT_EQ(cli.Err(),
              "vedo: GOOD.RPT: cannot be exported as XML: vedo-uad ended with status 1: the "
              "report is not whole\n");
    EXPECT_EQ(cli.Out(), "");
}

// DEFAULT.RPT names no owner and no lender, and the shipped setup.dat no appraiser: the service
// still holds the party the schema wants, the appraiser's with its role alone.
TEST(UadExport, WithoutAnyPartyNamedTheDocumentStillValidates) {
    const std::optional<fs::path> schema = SchemaFile();
    const fs::path src(VEDO_SOURCE_DIR);
    Cli cli;
    cli.Put("DEFAULT.RPT", ReadBytes(src / "data/DEFAULT.RPT"));
    cli.Put("setup.dat", ReadBytes(src / "data/setup.dat"));
    ASSERT_EQ(cli.Run({"export", "--uad", "DEFAULT.RPT", "-o", "default.xml"}), 0) << cli.Err();
    for (const std::string& xml : {cli.Get("default.xml"), ReportToUad(Report{}, "")}) {
        EXPECT_EQ(SchemaErrors(xml, schema), "");
        const Document d(xml);
        EXPECT_EQ(d.Count("//m:PARTY[m:ROLES/m:ROLE/m:ROLE_DETAIL/m:PartyRoleType='Appraiser']"),
                  1);
        EXPECT_FALSE(d.At("//m:NAME/m:LastName"));
    }
    VEDO_SAY_IF_NOT_VALIDATED(schema);
}

// A comparable the document holds has its net adjustment and adjusted price even when they are
// 0; a comparable it does not hold has neither.
TEST(UadExport, AComparablesZeroFiguresAreWritten) {
    const std::optional<fs::path> schema = SchemaFile();
    Report r{};
    Text(r, FieldRef{&kSalesComparableAddress, 1}) = "11 Oak Street";
    Number(r, FieldRef{&kCompPrice, 1}) = 240000;
    Number(r, FieldRef{&kCompNetAdjustment, 2}) = 0;
    const Exported e = ExportOf(r);
    EXPECT_EQ(SchemaErrors(e.xml, schema), "");
    const Document d(e.xml);
    const std::string detail = Comparable(1) + "/m:COMPARABLE/m:COMPARABLE_DETAIL/";
    EXPECT_EQ(d.At(detail + "m:SalePriceNetTotalAdjustmentAmount"),
              std::optional<std::string>("0"));
    EXPECT_EQ(d.At(detail + "m:AdjustedSalesPriceAmount"), std::optional<std::string>("0"));
    EXPECT_EQ(d.Count(Comparable(2)), 0);
    EXPECT_EQ(d.Count(Comparable(3)), 0);
    VEDO_SAY_IF_NOT_VALIDATED(schema);
}

// The approaches developed as the rules decide them, and the subject and each comparable a
// dwelling.
TEST(UadExport, TheApproachesAndTheImprovementTypeAreWritten) {
    const std::optional<fs::path> schema = SchemaFile();
    const std::string scope = "//m:SCOPE_OF_WORK/m:SCOPE_OF_WORK_DETAIL/m:";
    const std::optional<std::string> yes("true"), no("false");
    Report r{};
    Text(r, FieldRef{&kSalesComparableAddress, 2}) = "12 Oak Street";
    {
        const Exported e = ExportOf(r);
        EXPECT_EQ(SchemaErrors(e.xml, schema), "");
        const Document d(e.xml);
        EXPECT_EQ(d.At(scope + "SalesComparisonApproachIndicator"), yes);
        EXPECT_EQ(d.At(scope + "CostApproachIndicator"), no);
        EXPECT_EQ(d.At(scope + "IncomeApproachIndicator"), no);
        EXPECT_EQ(
            d.At(kSubject + "/m:IMPROVEMENTS/m:IMPROVEMENT/m:IMPROVEMENT_DETAIL/m:ImprovementType"),
            std::optional<std::string>("Dwelling"));
        EXPECT_EQ(d.At(Comparable(2) + "/m:IMPROVEMENTS/m:IMPROVEMENT/m:IMPROVEMENT_DETAIL/"
                                       "m:ImprovementType"),
                  std::optional<std::string>("Dwelling"));
        EXPECT_EQ(d.Count("//m:ImprovementType"), 2);
    }
    const struct {
        const FieldEntry* figure;
        bool cost, income;
    } cases[] = {
        {&kCostTotalNew, true, false},       {&kCostSiteValue, true, false},
        {&kCostIndicatedValue, true, false}, {&kCostSiteImprovements, true, false},
        {&kIncomeRent, false, true},         {&kIncomeMultiplier, false, true},
        {&kIncomeValue, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.figure->name);
        Report one = r;
        Number(one, FieldRef{c.figure}) = 12;
        const Exported e = ExportOf(one);
        EXPECT_EQ(SchemaErrors(e.xml, schema), "");
        const Document d(e.xml);
        EXPECT_EQ(d.At(scope + "CostApproachIndicator"), c.cost ? yes : no);
        EXPECT_EQ(d.At(scope + "IncomeApproachIndicator"), c.income ? yes : no);
        EXPECT_EQ(d.At(scope + "SalesComparisonApproachIndicator"), yes);
    }
    VEDO_SAY_IF_NOT_VALIDATED(schema);
}

// The cost comments go to the standard's element, joined as the other comments are, and stay
// in the extension as stored.
TEST(UadExport, TheCostCommentsAreInTheCostApproach) {
    const std::optional<fs::path> schema = SchemaFile();
    Report r{};
    Text(r, FieldRef{&kCostComments, 1}) = "Site value from three land sales.";
    Text(r, FieldRef{&kCostComments, 3}) = "Marshall & Swift costs.";
    const Exported e = ExportOf(r);
    EXPECT_EQ(SchemaErrors(e.xml, schema), "");
    const Document d(e.xml);
    EXPECT_EQ(
        d.At("//m:COST_APPROACH/m:COST_APPROACH_DETAIL/m:CostAnalysisCommentDescription"),
        std::optional<std::string>("Site value from three land sales.\nMarshall & Swift costs."));
    EXPECT_EQ(d.At("//v:field[@name='cost.comment[3]']"),
              std::optional<std::string>("Marshall & Swift costs."));
    VEDO_SAY_IF_NOT_VALIDATED(schema);
}

// A proximity that reads as miles and a direction is written as the standard's distance and
// direction too; one that does not read cleanly only as typed, in the extension.
TEST(UadExport, AProximityThatReadsCleanlyIsADistanceAndADirection) {
    const std::optional<fs::path> schema = SchemaFile();
    const struct {
        const char* typed;
        std::optional<std::string> miles, direction;
    } cases[] = {
        {"0.5 mi NE", "0.5", "NorthEast"},
        {"1.25 miles south", "1.25", "South"},
        {"N 2 mi", "2", "North"},
        {".3mi W", "0.3", "West"},
        {"0.5 miles", "0.5", std::nullopt},
        {"2 blocks north", std::nullopt, std::nullopt},
        {"0.5 NE", std::nullopt, std::nullopt},
        {"1 mile Smith Rd", std::nullopt, std::nullopt},
        {"0.5 mi NE SW", std::nullopt, std::nullopt},
        {"1.2.3 mi E", std::nullopt, std::nullopt},
        {"nearby", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Report r{};
        Text(r, FieldRef{&kSalesComparableAddress, 1}) = "11 Oak Street";
        Text(r, FieldRef{&kCompProximity, 1}) = c.typed;
        const Exported e = ExportOf(r);
        EXPECT_EQ(SchemaErrors(e.xml, schema), "");
        const Document d(e.xml);
        const std::string detail = Comparable(1) + "/m:COMPARABLE/m:COMPARABLE_DETAIL/";
        EXPECT_EQ(d.At(detail + "m:ProximityToSubjectDistanceLinearMeasure"
                                "[@LinearUnitOfMeasureType='Miles']"),
                  c.miles);
        EXPECT_EQ(d.At(detail + "m:ComparableToSubjectDirectionType"), c.direction);
        EXPECT_EQ(d.At("//v:field[@name='sales.comparable[1].proximity']"),
                  std::optional<std::string>(c.typed));
    }
    VEDO_SAY_IF_NOT_VALIDATED(schema);
}

// --with-pdf: the form's PDF beside the XML, as print makes it, named in the XML where the
// agencies' samples name theirs; the XML still validates. A PDF that cannot be made leaves no
// XML, and a command line that gives the PDF no place is refused before anything is written.
TEST(UadExport, WithPdfWritesTheFormBesideTheXmlAndNamesIt) {
    const std::optional<fs::path> schema = SchemaFile();
    Cli cli;
    cli.Put("GOOD.RPT", FullReportText());
    cli.Put("setup.dat", "Ann Appraiser\r\nC:\\\r\n");
    ASSERT_EQ(cli.Run({"export", "--uad", "GOOD.RPT", "-o", "good one.xml", "--with-pdf"}), 0)
        << cli.Err();
    ASSERT_TRUE(cli.Has("good one.pdf"));
    ASSERT_EQ(cli.Run({"print", "--to", "pdf:printed.pdf", "GOOD.RPT"}), 0) << cli.Err();
    EXPECT_EQ(cli.Get("good one.pdf"), cli.Get("printed.pdf"));
    const std::string xml = cli.Get("good one.xml");
    EXPECT_EQ(SchemaErrors(xml, schema), "");
    const Document d(xml);
    const std::string view =
        "//m:DOCUMENT/m:VIEWS/m:VIEW/m:VIEW_FILES/m:VIEW_FILE/m:FOREIGN_OBJECT/";
    EXPECT_EQ(d.At(view + "m:ObjectURL"), std::optional<std::string>("good%20one.pdf"));
    EXPECT_EQ(d.At(view + "m:MIMETypeIdentifier"), std::optional<std::string>("application/pdf"));
    // A name without an ending takes .pdf beside it all the same.
    ASSERT_EQ(cli.Run({"export", "--uad", "GOOD.RPT", "-o", "plain", "--with-pdf"}), 0);
    EXPECT_TRUE(cli.Has("plain.pdf"));
    EXPECT_EQ(Document(cli.Get("plain")).At(view + "m:ObjectURL"),
              std::optional<std::string>("plain.pdf"));
    // Without it the document names no rendition.
    ASSERT_EQ(cli.Run({"export", "--uad", "GOOD.RPT", "-o", "bare.xml"}), 0);
    EXPECT_FALSE(Document(cli.Get("bare.xml")).At(view + "m:ObjectURL"));
    EXPECT_FALSE(cli.Has("bare.pdf"));

    const struct {
        std::vector<std::string> args;
        const char* said;
    } refused[] = {
        {{"export", "--uad", "GOOD.RPT", "--with-pdf"}, "needs -o FILE.xml"},
        {{"export", "--uad", "GOOD.RPT", "-o", "-", "--with-pdf"}, "needs -o FILE.xml"},
        {{"export", "GOOD.RPT", "-o", "r.xml", "--with-pdf"}, "--with-pdf requires --uad"},
        {{"export", "--uad", "-", "-o", "r.xml", "--with-pdf"}, "not -"},
        {{"export", "--uad", "GOOD.RPT", "-o", "r.pdf", "--with-pdf"}, "cannot be named .pdf"},
    };
    for (const auto& [args, said] : refused) {
        SCOPED_TRACE(args.back() + " " + args[args.size() - 2]);
        EXPECT_EQ(cli.Run(args), 2);
        EXPECT_NE(cli.Err().find(said), std::string::npos) << cli.Err();
        EXPECT_FALSE(cli.Has("r.xml"));
        EXPECT_FALSE(cli.Has("r.pdf"));
    }
    {
        const EnvGuard pdf(kHelperVariable, "/nonexistent/vedo-pdf");
        EXPECT_EQ(cli.Run({"export", "--uad", "GOOD.RPT", "-o", "r.xml", "--with-pdf"}), 1);
        EXPECT_NE(cli.Err().find("vedo: r.xml: nothing written, as the PDF was not made"),
                  std::string::npos)
            << cli.Err();
        EXPECT_FALSE(cli.Has("r.xml"));
        EXPECT_FALSE(cli.Has("r.pdf"));
    }
    VEDO_SAY_IF_NOT_VALIDATED(schema);
}

}  // namespace

}  // namespace vedo::test
