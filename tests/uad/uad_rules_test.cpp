// The agencies' rules as the report decides them: a report that keeps every rule, and for each
// rule a change that breaks it (and, where the line is fine, one beside it that does not).
#include "uad/uad_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "report/field_catalogue.h"
#include "report/fields.h"
#include "tests/support/harness.h"
#include "tests/support/uad_reports.h"

namespace vedo::test {

namespace {

using namespace fields;

// A fixed day keeps the rules on the appraisal's age independent of the clock. The cases near the
// limit are counted from it: 05/30/2025 is 365 days before 05/30/2026 and two more before June 1,
// so 367, and 05/29/2025 is 368. Moving this date means moving those cases too.
constexpr WrittenDate kToday{2026, 6, 1};

// Being a set, the result tells which rules were broken but not how often: one rule failing for
// two comparables appears once.
std::set<std::string> FindingsOf(const Report& r) {
    std::set<std::string> ids;
    for (const UadFinding& f : EvaluateUadRules({r, kToday})) ids.insert(std::string(f.id));
    return ids;
}

// One change to a report that keeps every rule. The field breaks says whether the named rule must
// be found afterwards; what is for the failure message only.
struct Case {
    const char* rule;
    const char* what;
    bool breaks;
    std::function<void(Report&)> change;
};

// Each case is judged by its own rule alone, so a change may break others on the way: clearing all
// the utilities for UAD1344 also leaves the electricity, water and sewer empty for their own
// rules. Where a limit is tested, the cases stand in pairs on either side of it, such as 1799 and
// 1800 for the year built.
const Case kCases[] = {
    {"UAD1001", "no street address", true, [](Report& r) { SetField(r, kSubjectAddress, "  "); }},
    {"UAD1002", "no city", true, [](Report& r) { SetField(r, kSubjectCity, ""); }},
    {"UAD1003", "no county", true, [](Report& r) { SetField(r, kSubjectCounty, ""); }},
    {"UAD1004", "no zip code", true, [](Report& r) { SetField(r, kSubjectZip, ""); }},
    {"UAD1005", "a zip code of four digits", true,
     [](Report& r) { SetField(r, kSubjectZip, "6270"); }},
    {"UAD1005", "a zip code with a letter", true,
     [](Report& r) { SetField(r, kSubjectZip, "6270A"); }},
    {"UAD1005", "a zip+4", false, [](Report& r) { SetField(r, kSubjectZip, "62701-1234"); }},
    {"UAD1005", "a zip+4 without its hyphen", true,
     [](Report& r) { SetField(r, kSubjectZip, "62701 1234"); }},
    {"UAD1006", "no state", true, [](Report& r) { SetField(r, kSubjectState, ""); }},
    {"UAD1007", "a state in small letters", true,
     [](Report& r) { SetField(r, kSubjectState, "il"); }},
    {"UAD1007", "a state written out", true, [](Report& r) { SetField(r, kSubjectState, "ILL"); }},
    {"UAD1007", "a territory", false, [](Report& r) { SetField(r, kSubjectState, "PR"); }},
    {"UAD1728", "a date of sale of month and year", true,
     [](Report& r) { SetField(r, kSubjectSaleDate, "5/26"); }},
    {"UAD1728", "a date of sale that is no date", true,
     [](Report& r) { SetField(r, kSubjectSaleDate, "soon"); }},
    {"UAD1728", "no sale", false, [](Report& r) { SetField(r, kSubjectSaleDate, ""); }},
    {"UAD1131", "a sale after the appraisal", true,
     [](Report& r) { SetField(r, kSubjectSaleDate, "052526"); }},
    {"UAD1131", "a sale on the day of the appraisal", false,
     [](Report& r) { SetField(r, kSubjectSaleDate, "052026"); }},
    {"UAD1368", "no zoning", true, [](Report& r) { SetField(r, kSiteZoning, ""); }},
    {"UAD1368", "no zoning where there is none", false,
     [](Report& r) {
         // The same empty zoning that breaks the rule in the case above is accepted once the
         // compliance says there is none.
         SetField(r, kSiteZoning, "");
         SetField(r, kSiteCompliance, "None");
     }},
    {"UAD1652", "no demand/supply", true,
     [](Report& r) { SetField(r, kNeighborhoodDemand, 0.0f); }},
    {"UAD1050", "no year built", true, [](Report& r) { SetField(r, kImprovementColumn1, "", 8); }},
    {"UAD1050", "a year built of two digits", true,
     [](Report& r) { SetField(r, kImprovementColumn1, "87", 8); }},
    {"UAD1052", "a year built before 1800", true,
     [](Report& r) { SetField(r, kImprovementColumn1, "1799", 8); }},
    {"UAD1052", "a year built in 1800", false,
     [](Report& r) { SetField(r, kImprovementColumn1, "1800", 8); }},
    {"UAD1089", "no heating", true, [](Report& r) { SetField(r, kHeatingType, ""); }},
    {"UAD1404", "no comparable", true,
     [](Report& r) {
         // The blank values come from PutStartValues, so the comparables are put back to what a
         // new report holds. Whole members are copied, which clears all the comparables at once.
         const Report empty = [] {
             Report e;
             PutStartValues(e);
             return e;
         }();
         r.CompMarketText = empty.CompMarketText;
         r.CompText = empty.CompText;
         r.CompPrice = empty.CompPrice;
         r.CompAdjustment = empty.CompAdjustment;
         r.CompNetAdjustment = empty.CompNetAdjustment;
         r.CompAdjustedValue = empty.CompAdjustedValue;
         r.CompFigure = empty.CompFigure;
     }},
    {"UAD1253", "no indicated value", true,
     [](Report& r) { SetField(r, kSalesIndicatedValue, 0.0f); }},
    {"UAD1760", "no comment on the sales comparison", true,
     [](Report& r) { SetField(r, kMarketComment1, ""); }},
    {"UAD1760", "a comment on its second line", false,
     [](Report& r) {
         // The comment runs over several lines, and text on a later one is enough. The first line
         // is emptied so that only the second can satisfy the rule.
         SetField(r, kMarketComment1, "");
         SetField(r, kMarketComment2, "All in the subdivision.");
     }},
    {"UAD1390", "a comparable without its address", true,
     [](Report& r) { SetField(r, kSalesComparableAddress, "", 2); }},
    {"UAD1391", "a comparable without its city", true,
     [](Report& r) { SetField(r, kSalesComparableCity, "", 3); }},
    {"UAD1396", "no proximity", true, [](Report& r) { SetField(r, kCompProximity, "", 1); }},
    {"UAD1396", "a proximity of no distance", true,
     [](Report& r) { SetField(r, kCompProximity, "nearby", 1); }},
    {"UAD1397", "a distance without direction", true,
     [](Report& r) { SetField(r, kCompProximity, "0.5 miles", 1); }},
    {"UAD1396", "a distance in blocks is none the export can write", true,
     [](Report& r) { SetField(r, kCompProximity, "2 blocks north", 1); }},
    {"UAD1396", "a distance without its unit", true,
     [](Report& r) { SetField(r, kCompProximity, "0.5 NE", 1); }},
    {"UAD1396", "other words beside the distance: nothing reads", true,
     [](Report& r) { SetField(r, kCompProximity, "1 mile Smith Rd", 1); }},
    {"UAD1397", "a direction as a word", false,
     [](Report& r) { SetField(r, kCompProximity, "0.5 miles north", 1); }},
    {"UAD1397", "the unit joined to the distance", false,
     [](Report& r) { SetField(r, kCompProximity, ".25mi SW", 1); }},
    {"UAD1439", "a comparable without its price", true,
     [](Report& r) { SetField(r, kCompPrice, 0.0f, 1); }},
    {"UAD1442", "a comparable's price below 0", true,
     [](Report& r) { SetField(r, kCompPrice, -5.0f, 1); }},
    {"UAD1735", "a comparable without its date of sale", true,
     [](Report& r) { SetField(r, kSalesComparableDateOfSale, "", 2); }},
    {"UAD1735", "a date of sale that is no date", true,
     [](Report& r) { SetField(r, kSalesComparableDateOfSale, "pending", 2); }},
    {"UAD1744", "a date of sale of month and year", true,
     [](Report& r) { SetField(r, kSalesComparableDateOfSale, "4/2026", 2); }},
    {"UAD1456", "an adjusted price of 0", true,
     [](Report& r) { SetField(r, kCompAdjustedValue, 0.0f, 3); }},
    {"UAD1461", "a net adjustment that is not the sum", true,
     [](Report& r) { SetField(r, kCompNetAdjustment, 4000.0f, 3); }},
    {"UAD1461", "a sum of several lines", false,
     [](Report& r) {
         // The garage takes 2000 off and the net is set to 3000, so the other lines of comparable
         // 3 have to come to 5000 in the keeping report. The adjusted value is moved along with
         // the net to keep the figures in step.
         SetField(r, kSalesComparableGarageAdjustment, -2000.0f, 3);
         SetField(r, kCompNetAdjustment, 3000.0f, 3);
         SetField(r, kCompAdjustedValue, 243000.0f, 3);
     }},
    {"UAD1252", "cost figures without the indicated value", true,
     [](Report& r) { SetField(r, kCostIndicatedValue, 0.0f); }},
    {"UAD1230", "cost figures without the site improvements", true,
     [](Report& r) { SetField(r, kCostSiteImprovements, 0.0f); }},
    {"UAD1230", "no cost approach at all", false,
     [](Report& r) {
         // With these four at 0 the site improvements are not asked for, whereas in the case above
         // they are missing beside other cost figures.
         for (const FieldEntry* e :
              {&kCostTotalNew, &kCostSiteImprovements, &kCostSiteValue, &kCostIndicatedValue})
             SetField(r, *e, 0.0f);
     }},
    {"UAD1344", "no utility at all", true,
     [](Report& r) {
         // The list holds pointers because a list of FieldEntry values would copy the entries, and
         // SetField should get the catalogue's own.
         for (const FieldEntry* e : {&kSiteElectric, &kSiteWater, &kSiteSanitarySewer})
             SetField(r, *e, "");
     }},
    {"UAD1344", "gas alone", false,
     [](Report& r) {
         for (const FieldEntry* e : {&kSiteElectric, &kSiteWater, &kSiteSanitarySewer})
             SetField(r, *e, "");
         // One utility is enough for this rule, even one that has no rule of its own among these
         // cases.
         SetField(r, kSiteGas, "Public");
     }},
    {"UAD1345", "no electricity", true, [](Report& r) { SetField(r, kSiteElectric, ""); }},
    {"UAD1346", "no water", true, [](Report& r) { SetField(r, kSiteWater, ""); }},
    {"UAD1347", "no sanitary sewer", true, [](Report& r) { SetField(r, kSiteSanitarySewer, ""); }},
    {"UAD1361", "no view", true, [](Report& r) { SetField(r, kSiteView, " "); }},
    {"UAD1227", "cost figures without the depreciated improvements", true,
     [](Report& r) { SetField(r, kCostDepreciatedImprovements, 0.0f); }},
    {"UAD1214", "an income approach", true,
     [](Report& r) {
         // The figures agree, 1800 times 140 being 252000, so it is the presence of an income
         // approach that breaks the rule and not a wrong product.
         SetField(r, kIncomeRent, 1800.0f);
         SetField(r, kIncomeMultiplier, 140.0f);
         SetField(r, kIncomeValue, 252000.0f);
     }},
    {"UAD1242", "a rent without a multiplier", true,
     [](Report& r) { SetField(r, kIncomeRent, 1800.0f); }},
    {"UAD1242", "no income approach", false, [](Report&) {}},
    {"UAD1243", "income figures without the indicated value", true,
     [](Report& r) {
         // Only the value is left out. The keeping report has no income approach, so all the
         // figures a case needs are set in the case itself.
         SetField(r, kIncomeRent, 1800.0f);
         SetField(r, kIncomeMultiplier, 140.0f);
     }},
    {"UAD1243", "income figures with the indicated value", false,
     [](Report& r) {
         // The same three figures break UAD1214 above; here they show only that UAD1243 is content
         // once the value is there.
         SetField(r, kIncomeRent, 1800.0f);
         SetField(r, kIncomeMultiplier, 140.0f);
         SetField(r, kIncomeValue, 252000.0f);
     }},
    {"UAD1255", "no requirement picked", true, [](Report& r) { SetField(r, kRequirement, 0.0f); }},
    {"UAD1257", "no date of the appraisal", true,
     [](Report& r) { SetField(r, kAppraisalDate, ""); }},
    {"UAD1257", "a date of the appraisal that is no date", true,
     [](Report& r) { SetField(r, kAppraisalDate, "31/31/26"); }},
    {"UAD1258", "an appraisal dated tomorrow", true,
     [](Report& r) { SetField(r, kAppraisalDate, "06/02/2026"); }},
    {"UAD1258", "an appraisal dated today", false,
     [](Report& r) { SetField(r, kAppraisalDate, "06/01/2026"); }},
    {"UAD1259", "an appraisal of 368 days ago", true,
     [](Report& r) { SetField(r, kAppraisalDate, "05/29/2025"); }},
    {"UAD1259", "an appraisal of 367 days ago", false,
     [](Report& r) { SetField(r, kAppraisalDate, "05/30/2025"); }},
    {"UAD1260", "an appraisal of month and year", true,
     [](Report& r) { SetField(r, kAppraisalDate, "May 2026"); }},
    {"UAD1262", "no estimated value", true, [](Report& r) { SetField(r, kEstimatedValue, ""); }},
    {"UAD1262", "an estimated value in words", true,
     [](Report& r) { SetField(r, kEstimatedValue, "about a quarter million"); }},
    {"UAD1263", "an estimated value of 0", true,
     [](Report& r) { SetField(r, kEstimatedValue, "0"); }},
    {"UAD1264", "an estimated value above a billion", true,
     [](Report& r) { SetField(r, kEstimatedValue, "1000000001"); }},
    {"UAD1264", "an estimated value of a billion", false,
     [](Report& r) { SetField(r, kEstimatedValue, "1000000000"); }},
    {"UAD1266", "no final reconciliation", true,
     [](Report& r) { SetField(r, kReconciliation1, ""); }},
    {"UAD1266", "a reconciliation on its third line", false,
     [](Report& r) {
         // The first line is emptied and the third filled, so a rule that looked at the first line
         // alone would fail here.
         SetField(r, kReconciliation1, "");
         SetField(r, kReconciliation3, "Weight on the sales.");
     }},
};

TEST(UadRules, TheKeepingReportKeepsEveryRule) {
    // The other tests rest on this: a finding already in the unchanged report would make a
    // breaking case pass without its change having done anything. Comparing with the empty set
    // also prints the ids found.
    EXPECT_EQ(FindingsOf(Keeping()), std::set<std::string>{});
}

TEST(UadRules, EachCaseBreaksItsRuleOrKeepsIt) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.rule) + ": " + c.what);
        // A new report for each case, so that no change carries over into the next.
        Report r = Keeping();
        c.change(r);
        const std::set<std::string> found = FindingsOf(r);
        // In a set the count is 0 or 1, so this checks both directions: the rule is found when the
        // case breaks it and absent when it does not.
        EXPECT_EQ(found.count(c.rule), c.breaks ? 1u : 0u);
    }
}

