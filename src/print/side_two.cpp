#include "print/side_two.h"

#include <cmath>
#include <string>

#include "core/number_text.h"

namespace vedo {

namespace {

using namespace fields;
using namespace side;

constexpr std::string_view kRate = "###.##";
constexpr std::string_view kPercent = " ###%";
constexpr std::size_t kGridText = 11;
// The comparables' cells start at 25, 44 and 63; an adjustment, the net adjustment and the
// adjusted value stand in line with each other, six columns at the right of the 17-column cell.
constexpr int kComparableColumn[] = {0, 25, 44, 63};
constexpr int kAmountColumn[] = {0, 36, 55, 74};

std::string Blanks(std::string_view mask) {
    return std::string(mask.size(), ' ');
}

// Comparable j of the family an item names.
FieldRef Nth(FieldRef family, int j) {
    return Of(*family.entry, j);
}

// An amount when it is not 0; the head still goes to the item's column when it is.
void AmountIfAny(FormLine& l, const Sheet& s, const Item& item) {
    const float v = Number(s.report, item.field);
    l.Number(item.column, v != 0 ? FormatUsing(kAmountMask, v) : std::string(), Printed(item));
}

// The subject's cell of a grid row: its first ten characters, never listed as cut.
void SubjectCell(FormLine& l, const Sheet& s, const Item& item) {
    l.Mark(item.column, Text(s.report, item.field).substr(0, 10));
}

// A comparable's text in each of the three cells.
void ComparableTexts(FormLine& l, const Sheet& s, const Item& item) {
    for (int j = 1; j <= 3; ++j) {
        const FieldRef f = Nth(item.field, j);
        l.Text(kComparableColumn[j], Text(s.report, f), Printed(f, item));
    }
}

// The comparables' cells of a grid row: the text in 11 columns with the adjustment in the next 6
// (blank when there is none). The cells are as wide as screen T's, so their texts are cut as the
// screen cuts them. An empty cell becomes "Equal" in the report as it is printed.
void ComparableCells(FormLine& l, const Sheet& s, const Item& item) {
    for (int j = 1; j <= 3; ++j) {
        const FieldRef text = Nth(item.field, j);
        if (s.marked && Text(*s.marked, text).empty()) Text(*s.marked, text) = "Equal";
        l.Mark(kComparableColumn[j], FitText(Text(s.report, text), kGridText));
        const FieldRef adjustment = Nth(item.other, j);
        const float v = Number(s.report, adjustment);
        l.Number(kAmountColumn[j], v == 0 ? Blanks(kAmountMask) : FormatUsing(kAmountMask, v),
                 Printed(adjustment, item));
    }
}

// Price per square foot of living area; the area is the number its "Area" text begins with.
// An area that is empty, not a number or 0 leaves the cell blank.
void PricePerSquareFoot(FormLine& l, const Sheet& s, const Item& item) {
    const double area = NumericValue(Text(s.report, item.other));
    const double rate = static_cast<double>(Number(s.report, item.field)) / area;
    l.Number(item.column,
             area == 0.0 || !std::isfinite(rate) ? Blanks(kRate) : FormatUsing(kRate, rate),
             Printed(item));
}

// The net adjustment: its plus or minus box, then the amount under the adjustments.
void NetAdjustment(FormLine& l, const Sheet& s, const Item& item) {
    const float net = Number(s.report, item.field);
    l.Mark(item.column + (net < 0 ? 6 : 1), "X");
    l.Number(item.column + 12, FormatUsing(kAmountMask, net), Printed(item));
}

// The net adjustment as a percentage of the price; a comparable without a price has none.
void NetPercent(FormLine& l, const Sheet& s, const Item& item) {
    const float price = Number(s.report, item.other);
    const float percent = Number(s.report, item.field) / price * 100.0f;
    l.Number(
        item.column,
        price == 0 || !std::isfinite(percent) ? Blanks(kPercent) : FormatUsing(kPercent, percent),
        Printed(item));
}

// A box for each answer of a mark: the item's column for 1, `arg` for 2.
void WarrantyBox(FormLine& l, const Sheet& s, const Item& item) {
    const int mark = WarrantyMark(s.report);
    if (mark) l.Mark(mark == 1 ? item.column : item.arg, "X");
}
void ConformsBox(FormLine& l, const Sheet& s, const Item& item) {
    const int mark = ConformsMark(s.report);
    if (mark) l.Mark(mark == 1 ? item.column : item.arg, "X");
}

// Only the three answers themselves: a fraction from a report file names none of them.
void RequirementBox(FormLine& l, const Sheet& s, const Item&) {
    const float requirement = Number(s.report, Of(kRequirement));
    if (requirement == 1.0f)
        l.Mark(14, "X");
    else if (requirement == 2.0f)
        l.Mark(21, "X");
    else if (requirement == 3.0f)
        l.Mark(58, "X");
}

void AppraiserName(FormLine& l, const Sheet& s, const Item& item) {
    l.Text(item.column, s.program.AppraiserName, {{}, "Settings", "Appraiser's name"});
}

bool HasSecondArea(const Report& r) {
    return Number(r, Of(kCostDwelling2)) != 0;
}
bool HasGarage(const Report& r) {
    return Number(r, Of(kCostGarage)) != 0;
}
bool HasDepreciation(const Report& r) {
    return Number(r, Of(kCostTotalDepreciation)) != 0;
}
bool NoDepreciation(const Report& r) {
    return !HasDepreciation(r);
}
bool HasIncomeValue(const Report& r) {
    return Number(r, Of(kIncomeValue)) != 0;
}
bool NoIncomeValue(const Report& r) {
    return !HasIncomeValue(r);
}
// Every choice but 1 counts as the attached form: screen Y stores any number, so a choice such
// as 1.4 is not 1.
bool OnInstructions(const Report& r) {
    return Number(r, Of(kInstructions)) == 1.0f;
}
bool FormAttached(const Report& r) {
    return !OnInstructions(r);
}

constexpr Item Comment(int n) {
    return Field(3, Of(kCostComments, n)).On('R');
}
constexpr Item AmountAt73IfAny(const FieldEntry& e) {
    return Computed(73, e, AmountIfAny);
}
constexpr Item Subject(const FieldEntry& e) {
    return Computed(14, e, SubjectCell);
}
constexpr Item Comparables(const FieldEntry& family) {
    return Computed(25, Of(family, 1), ComparableTexts);
}
constexpr Item Cells(const FieldEntry& text, const FieldEntry& adjustment) {
    return Computed(25, Of(text, 1), ComparableCells).With(Of(adjustment, 1));
}
constexpr Item Rate(int column, FieldRef price, FieldRef area) {
    return Computed(column, price, PricePerSquareFoot).With(area);
}
constexpr Item Net(int j, int column) {
    return Computed(column, Of(kCompNetAdjustment, j), NetAdjustment);
}
constexpr Item Percent(int j, int column) {
    return Computed(column, Of(kCompNetAdjustment, j), NetPercent).With(Of(kCompPrice, j));
}

// clang-format off
constexpr Row kSideTwo[] = {
    // Cost approach: the comments (R) at the left, the figures (S) at the right.
    {'S', {Plain(51, kDwellingArea1), Plain(64, kDwellingRate1), AmountAt73IfAny(kCostDwelling1)}},
    {'S', {Comment(1), Plain(51, kDwellingArea2).When(HasSecondArea),
           Plain(64, kDwellingRate2).When(HasSecondArea),
           Amount(73, kCostDwelling2).When(HasSecondArea)}},
    {'S', {Comment(2), Field(49, kCostExtras1Description), AmountAt73IfAny(kCostExtras1)}},
    {'S', {Comment(3), Field(49, kCostExtras2Description), AmountAt73IfAny(kCostExtras2)}},
    {'S', {Comment(4), Field(60, kCostEnergyItemsDescription), AmountAt73IfAny(kCostEnergyItems)}},
    {'S', {Comment(5), Field(56, kCostPatioDescription), AmountAt73IfAny(kCostPatio)}},
    {'S', {Comment(6), Plain(53, kCostGarageArea).When(HasGarage),
           Plain(64, kCostGarageRate).When(HasGarage), Amount(73, kCostGarage).When(HasGarage)}},
    {'S', {Comment(7), Amount(73, kCostTotalNew)}},
    {'S', {Comment(8)}},
    {'S', {Comment(9)}},
    {'S', {Comment(10), Mark(73, "None").When(NoDepreciation),
           Plain(51, kCostPhysicalDepreciation).When(HasDepreciation),
           Plain(58, kCostFunctionalDepreciation).When(HasDepreciation),
           Plain(65, kCostExternalDepreciation).When(HasDepreciation),
           Amount(73, kCostTotalDepreciation).When(HasDepreciation)}},
    {'S', {Comment(11), Amount(73, kCostDepreciatedImprovements)}},
    {'S', {Comment(12), Amount(73, kCostSiteImprovements)}},
    {'S', {Comment(13), Amount(73, kCostSiteValue)}},
    {'S', {Comment(14)}},
    {'S', {Amount(73, kCostIndicatedValue)}},

    // Construction warranty (S) and FHA/VA conformity (R).
    {'S', {Computed(59, kWarrantyAnswer, WarrantyBox).For(65)}},
    {'S', {Computed(35, kFhaVaConforms, ConformsBox).For(41), Field(59, kWarrantyProgram)}},
    {'R', {Field(10, kFhaVaExplanation1), Field(59, kWarrantyExpires).On('S')}},
    {'R', {Field(10, kFhaVaExplanation2)}},
    {}, {}, {}, {},

    // Sales comparison: addresses, cities, proximity, prices, price per square foot, sources.
    {'T', {Subject(kSalesSubjectAddress), Comparables(kSalesComparableAddress)}},
    {'T', {Subject(kSalesSubjectCity), Comparables(kSalesComparableCity)}},
    {'T', {Comparables(kCompProximity)}},
    {'T', {Amount(14, kSubjectPrice), Amount(35, Of(kCompPrice, 1)), Amount(54, Of(kCompPrice, 2)),
           Amount(73, Of(kCompPrice, 3))}},
    {'T', {Rate(14, Of(kSubjectPrice), Of(kSalesSubjectLivingArea)),
           Rate(25, Of(kCompPrice, 1), Of(kSalesComparableLivingArea, 1)),
           Rate(44, Of(kCompPrice, 2), Of(kSalesComparableLivingArea, 2)),
           Rate(63, Of(kCompPrice, 3), Of(kSalesComparableLivingArea, 3))}},
    {'T', {Field(14, kSalesSubjectSource), Comparables(kSalesComparableSource)}},
    {},
    // The grid of adjustments.
    {'T', {Subject(kSalesSubjectSalesConcessions1),
           Cells(kSalesComparableSalesConcessions1, kSalesComparableSalesConcessions1Adjustment)}},
    {'T', {Subject(kSalesSubjectSalesConcessions2),
           Cells(kSalesComparableSalesConcessions2, kSalesComparableSalesConcessions2Adjustment)}},
    {'T', {Subject(kSalesSubjectDateOfSale),
           Cells(kSalesComparableDateOfSale, kSalesComparableDateOfSaleAdjustment)}},
    {'T', {Subject(kSalesSubjectLocation),
           Cells(kSalesComparableLocation, kSalesComparableLocationAdjustment)}},
    {'T', {Subject(kSalesSubjectSiteView),
           Cells(kSalesComparableSiteView, kSalesComparableSiteViewAdjustment)}},
    {'T', {Subject(kSalesSubjectDesign),
           Cells(kSalesComparableDesign, kSalesComparableDesignAdjustment)}},
    {'T', {Subject(kSalesSubjectQuality),
           Cells(kSalesComparableQuality, kSalesComparableQualityAdjustment)}},
    {'T', {Subject(kSalesSubjectAge), Cells(kSalesComparableAge, kSalesComparableAgeAdjustment)}},
    {'T', {Subject(kSalesSubjectCondition),
           Cells(kSalesComparableCondition, kSalesComparableConditionAdjustment)}},
    {},
    {'T', {Subject(kSalesSubjectRooms),
           Cells(kSalesComparableRooms, kSalesComparableRoomsAdjustment)}},
    {'T', {Subject(kSalesSubjectLivingArea),
           Cells(kSalesComparableLivingArea, kSalesComparableLivingAreaAdjustment)}},
    {'T', {Subject(kSalesSubjectBasement),
           Cells(kSalesComparableBasement, kSalesComparableBasementAdjustment)}},
    {'T', {Subject(kSalesSubjectFinishedRooms),
           Cells(kSalesComparableFinishedRooms, kSalesComparableFinishedRoomsAdjustment)}},
    {'T', {Subject(kSalesSubjectFunctionalUtility),
           Cells(kSalesComparableFunctionalUtility, kSalesComparableFunctionalUtilityAdjustment)}},
    {'T', {Subject(kSalesSubjectHeatingCooling),
           Cells(kSalesComparableHeatingCooling, kSalesComparableHeatingCoolingAdjustment)}},
    {'T', {Subject(kSalesSubjectGarage),
           Cells(kSalesComparableGarage, kSalesComparableGarageAdjustment)}},
    {'T', {Subject(kSalesSubjectPorch),
           Cells(kSalesComparablePorch, kSalesComparablePorchAdjustment)}},
    {'T', {Subject(kSalesSubjectPatios),
           Cells(kSalesComparablePatios, kSalesComparablePatiosAdjustment)}},
    {'T', {Subject(kSalesSubjectEnergy),
           Cells(kSalesComparableEnergy, kSalesComparableEnergyAdjustment)}},
    {'T', {Subject(kSalesSubjectItems),
           Cells(kSalesComparableItems, kSalesComparableItemsAdjustment)}},
    {'T', {Subject(kSalesSubjectFireplaces),
           Cells(kSalesComparableFireplaces, kSalesComparableFireplacesAdjustment)}},
    {'T', {Subject(kSalesSubjectOther1),
           Cells(kSalesComparableOther1, kSalesComparableOther1Adjustment)}},
    {'T', {Subject(kSalesSubjectOther2),
           Cells(kSalesComparableOther2, kSalesComparableOther2Adjustment)}},
    // Net adjustments (plus or minus box, then the amount), then as a percentage of the price
    // beside the adjusted values.
    {'T', {Net(1, 24), Net(2, 43), Net(3, 62)}},
    {},
    {'T', {Percent(1, 24), Amount(36, Of(kCompAdjustedValue, 1)),
           Percent(2, 43), Amount(55, Of(kCompAdjustedValue, 2)),
           Percent(3, 62), Amount(74, Of(kCompAdjustedValue, 3))}},

    // Market comments, the approaches' values, requirements, conditions, reconciliation.
    {'U', {Field(18, kMarketComment1)}},
    {'U', {Field(3, kMarketComment2)}},
    {'U', {Field(3, kMarketComment3)}},
    {'T', {Amount(73, kSalesIndicatedValue)}},
    {'V', {Mark(74, "N/A").When(NoIncomeValue), Plain(41, kIncomeRent).When(HasIncomeValue),
           Plain(65, kIncomeMultiplier).When(HasIncomeValue),
           Amount(73, kIncomeValue).When(HasIncomeValue)}},
    {'Y', {Computed(14, kRequirement, RequirementBox)}},
    {'X', {Field(22, kCondition1)}},
    {'X', {Field(3, kCondition2)}},
    {'X', {Field(13, kReconciliation1)}},
    {'X', {Field(3, kReconciliation2)}},
    {'X', {Field(3, kReconciliation3)}},
    {},

    // Instructions, date, value, appraiser.
    {'Y', {Mark(3, "X").When(OnInstructions)}},
    {'Y', {Mark(3, "X").When(FormAttached), Mark(72, "X").When(FormAttached)}},
    {'Y', {Field(47, kAppraisalDate), Field(72, kEstimatedValue)}},
    {}, {}, {}, {},
    {'Y', {Computed(13, FieldRef{}, AppraiserName)}},
    {}, {}, {}, {}, {},
};
// clang-format on

static_assert(std::size(kSideTwo) == 83, "side two has 83 printer lines");

}  // namespace

int WarrantyMark(const Report& r) {
    const std::string& answer = Text(r, side::Of(fields::kWarrantyAnswer));
    if (answer == "Y" || answer == "y") return 1;
    if (answer == "N" || answer == "n") return 2;
    return 0;
}

int ConformsMark(const Report& r) {
    const std::string& answer = Text(r, side::Of(fields::kFhaVaConforms));
    if (answer == "1") return 1;
    if (answer == "2") return 2;
    return 0;
}

void LaySideTwo(Report& report, const Program& p, SideOutput& out) {
    out.BeginSide(2);
    LayRows(kSideTwo, 2, Sheet{report, p, &report}, out);
}

}  // namespace vedo
