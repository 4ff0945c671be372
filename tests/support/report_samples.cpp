/*
 * Visits the text and number elements of a Report by reference and, on top of those two walks,
 * builds reports with known or random contents. The walks go in a fixed order, and FullReport
 * relies on it by numbering elements as they come. FillEverything sets whole arrays first, then
 * walks again. The random helpers draw only from the caller's generator, so the same seed gives
 * the same values again.
 */
#include "tests/support/report_samples.h"

#include <cstdio>

#include "core/number_text.h"

namespace vedo::test {

namespace {

// Both ends are included and the index is unchecked, so `to` must be a valid index. A walk from 1
// leaves element 0 untouched.
template <class A>
void Range(A& array, int from, int to, const auto& f) {
    for (int i = from; i <= to; ++i) f(array[static_cast<std::size_t>(i)]);
}

// Unlike Range, this takes in element 0 too.
template <class A>
void All(A& array, const auto& f) {
    for (auto& e : array) f(e);
}

}  // namespace

// The callback gets the report's own string and may overwrite it. Moving a line here changes the
// numbers FullReport gives to the texts after it.
void ForEachFileText(Report& r, const std::function<void(std::string&, bool)>& f) {
    auto bare = [&](std::string& s) { f(s, false); };
    auto quoted = [&](std::string& s) { f(s, true); };
    Range(r.SubjectText, 1, 18, bare);
    Range(r.NeighborhoodText, 1, 18, quoted);
    Range(r.CostComment, 1, 26, bare);
    Range(r.GeneralComment, 1, 14, bare);
    Range(r.SpareTextA, 1, 14, bare);
    for (int c = 1; c <= 5; ++c) Range(r.ImprovementColumn(c), 1, 9, bare);
    for (int level = 0; level <= 3; ++level)
        Range(r.RoomGrid[static_cast<std::size_t>(level)], 1, 12, bare);
    Range(r.InteriorFinish, 1, 9, bare);
    Range(r.HeatingCooling, 1, 9, bare);
    Range(r.LandUseText, 1, 9, bare);
    Range(r.SiteComment, 0, 4, quoted);
    Range(r.NeighborhoodComment, 0, 4, bare);
    Range(r.CompText, 0, 4, bare);
    Range(r.MarketComment, 0, 4, bare);
    Range(r.ConditionText, 0, 4, bare);
    Range(r.ReconciliationText, 0, 4, bare);
    Range(r.SubjectMarketColumn, 1, 26, bare);
    Range(r.SiteText, 1, 26, bare);
    // The arrays are indexed row first, but the walk finishes the 26 rows of one comparable before
    // starting the next.
    for (int comp = 1; comp <= 3; ++comp)
        for (int row = 1; row <= 26; ++row)
            bare(r.CompMarketText[static_cast<std::size_t>(row)][static_cast<std::size_t>(comp)]);
    quoted(r.AppraisalDate);
    quoted(r.EstimatedValueText);
    for (std::string* s :
         {&r.FhaVaConforms, &r.SpareText, &r.CarStorageCondition, &r.FinishedRooms,
          &r.FinishedBedrooms, &r.FinishedBaths, &r.FinishedArea, &r.WarrantyAnswer,
          &r.WarrantyProgram, &r.WarrantyExpires, &r.FhaVaExplanation1, &r.FhaVaExplanation2})
        bare(*s);
}

void ForEachFileNumber(Report& r, const std::function<void(float&)>& f) {
    Range(r.CodeScratch, 1, 18, f);
    Range(r.CostFigure, 1, 18, f);
    Range(r.PropertyRating, 1, 14, f);
    Range(r.NeighborhoodRating, 1, 14, f);
    Range(r.SpareNumberA, 1, 14, f);
    Range(r.CarStorageCode, 1, 14, f);
    Range(r.KitchenCode, 1, 9, f);
    Range(r.AtticCode, 1, 9, f);
    Range(r.DwellingRate, 0, 4, f);
    Range(r.DwellingArea, 0, 4, f);
    Range(r.CompPrice, 0, 4, f);
    Range(r.CompFigure, 0, 4, f);
    Range(r.CompAdjustedValue, 0, 4, f);
    Range(r.CompNetAdjustment, 0, 4, f);
    Range(r.NeighborhoodCode, 1, 10, f);
    Range(r.SiteImprovementCode, 1, 10, f);
    Range(r.SpareNumberB, 1, 10, f);
    for (int comp = 1; comp <= 3; ++comp)
        for (int row = 1; row <= 26; ++row)
            f(r.CompAdjustment[static_cast<std::size_t>(row)][static_cast<std::size_t>(comp)]);
    // Single members have no array to walk, so their addresses are listed; a list of plain values
    // would hand the callback copies.
    for (float* v :
         {&r.IndicatedMarketValue, &r.PropertyRightsCode, &r.EconomicRent, &r.GrossRentMultiplier,
          &r.IncomeValue, &r.RequirementCode, &r.CarCount, &r.InstructionsChoice})
        f(*v);
}

void FillEverything(Report& r, std::mt19937& rng) {
    // Gives "any 0" to "any 99999", with no comma or double quote.
    auto text = [&](std::string& s) { s = "any " + std::to_string(rng() % 100000); };
    // Whole numbers from -50000 to 49999.
    auto number = [&](float& v) { v = static_cast<float>(rng() % 100000) - 50000.0f; };
    // Arrays listed together must have the same type, because `auto*` deduces one pointer type for
    // the list.
    for (auto* a : {&r.SubjectText, &r.NeighborhoodText}) All(*a, text);
    for (auto* a : {&r.CodeScratch, &r.CostFigure}) All(*a, number);
    All(r.CostComment, text);
    All(r.GeneralComment, text);
    All(r.SpareTextA, text);
    for (auto* a : {&r.PropertyRating, &r.NeighborhoodRating, &r.SpareNumberA, &r.CarStorageCode})
        All(*a, number);
    for (int c = 1; c <= 5; ++c) All(r.ImprovementColumn(c), text);
    for (auto& level : r.RoomGrid) All(level, text);
    for (auto* a : {&r.InteriorFinish, &r.HeatingCooling, &r.LandUseText, &r.SiteComment,
                    &r.NeighborhoodComment})
        All(*a, text);
    All(r.KitchenCode, number);
    All(r.AtticCode, number);
    for (auto* a : {&r.CompText, &r.MarketComment, &r.ConditionText, &r.ReconciliationText})
        All(*a, text);
    for (auto* a :
         {&r.DwellingRate, &r.DwellingArea, &r.CompPrice, &r.CompFigure, &r.CompAdjustedValue})
        All(*a, number);
    All(r.CompNetAdjustment, number);
    All(r.NeighborhoodCode, number);
    All(r.SiteImprovementCode, number);
    All(r.SpareNumberB, number);
    All(r.SubjectMarketColumn, text);
    All(r.SiteText, text);
    for (auto& row : r.CompMarketText) All(row, text);
    for (auto& row : r.CompAdjustment) All(row, number);
    // Needed for the single members, such as AppraisalDate and PropertyRightsCode, that no loop
    // above reaches. Array elements on the walks simply get a second random value.
    ForEachFileText(r, [&](std::string& s, bool) { text(s); });
    ForEachFileNumber(r, number);
}

Report FullReport() {
    Report r;
    int n = 0;
    ForEachFileNumber(r, [&](float& v) {
        ++n;
        // The remainder picks the kind of number: 1 gives -1, 2 gives 2.25, 3 gives 3000, 4 gives
        // 493828 and 5 gives 5. From n = 84 the last branch passes seven digits (10370388).
        switch (n % 5) {
            case 0:
                v = static_cast<float>(n);
                break;
            case 1:
                v = -static_cast<float>(n);
                break;
            case 2:
                v = static_cast<float>(n) + 0.25f;
                break;
            case 3:
                v = static_cast<float>(n) * 1000.0f;
                break;
            default:
                v = static_cast<float>(n) * 123457.0f;
                break;
        }
    });
    int t = 0;
    ForEachFileText(r, [&](std::string& s, bool quoted) {
        ++t;
        // The comma goes only into quoted texts, since it would break a bare one; the first 18 are
        // "Text 1" to "Text 18", then comes "Quoted, 19".
        s = (quoted ? "Quoted, " : "Text ") + std::to_string(t);
    });
    // Set after the walk, which would otherwise overwrite them. The leading blank in the value is
    // allowed because that text is quoted.
    r.AppraisalDate = "12/21/26";
    r.EstimatedValueText = " 245000";
    return r;
}

std::string SafeText(std::mt19937& rng, bool quoted) {
    static const std::string bare =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .;:|-/#&'()*+<=>?@[]^_`{}~"
        "\x80\x82\x9c\xa0\xb3\xc4\xcd\xdb\xe1\xfe";
    const std::string alphabet = quoted ? bare + "," : bare;
    // At least a quarter of the texts are empty; the longest has 59 characters.
    const std::size_t length = rng() % 4 == 0 ? 0 : rng() % 60;
    std::string s;
    for (std::size_t i = 0; i < length; ++i) s += alphabet[rng() % alphabet.size()];
    // Stripping can shorten a bare text, even to nothing.
    if (!quoted)
        while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
}

std::string HostileText(std::mt19937& rng) {
    // Comma, double quote and blank each stand twice, so they are drawn twice as often as the
    // others.
    static const std::string alphabet = "ab ,\",\"\r\n\x1a:;' \t\x01\xff";
    const std::size_t length = rng() % 24;
    std::string s;
    for (std::size_t i = 0; i < length; ++i) s += alphabet[rng() % alphabet.size()];
    return s;
}

float SafeNumber(std::mt19937& rng) {
    switch (rng() % 4) {
        case 0:
            return 0.0f;
        case 1:
            // The cast to int comes before the subtraction, which in unsigned arithmetic would
            // wrap instead of going negative. The range of ±9999999 lies below 2^24, so a float
            // holds each value exactly.
            return static_cast<float>(static_cast<int>(rng() % 19999999) - 9999999);
        // k spans ±999999, so -12345 becomes "-123.45" before it is read back.
        case 2: {
            // Six digits with two decimals, made the way the reader makes numbers.
            const int k = static_cast<int>(rng() % 1999999) - 999999;
            char digits[32];
            std::snprintf(digits, sizeof digits, "%.2f", k / 100.0);
            return static_cast<float>(NumericValue(digits));
        }
        default:
            return static_cast<float>(rng() % 6);
    }
}

}  // namespace vedo::test