// A rule added to the table without a report that breaks it fails here.
TEST(UadRules, EveryRuleHasAReportThatBreaksIt) {
    for (const UadRule& rule : UadRules()) {
        SCOPED_TRACE(std::string(rule.id));
        // Only cases marked as breaking count; one that shows a rule being kept is not enough. The
        // id is a string_view, so == compares the characters and not the pointers.
        EXPECT_TRUE(std::any_of(std::begin(kCases), std::end(kCases),
                                [&](const Case& c) { return c.breaks && c.rule == rule.id; }));
    }
}

TEST(UadRules, IdsAreOnceEachAndSeveritiesAsPublished) {
    std::set<std::string_view> ids;
    for (const UadRule& rule : UadRules()) {
        // insert reports false in second when the id is already there, which names the repeated
        // rule.
        EXPECT_TRUE(ids.insert(rule.id).second) << rule.id;
        // The warnings are listed by hand and every other rule is expected to be fatal, so a new
        // rule that is a warning has to be added here as well.
        const bool warning = rule.id == "UAD1131" || rule.id == "UAD1259" || rule.id == "UAD1345" ||
                             rule.id == "UAD1346" || rule.id == "UAD1347" || rule.id == "UAD1227" ||
                             rule.id == "UAD1052";
        EXPECT_EQ(rule.severity, warning ? UadSeverity::Warning : UadSeverity::Fatal) << rule.id;
    }
}

