// `vedo check --uad`: the schema where one is found (and a plain word where none is), the rules'
// findings by id and severity, what delivery asks beyond the form, and the status they give.
#include "cli/uad_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "cli/uad_export.h"
#include "report/report_format.h"
#include "tests/support/cli.h"
#include "tests/support/env_guard.h"
#include "tests/support/uad_reports.h"

namespace vedo::test {

namespace {

namespace fs = std::filesystem;

// The agencies' files: where VEDO_UAD_DIR points, else ../shared/uad beside the project.
std::optional<fs::path> AgenciesFolder() {
    const char* named = std::getenv(kUadFolderVariable);
    // An unset variable (null) and an empty one are treated alike, and the null test must come
    // first because a path cannot be built from a null pointer.
    const fs::path dir =
        named && *named ? fs::path(named) : fs::path(VEDO_SOURCE_DIR) / ".." / "shared" / "uad";
    // A folder counts only when it holds the schema. If the variable names one that does not, the
    // answer is nullopt, with no second look in ../shared/uad.
    if (fs::exists(dir / kUadSchemaInFolder)) return dir;
    return std::nullopt;
}

// Finds the part anywhere in the text. A part with a line break inside it also proves that the two
// lines follow each other directly.
bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// GoogleTest builds this fixture anew for each test. GOOD.RPT and BAD.RPT start from the same
// report, so the two edits below account for the difference between 0 and 2 Fatal findings.
struct UadCheck : ::testing::Test {
    UadCheck() {
        cli.Put("setup.dat", "Ann Appraiser\r\nC:\\\r\n");
        cli.Put("GOOD.RPT", WriteReportText(Keeping()));
        Report bad = Keeping();
        // Four digits, one short of a five-digit zip code, to raise UAD1005.
        SetField(bad, kSubjectZip, "6270");
        // A month and a year without a day, to raise UAD1744. The last argument picks the
        // comparable, which the finding must name as "comparable 2".
        SetField(bad, kSalesComparableDateOfSale, "4/2026", 2);
        cli.Put("BAD.RPT", WriteReportText(bad));
    }
    Cli cli;
};

TEST_F(UadCheck, WithoutASchemaItSaysTheStructureWasNotValidated) {
    // Lives to the end of the test, so both runs below go without a schema.
    const EnvGuard none(kUadFolderVariable, std::nullopt);
    EXPECT_EQ(cli.Run({"check", "--uad", "GOOD.RPT"}), 0) << cli.Out() << cli.Err();
    EXPECT_TRUE(Has(cli.Out(), "GOOD.RPT: the structure was not validated: no schema was found"))
        << cli.Out();
    // With the colon this matches a finding's line. The summary writes "0 Fatal, " with a comma
    // and so does not trip it.
    EXPECT_FALSE(Has(cli.Out(), " Fatal: ")) << cli.Out();
    EXPECT_TRUE(Has(cli.Out(), "checked: 0 Fatal, ")) << cli.Out();
    // What the form cannot hold is listed once, whatever else was found.
    EXPECT_TRUE(Has(cli.Out(),
                    "GOOD.RPT: delivery also asks for what this form does not hold:\n"
                    "GOOD.RPT:   the appraiser's licence"))
        << cli.Out();

    // One Fatal finding is enough for status 1, while a structure that was not validated leaves it
    // at 0, as the run above shows.
    EXPECT_EQ(cli.Run({"check", "--uad", "BAD.RPT"}), 1);
    EXPECT_TRUE(Has(cli.Out(), "BAD.RPT: UAD1005 Fatal: the subject's zip code is neither"))
        << cli.Out();
    EXPECT_TRUE(Has(cli.Out(),
                    "BAD.RPT: UAD1744 Fatal: comparable 2: the date of sale gives no "
                    "day"))
        << cli.Out();
    EXPECT_TRUE(Has(cli.Out(), "checked: 2 Fatal, ")) << cli.Out();
}

TEST_F(UadCheck, TheExportIsValidatedAgainstTheAgenciesSchema) {
    const std::optional<fs::path> folder = AgenciesFolder();
    // The skip returns from the test here, before the optional is dereferenced.
    if (!folder)
        GTEST_SKIP() << "The agencies' schema is missing (set VEDO_UAD_DIR or put it in "
                        "../shared/uad/schema): check --uad was NOT run against it";
    // Hands the command the folder found above, which may be the one beside the project rather
    // than one the environment named.
    const EnvGuard named(kUadFolderVariable, folder->string());
    EXPECT_EQ(cli.Run({"check", "--uad", "GOOD.RPT"}), 0) << cli.Out() << cli.Err();
    EXPECT_TRUE(Has(cli.Out(), "GOOD.RPT: the XML follows the schema ")) << cli.Out();
    // --schema names one of its own, found from the working folder.
    fs::copy(*folder / "schema", cli.dir / "xsd");
    EXPECT_EQ(cli.Run({"check", "--uad", "GOOD.RPT", "--schema", "xsd/GSE_UAD_3.6.0_v1.3.xsd"}), 0)
        << cli.Out() << cli.Err();
    // The variable still names the agencies' folder, so seeing the copy's full path here shows
    // that --schema wins over it.
    EXPECT_TRUE(Has(cli.Out(), "the XML follows the schema " +
                                   (cli.dir / "xsd/GSE_UAD_3.6.0_v1.3.xsd").string()))
        << cli.Out();
}

TEST_F(UadCheck, AnXmlTheSchemaRefusesIsFatalWithWhereAndWhy) {
    const EnvGuard none(kUadFolderVariable, std::nullopt);
    cli.Put("other.xsd",
            "<?xml version=\"1.0\"?>\n"
            "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
            "  <xs:element name=\"SOMETHING_ELSE\"/>\n"
            "</xs:schema>\n");
    // The schema is well formed but does not declare the export's root element. The status is 1
    // although the rules count 0 Fatal, so a schema failure decides the status without entering
    // that count.
    EXPECT_EQ(cli.Run({"check", "--uad", "GOOD.RPT", "--schema", "other.xsd"}), 1);
    EXPECT_TRUE(Has(cli.Out(), "GOOD.RPT: the XML does not follow the schema ")) << cli.Out();
    EXPECT_TRUE(Has(cli.Out(), "GOOD.RPT: schema: line ")) << cli.Out();
    // The rules are still evaluated.
    EXPECT_TRUE(Has(cli.Out(), "checked: 0 Fatal, ")) << cli.Out();
}

TEST_F(UadCheck, ASchemaThatCannotBeReadIsSaidAndFails) {
    cli.Put("broken.xsd", "<not a schema");
    // The first file is never written and the second is not well-formed XML. Both must end in the
    // same message, compared only up to the point where the reason begins.
    for (const char* schema : {"missing.xsd", "broken.xsd"}) {
        SCOPED_TRACE(schema);
        EXPECT_EQ(cli.Run({"check", "--uad", "GOOD.RPT", "--schema", schema}), 1);
        EXPECT_TRUE(Has(cli.Err(),
                        "vedo: GOOD.RPT: cannot be validated: vedo-uad ended with "
                        "status 1: the schema "))
            << cli.Err();
    }
}

// The XML is made whether or not a schema is found, so a helper that is missing is said either
// way, and nothing is reported as checked.
TEST_F(UadCheck, AMissingHelperIsSaidWithOrWithoutASchema) {
    const EnvGuard none(kUadFolderVariable, std::nullopt);
    const EnvGuard helper(kUadHelperVariable, "/nonexistent/vedo-uad");
    cli.Put("any.xsd", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>\n");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"check", "--uad", "GOOD.RPT"},
          std::vector<std::string>{"check", "--uad", "GOOD.RPT", "--schema", "any.xsd"}}) {
        EXPECT_EQ(cli.Run(args), 1);
        // Compared whole on both passes, which works because Err() holds the last run's text
        // alone.
        EXPECT_EQ(cli.Err(),
                  "vedo: GOOD.RPT: cannot be exported as XML: vedo-uad is missing (looked in "
                  "/nonexistent/vedo-uad, named by VEDO_UAD_HELPER)\n");
        EXPECT_EQ(cli.Out(), "");
    }
}

TEST_F(UadCheck, TheCommandLineIsChecked) {
    const struct {
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {{"check", "--schema", "x.xsd", "GOOD.RPT"}, "goes with --uad"},
        {{"check", "--uad", "GOOD.RPT", "BAD.RPT"}, "--uad checks one report"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        // Status 2 is for a command line that is refused; the unreadable report below, asked for
        // correctly, gives 1.
        EXPECT_EQ(cli.Run(c.args), 2);
        EXPECT_TRUE(Has(cli.Err(), c.said)) << cli.Err();
    }
    EXPECT_EQ(cli.Run({"check", "--uad", "NONE.RPT"}), 1);
    EXPECT_TRUE(Has(cli.Err(), "vedo: NONE.RPT: cannot be read")) << cli.Err();
}

}  // namespace

}  // namespace vedo::test
