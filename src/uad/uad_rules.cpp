/*
 * Checks an appraisal report against a fixed table of rules and returns a finding for each rule
 * that is broken. Each table row pairs an identifier, a severity and the wording of its finding
 * with a small function that answers true when the report breaks it. Those functions rest on the
 * helpers at the top, which read a field trimmed, as a number, as a date, or as the text the
 * export would write for it. EvaluateUadRules walks the table in order, calling report-wide rules
 * once and comparable rules for each of the slots 1 to 3 that holds anything. Nothing here changes
 * the report or keeps state between calls, and today's date comes in with the input.
 */
#include "uad/uad_rules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "report/field_catalogue.h"
#include "report/fields.h"
#include "uad/uad_map.h"

namespace vedo {

namespace {

using namespace fields;
using S = UadSeverity;
using In = UadRuleInput;

// Only spaces and tabs at the two ends go; line ends and inner blanks stay. The result is a view
// into the caller's characters, so it must not outlive them. A text of blanks alone comes back
// empty.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Because the text is trimmed here, a field holding only blanks counts as empty in the rules that
// use this or Empty. The number n picks the member of a family; the default 0 goes with fields
// that are not one.
std::string_view TextIn(const Report& r, const FieldEntry& e, int n = 0) {
    return Trim(Text(r, FieldRef{&e, n}));
}

// Number fields have no separate mark for "not filled in": the rules below take 0 as that.
float NumberIn(const Report& r, const FieldEntry& e, int n = 0) {
    return Number(r, FieldRef{&e, n});
}

// What the export writes into the field's element; nullopt when it writes none. The rules ask
// this rather than the stored value where the export reads the value into the standard's form
// (an amount from a text, a code's name), so that a finding says what the XML will hold.
std::optional<std::string> Written(const Report& r, const FieldEntry& e, int n = 0) {
    // The first row that fits decides, and a row with number 0 fits every member of its family.
    // Fields are matched by the address of their catalogue entry, so e must be the catalogue's own
    // object and not a copy of it.
    for (const UadRow& row : UadMap())
        if (row.field == &e && (row.number == 0 || row.number == n))
            return UadElementText(row, r, FieldRef{&e, n});
    // A field with no row gives the same answer as an empty or unwritable value. A rule that asks
    // !Written would therefore break on every report if its field lost its row in the map.
    return std::nullopt;
}

// Goes through the export's text rather than the stored one, so the limits on the estimated value
// are tested against the amount the XML will carry.
std::optional<double> WrittenAmount(const Report& r, const FieldEntry& e, int n = 0) {
    const auto text = Written(r, e, n);
    if (!text) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text->c_str(), &end);
    // strtod gives 0 when it converts nothing, and only the unmoved end pointer tells that from a
    // real 0. Without this test an unreadable text would pass as an amount of 0 and be reported as
    // below one dollar.
    if (end == text->c_str()) return std::nullopt;
    return value;
}

// For text fields: it looks at the trimmed text and not at a number. The rules on number fields
// compare NumberIn with 0 instead.
bool Empty(const Report& r, const FieldEntry& e, int n = 0) {
    return TextIn(r, e, n).empty();
}

// A month or day of 0 stands for a part the written date did not give, as in "5/2026", which has
// its day at 0.
bool Whole(const WrittenDate& d) {
    return d.month != 0 && d.day != 0;
}

// Earlier (< 0), the same (0) or later (> 0), on the parts both dates have: "5/2026" is neither
// before nor after 14 May 2026.
int Compare(const WrittenDate& a, const WrittenDate& b) {
    // Different years settle the order even where one date lacks its month or day: "12/2025" is
    // earlier than 14 May 2026.
    if (a.year != b.year) return a.year < b.year ? -1 : 1;
    // A missing part is 0 and would sort before every real month or day if compared. Stopping
    // here, and again at the day, gives "the same" instead, so a date known in part breaks a
    // before-or-after rule only when the parts it has prove it.
    if (a.month == 0 || b.month == 0) return 0;
    if (a.month != b.month) return a.month < b.month ? -1 : 1;
    if (a.day == 0 || b.day == 0) return 0;
    return a.day == b.day ? 0 : a.day < b.day ? -1 : 1;
}

// Positive when the second date is the later one: from 14 May 2026 to 20 May 2026 gives 6. Both
// dates must be whole, since a month or day of 0 names no calendar day; the caller has to test
// that first.
long DaysBetween(const WrittenDate& from, const WrittenDate& to) {
    using namespace std::chrono;
    // Turning each date into a count of days lets the calendar take care of month lengths and leap
    // years: from 28 February 2024 to 1 March 2024 is 2 days, a year later it is 1.
    const auto day = [](const WrittenDate& d) {
        return sys_days{year{d.year} / month{static_cast<unsigned>(d.month)} /
                        std::chrono::day{static_cast<unsigned>(d.day)}};
    };
    return static_cast<long>((day(to) - day(from)).count());
}

// Callers take an empty optional as "no date that can be read", and must test it before they look
// at the month or day.
std::optional<WrittenDate> DateIn(const Report& r, const FieldEntry& e, int n = 0) {
    return ReadWrittenDate(Text(r, FieldRef{&e, n}));
}

// The one reading of the appraisal's date, shared by the contract rule and the reconciliation
// rules so that they judge the same date.
std::optional<WrittenDate> Effective(const Report& r) {
    return DateIn(r, kAppraisalDate);
}

// The subject's address.

bool ZipMalformed(const In& in, int) {
    const std::string_view zip = TextIn(in.report, kSubjectZip);
    if (zip.empty()) return false;  // said by the rule of the missing zip code
    // The range from + count must lie inside the text, which the size tests below ensure before
    // each call. The cast to unsigned char is needed because isdigit is undefined for a negative
    // char, as a letter outside ASCII may be.
    const auto digits = [&](std::size_t from, std::size_t count) {
        return std::all_of(zip.begin() + static_cast<long>(from),
                           zip.begin() + static_cast<long>(from + count),
                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    };
    // The length picks the form to test: "75201" has five characters and all must be digits.
    if (zip.size() == 5) return !digits(0, 5);
    // In "75201-1234" the first five digits stand at 0 to 4, the hyphen at 5 and the last four
    // digits at 6 to 9, which adds up to the ten characters.
    if (zip.size() == 10) return !(digits(0, 5) && zip[5] == '-' && digits(6, 4));
    // Any other length is malformed, also nine digits run together without the hyphen.
    return true;
}

// The states, the District of Columbia and the inhabited territories, by their postal codes.
constexpr std::array<std::string_view, 56> kStateCodes = {
    "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL", "GA", "HI", "ID", "IL",
    "IN", "IA", "KS", "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE",
    "NV", "NH", "NJ", "NM", "NY", "NC", "ND", "OH", "OK", "OR", "PA", "RI", "SC", "SD",
    "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY", "AS", "GU", "MP", "PR", "VI"};

bool StateUnknown(const In& in, int) {
    const std::string_view state = TextIn(in.report, kSubjectState);
    if (state.empty()) return false;  // said by the rule of the missing state
    // The comparison is exact, so "TX" is found while "tx" and "Texas" are reported. Blanks around
    // the code do no harm, as TextIn has removed them.
    return std::find(kStateCodes.begin(), kStateCodes.end(), state) == kStateCodes.end();
}

// The subject's contract.

bool ContractDateNotWhole(const In& in, int) {
    if (Empty(in.report, kSubjectSaleDate)) return false;  // no sale: no contract date
    const auto date = DateIn(in.report, kSubjectSaleDate);
    // The test for an unread date comes first, because only a date that was read may be looked
    // into. "5/2026" reads but has no day, so it breaks the rule too.
    return !date || !Whole(*date);
}

// A date that is missing or unreadable leaves this rule quiet; UAD1728 and UAD1257 speak of those.
// With an appraisal of 14 May 2026, a sale of "5/2026" compares as the same and passes, while
// "6/2026" is later and is reported.
bool ContractAfterEffective(const In& in, int) {
    const auto contract = DateIn(in.report, kSubjectSaleDate);
    const auto effective = Effective(in.report);
    return contract && effective && Compare(*contract, *effective) > 0;
}

bool ZoningUndescribed(const In& in, int) {
    // A copy is taken because TextIn gives only a view, and the letters are lowered in place. "No
    // Zoning" and "NONE" then match; the whole text must match, so "none known" still requires a
    // zoning classification, as does an empty compliance.
    std::string compliance(TextIn(in.report, kSiteCompliance));
    for (char& c : compliance) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (compliance == "none" || compliance == "no zoning") return false;
    return Empty(in.report, kSiteZoning);
}

// Asks for the text the export would write, so a stored answer that cannot be written counts as no
// answer, just like an empty one.
bool DemandUnknown(const In& in, int) {
    return !Written(in.report, kNeighborhoodDemand);
}

// The approaches. The form has no box that says an approach was taken: the cost and income
// approaches count as taken when any of their figures is filled in; the sales comparison always
// is, as the agencies ask it of every report on this form.

bool CostTaken(const Report& r) {
    // Forwards to the function outside this unnamed namespace, so the rules and callers elsewhere
    // share one test of what "taken" means. The income approach does the same.
    return UadCostApproachTaken(r);
}

bool IncomeTaken(const Report& r) {
    return UadIncomeApproachTaken(r);
}

// Covers the same slots 1 to 3 as the loop in EvaluateUadRules. When none holds anything, the
// rules per comparable are not run at all, and UAD1404 is the one that reports the lack.
bool AnyComparable(const Report& r) {
    return UadHoldsComparable(r, 1) || UadHoldsComparable(r, 2) || UadHoldsComparable(r, 3);
}

// Adds up the adjustment lines of comparable n and compares them with the net figure. The loop
// runs over catalogue indices, both ends included, so the adjustment entries from the first to the
// last named here must stay next to each other; an entry put between them joins the sum.
bool NetAdjustmentOff(const In& in, int n) {
    double sum = 0;
    for (std::size_t k = kSalesComparableSalesConcessions1Adjustment.index;
         k <= kSalesComparableOther2Adjustment.index; ++k)
        sum += in.report.CompAdjustment[k][static_cast<std::size_t>(n)];
    // Differences under half a dollar pass, which leaves room for cents and float rounding: a sum
    // of 4999.75 against a net of 5000 is accepted, 4999.50 is reported. A net figure with no
    // adjustments behind it is compared with 0.
    return std::abs(sum - NumberIn(in.report, kCompNetAdjustment, n)) >= 0.5;
}

// clang-format off
constexpr std::array kRules = {
    // The subject.
    UadRule{"UAD1001", S::Fatal, "subject", "subject.address", false,
            "the subject's street address is empty",
            [](const In& in, int) { return Empty(in.report, kSubjectAddress); }},
    UadRule{"UAD1002", S::Fatal, "subject", "subject.city", false,
            "the subject's city is empty",
            [](const In& in, int) { return Empty(in.report, kSubjectCity); }},
    UadRule{"UAD1003", S::Fatal, "subject", "subject.county", false,
            "the subject's county is empty",
            [](const In& in, int) { return Empty(in.report, kSubjectCounty); }},
    UadRule{"UAD1004", S::Fatal, "subject", "subject.zip", false,
            "the subject's zip code is empty",
            [](const In& in, int) { return Empty(in.report, kSubjectZip); }},
    UadRule{"UAD1005", S::Fatal, "subject", "subject.zip", false,
            "the subject's zip code is neither five digits nor five digits, \"-\" and four",
            ZipMalformed},
    UadRule{"UAD1006", S::Fatal, "subject", "subject.state", false,
            "the subject's state is empty",
            [](const In& in, int) { return Empty(in.report, kSubjectState); }},
    UadRule{"UAD1007", S::Fatal, "subject", "subject.state", false,
            "the subject's state is not the two capital letters of a US state or territory",
            StateUnknown},
    UadRule{"UAD1728", S::Fatal, "subject", "subject.sale_date", false,
            "the date of sale does not read as a day, a month and a year",
            ContractDateNotWhole},
    UadRule{"UAD1131", S::Warning, "subject", "subject.sale_date, reconciliation.appraisal_date", false,
            "the date of sale lies after the date of the appraisal",
            ContractAfterEffective},
    UadRule{"UAD1368", S::Fatal, "subject", "site.zoning, site.zoning_compliance", false,
            "the zoning classification is empty (and the compliance does not say there is no zoning)",
            ZoningUndescribed},
    UadRule{"UAD1652", S::Fatal, "subject", "neighborhood.demand_supply", false,
            "no demand/supply is picked for the neighbourhood",
            DemandUnknown},
    UadRule{"UAD1344", S::Fatal, "subject", "site.electricity, site.gas, site.water, site.sanitary_sewer, site.storm_sewer", false,
            "no utility of the site is filled in",
            [](const In& in, int) {
                // One utility filled in is enough to pass. When all five are empty, the warnings
                // on electricity, water and sanitary sewer that follow are raised as well.
                const Report& r = in.report;
                return Empty(r, kSiteElectric) && Empty(r, kSiteGas) && Empty(r, kSiteWater) &&
                       Empty(r, kSiteSanitarySewer) && Empty(r, kSiteStormSewer);
            }},
    UadRule{"UAD1345", S::Warning, "subject", "site.electricity", false,
            "the site's electricity is not filled in",
            [](const In& in, int) { return Empty(in.report, kSiteElectric); }},
    UadRule{"UAD1346", S::Warning, "subject", "site.water", false,
            "the site's water is not filled in",
            [](const In& in, int) { return Empty(in.report, kSiteWater); }},
    UadRule{"UAD1347", S::Warning, "subject", "site.sanitary_sewer", false,
            "the site's sanitary sewer is not filled in",
            [](const In& in, int) { return Empty(in.report, kSiteSanitarySewer); }},
    UadRule{"UAD1361", S::Fatal, "subject", "site.view", false,
            "the site's view is not filled in",
            [](const In& in, int) { return Empty(in.report, kSiteView); }},
    // The dwelling. The grid's row 8, column 1 is the year built (as vedo.def captions it).
    UadRule{"UAD1050", S::Fatal, "subject", "improvements.row[8].column_1", false,
            "the year built is not a year of four digits",
            [](const In& in, int) { return !Written(in.report, kImprovementColumn1, 8); }},
    UadRule{"UAD1052", S::Warning, "subject", "improvements.row[8].column_1", false,
            "the year built is before 1800",
            [](const In& in, int) {
                // A year that cannot be written is left to UAD1050, so one bad value does not
                // raise both rules. 1799 draws the warning, 1800 does not.
                const auto year = Written(in.report, kImprovementColumn1, 8);
                return year && std::atoi(year->c_str()) < 1800;
            }},
    UadRule{"UAD1089", S::Fatal, "subject", "heating.type", false,
            "the heating's type is not filled in (\"None\" where there is none)",
            [](const In& in, int) { return Empty(in.report, kHeatingType); }},
    // The sales comparison.
    UadRule{"UAD1404", S::Fatal, "sales comparison", "sales.comparable[1-3]", false,
            "the sales comparison has no comparable sale",
            [](const In& in, int) { return !AnyComparable(in.report); }},
    UadRule{"UAD1253", S::Fatal, "sales comparison", "sales.indicated_value", false,
            "the value indicated by the sales comparison is not filled in",
            [](const In& in, int) { return !Written(in.report, kSalesIndicatedValue); }},
    UadRule{"UAD1760", S::Fatal, "sales comparison", "sales.comments_1 to comments_3", false,
            "the sales comparison has no comment",
            [](const In& in, int) {
                // The three fields are lines of one comment, so text in any one of them satisfies
                // the rule.
                return Empty(in.report, kMarketComment1) && Empty(in.report, kMarketComment2) &&
                       Empty(in.report, kMarketComment3);
            }},
    UadRule{"UAD1390", S::Fatal, "sales comparison", "sales.comparable[].address", true,
            "the address is empty",
            [](const In& in, int n) { return Empty(in.report, kSalesComparableAddress, n); }},
    UadRule{"UAD1391", S::Fatal, "sales comparison", "sales.comparable[].city", true,
            "the city is empty",
            [](const In& in, int n) { return Empty(in.report, kSalesComparableCity, n); }},
    UadRule{"UAD1396", S::Fatal, "sales comparison", "sales.comparable[].proximity", true,
            "the proximity to the subject gives no distance in miles (\"0.5 mi NE\")",
            [](const In& in, int n) { return !ReadProximity(TextIn(in.report, kCompProximity, n)).miles; }},
    UadRule{"UAD1397", S::Fatal, "sales comparison", "sales.comparable[].proximity", true,
            "the proximity to the subject gives a distance but no direction (N, NE, ... or north, ...)",
            [](const In& in, int n) {
                // Complements UAD1396, so a proximity breaks at most one of the two: "nearby" has
                // no distance and breaks that rule, "0.5 mi" has a distance alone and breaks this
                // one, "0.5 mi NE" passes both.
                const UadProximity p = ReadProximity(TextIn(in.report, kCompProximity, n));
                return p.miles && !p.direction;
            }},
    UadRule{"UAD1439", S::Fatal, "sales comparison", "sales.comparable[].price", true,
            "the sale price is not filled in",
            [](const In& in, int n) { return NumberIn(in.report, kCompPrice, n) == 0; }},
    UadRule{"UAD1442", S::Fatal, "sales comparison", "sales.comparable[].price", true,
            "the sale price is below 0",
            [](const In& in, int n) { return NumberIn(in.report, kCompPrice, n) < 0; }},
    UadRule{"UAD1735", S::Fatal, "sales comparison", "sales.comparable[].date_of_sale", true,
            "the date of sale is empty or does not read as a date",
            [](const In& in, int n) { return !DateIn(in.report, kSalesComparableDateOfSale, n); }},
    UadRule{"UAD1744", S::Fatal, "sales comparison", "sales.comparable[].date_of_sale", true,
            "the date of sale gives no day (or no month): the agencies want day, month and year",
            [](const In& in, int n) {
                // Speaks only of a date that was read but lacks a part; an unreadable one belongs
                // to UAD1735. The two rules never both break for the same comparable.
                const auto d = DateIn(in.report, kSalesComparableDateOfSale, n);
                return d && !Whole(*d);
            }},
    UadRule{"UAD1456", S::Fatal, "sales comparison", "sales.comparable[].adjusted_price", true,
            "the adjusted price is 0",
            [](const In& in, int n) { return NumberIn(in.report, kCompAdjustedValue, n) == 0; }},
    UadRule{"UAD1461", S::Fatal, "sales comparison", "sales.comparable[].net_adjustment, the adjustments", true,
            "the net adjustment is not the sum of the adjustments",
            NetAdjustmentOff},
    // The cost approach.
    UadRule{"UAD1252", S::Fatal, "cost", "cost.indicated_value", false,
            "the cost approach has figures but no indicated value",
            [](const In& in, int) { return CostTaken(in.report) && NumberIn(in.report, kCostIndicatedValue) == 0; }},
    UadRule{"UAD1230", S::Fatal, "cost", "cost.site_improvements", false,
            "the cost approach has figures but no \"as is\" value of the site improvements",
            [](const In& in, int) { return CostTaken(in.report) && NumberIn(in.report, kCostSiteImprovements) == 0; }},
    UadRule{"UAD1227", S::Warning, "cost", "cost.depreciated_improvements", false,
            "the cost approach has figures but no depreciated value of the improvements",
            [](const In& in, int) { return CostTaken(in.report) && NumberIn(in.report, kCostDepreciatedImprovements) == 0; }},
    // The income approach.
    UadRule{"UAD1214", S::Fatal, "income", "income.economic_rent, income.gross_rent_multiplier", false,
            "the income approach has figures, and the agencies want the rent comparables it rests on, which this form has no place for",
            [](const In& in, int) { return IncomeTaken(in.report); }},
    UadRule{"UAD1242", S::Fatal, "income", "income.gross_rent_multiplier", false,
            "the income approach has figures but no gross rent multiplier",
            [](const In& in, int) { return IncomeTaken(in.report) && NumberIn(in.report, kIncomeMultiplier) == 0; }},
    UadRule{"UAD1243", S::Fatal, "income", "income.indicated_value", false,
            "the income approach has figures but no indicated value",
            [](const In& in, int) { return IncomeTaken(in.report) && NumberIn(in.report, kIncomeValue) == 0; }},
    // The reconciliation, the value and its date.
    UadRule{"UAD1255", S::Fatal, "reconciliation", "reconciliation.requirement", false,
            "the appraisal is not said to be made as is, subject to repairs or subject to completion",
            [](const In& in, int) { return !Written(in.report, kRequirement); }},
    UadRule{"UAD1257", S::Fatal, "reconciliation", "reconciliation.appraisal_date", false,
            "the date of the appraisal is empty or does not read as a date",
            [](const In& in, int) { return !Effective(in.report); }},
    UadRule{"UAD1258", S::Fatal, "reconciliation", "reconciliation.appraisal_date", false,
            "the date of the appraisal lies in the future",
            [](const In& in, int) {
                // Only the parts both dates have are compared. On 14 May 2026 an appraisal dated
                // "5/2026" is not in the future, while "6/2026" is.
                const auto d = Effective(in.report);
                return d && Compare(*d, in.today) > 0;
            }},
    UadRule{"UAD1259", S::Warning, "reconciliation", "reconciliation.appraisal_date", false,
            "the date of the appraisal is more than a year old",
            [](const In& in, int) {
                const auto d = Effective(in.report);
                // Whole must be asked before DaysBetween, which cannot count from a date without
                // its day; UAD1260 reports such dates. The limit is strict: 367 days pass, 368
                // break the rule. A date in the future gives a negative count and passes here.
                return d && Whole(*d) && DaysBetween(*d, in.today) > 367;
            }},
    UadRule{"UAD1260", S::Fatal, "reconciliation", "reconciliation.appraisal_date", false,
            "the date of the appraisal gives no day (or no month): the agencies want day, month and year",
            [](const In& in, int) {
                // A date that does not read at all is left to UAD1257, so the two rules never
                // break together.
                const auto d = Effective(in.report);
                return d && !Whole(*d);
            }},
    UadRule{"UAD1262", S::Fatal, "reconciliation", "reconciliation.estimated_value", false,
            "the estimated market value is empty or does not read as an amount",
            [](const In& in, int) { return !WrittenAmount(in.report, kEstimatedValue); }},
    UadRule{"UAD1263", S::Fatal, "reconciliation", "reconciliation.estimated_value", false,
            "the estimated market value is below one dollar",
            [](const In& in, int) {
                // Without a readable amount only UAD1262 breaks. An amount of 0.99 or a negative
                // one breaks this rule, exactly 1 passes.
                const auto v = WrittenAmount(in.report, kEstimatedValue);
                return v && *v < 1;
            }},
    UadRule{"UAD1264", S::Fatal, "reconciliation", "reconciliation.estimated_value", false,
            "the estimated market value is more than a billion dollars",
            [](const In& in, int) {
                // Exactly 1,000,000,000 passes; only a larger amount is reported.
                const auto v = WrittenAmount(in.report, kEstimatedValue);
                return v && *v > 1e9;
            }},
    UadRule{"UAD1266", S::Fatal, "reconciliation", "reconciliation.final_1 to final_3", false,
            "the final reconciliation has no comment",
            [](const In& in, int) {
                // As with the sales comments, text in one of the three lines is enough.
                return Empty(in.report, kReconciliation1) && Empty(in.report, kReconciliation2) &&
                       Empty(in.report, kReconciliation3);
            }},
};
// clang-format on

constexpr std::array<std::string_view, 7> kGaps = {
    "the appraiser's licence or certification: its number, its state and its expiry",
    "the date the property was inspected, and whether inside and outside or outside only",
    "the condition and the quality of the subject and of each comparable as the agencies' "
    "ratings (C1 to C6, Q1 to Q6), for the inside and the outside apart",
    "the data source of each comparable as an identifier (an MLS number) with its kind",
    "the attachment type, the project (PUD, condominium) and the hazard zone of the subject as "
    "the agencies' codes",
    "the site's utilities, view and influences as the agencies' codes",
    "the subject's photographs and the sketch, as files the XML points to",
};

}  // namespace

// One figure other than 0 makes the approach count as taken, and the cost rules then ask for the
// rest. With a site value of 90000 and nothing else, UAD1252, UAD1230 and UAD1227 all break; with
// no figures at all, none of them does.
bool UadCostApproachTaken(const Report& r) {
    return NumberIn(r, kCostTotalNew) != 0 || NumberIn(r, kCostSiteValue) != 0 ||
           NumberIn(r, kCostIndicatedValue) != 0 || NumberIn(r, kCostSiteImprovements) != 0;
}

// Works as the cost test does. A rent of 1500 alone breaks UAD1242 and UAD1243 for the missing
// figures, and UAD1214, which breaks whenever the approach is taken, however complete its figures
// are.
bool UadIncomeApproachTaken(const Report& r) {
    return NumberIn(r, kIncomeRent) != 0 || NumberIn(r, kIncomeMultiplier) != 0 ||
           NumberIn(r, kIncomeValue) != 0;
}

// Every value other than Fatal is named "Warning", so a further severity would need its own branch
// here.
std::string_view SeverityName(UadSeverity s) {
    return s == UadSeverity::Fatal ? "Fatal" : "Warning";
}

// A view of the constant table, valid for as long as the program runs. The order of its rows is
// also the order of the findings.
std::span<const UadRule> UadRules() {
    return kRules;
}

// A slot counts as used as soon as the export would write any one of its fields. This decides
// whether the rules per comparable apply to slot n, so a slot left blank is not reported for its
// missing address or price.
bool UadHoldsComparable(const Report& r, int n) {
    for (const UadRow& row : UadMap()) {
        // Only rows whose path lies under the comparable's prefix and whose field is a family can
        // belong to slot n; the rest of the map says nothing about it.
        if (!row.path.starts_with("$C") || !row.field->IsFamily()) continue;
        if (row.number != 0 && row.number != n) continue;
        // Families differ in the numbers they cover, so n is checked against this one's range
        // before a reference to its member is made.
        if (n < row.field->first || n > row.field->last) continue;
        // The first value that can be written settles it. A value that is empty or does not fit
        // its element does not count, and the search goes on to the next row.
        if (UadElementText(row, r, FieldRef{row.field, n})) return true;
    }
    return false;
}

// Findings come out in table order and, within one rule, by comparable: if slots 1 and 3 both lack
// address and city, the two address findings precede the two city findings. An empty result means
// that no rule in the table was broken.
std::vector<UadFinding> EvaluateUadRules(const UadRuleInput& in) {
    std::vector<UadFinding> findings;
    for (const UadRule& rule : kRules) {
        // Report-wide rules get 0 as the number, and their functions ignore it.
        if (!rule.perComparable) {
            if (rule.broken(in, 0))
                findings.push_back({rule.id, rule.severity, std::string(rule.finding)});
            continue;
        }
        // The test of the slot comes before the rule, so the rule's function runs only for
        // comparables that hold something. A finding names its comparable in front, as in
        // "comparable 2: the city is empty".
        for (int n = 1; n <= 3; ++n)
            if (UadHoldsComparable(in.report, n) && rule.broken(in, n))
                findings.push_back(
                    {rule.id, rule.severity,
                     "comparable " + std::to_string(n) + ": " + std::string(rule.finding)});
    }
    return findings;
}

// A fixed list that does not depend on any report. EvaluateUadRules does not add these gaps to its
// findings, so a caller that wants to show them has to ask here.
std::span<const std::string_view> UadDeliveryGaps() {
    return kGaps;
}

}  // namespace vedo