// A comparable's finding names it, and a comparable the XML does not hold is not judged.
TEST(UadRules, AComparablesFindingNamesItAndAnEmptyOneIsPassedOver) {
    Report r = Keeping();
    SetField(r, kSalesComparableCity, "", 2);
    const std::vector<UadFinding> findings = EvaluateUadRules({r, kToday});
    // An ASSERT, since findings[0] must not be read from an empty list. Exactly one finding also
    // shows that the empty city sets off no other rule.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].message, "comparable 2: the city is empty");

    Report two = Keeping();
    Report blank;
    PutStartValues(blank);
    // The second index is the comparable, so this clears column 3 in each row and leaves the
    // others alone. The text is copied from a report with start values, as the blank state need
    // not be an empty string.
    for (std::size_t row = 0; row < two.CompMarketText.size(); ++row)
        two.CompMarketText[row][3] = blank.CompMarketText[row][3];
    for (std::size_t row = 0; row < two.CompAdjustment.size(); ++row)
        two.CompAdjustment[row][3] = 0;
    two.CompText[3] = "";
    // The adjustments, the text and the figures are cleared too, so that nothing of comparable 3
    // remains to make it count as held.
    two.CompPrice[3] = two.CompNetAdjustment[3] = two.CompAdjustedValue[3] = 0;
    EXPECT_FALSE(UadHoldsComparable(two, 3));
    EXPECT_TRUE(UadHoldsComparable(two, 2));
    // Comparable 3 now lacks its address, city and price, which would break UAD1390, UAD1391 and
    // UAD1439 if it were judged. No findings at all means it was passed over.
    EXPECT_EQ(FindingsOf(two), std::set<std::string>{});
}

// The README's table of the rules decided names each of them.
TEST(UadRules, TheReadmeNamesEveryRule) {
    const std::string readme = ReadBytes(std::filesystem::path(VEDO_SOURCE_DIR) / "README.md");
    const auto from = readme.find("| Category (first map) | Evaluable there | Decided here |");
    ASSERT_NE(from, std::string::npos);
    // The table ends at the first blank line after its heading. If none follows, the length is
    // larger than what is left and substr stops at the end of the text.
    const std::string table = readme.substr(from, readme.find("\n\n", from) - from);
    for (const UadRule& rule : UadRules()) {
        const auto at = table.find(rule.id);
        ASSERT_NE(at, std::string::npos) << rule.id;
        // The id must not be just the start of a longer one, as "UAD100" would be found inside
        // "UAD1001". Only the first place found is looked at. isdigit needs the cast, because a
        // negative char, as in UTF-8 text, is outside the range it accepts.
        EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(table[at + rule.id.size()])))
            << rule.id;
    }
}

}  // namespace

}  // namespace vedo::test
