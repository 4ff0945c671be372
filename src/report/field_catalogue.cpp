/*
 * Joins two views of a report: the catalogue of named fields and the members of Report that hold
 * their values. VEDO_REPORT_MEMBERS gives the shape of each member, the shapes give each element a
 * place in one flat table, and the catalogue fills that table with entries and family numbers. The
 * compiler does that work and stops when an element has no entry or two. At run time FieldAt goes
 * from an element to its field through the table, FieldNamed from a full name through a map, and
 * TextOf and NumberOf from an element to its value.
 */
#include "report/field_catalogue.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <unordered_map>

#include "report/fields.h"

namespace vedo {

namespace {

using namespace fields;

// The order of the JSON form and of `vedo check`: the sections as the report's data model
// holds them.
constexpr const FieldEntry* kCatalogue[] = {&kSubjectUnused0,
                                            &kSubjectOwner,
                                            &kSubjectCensusTract,
                                            &kSubjectMapReference,
                                            &kSubjectZip,
                                            &kSubjectAddress,
                                            &kSubjectCity,
                                            &kSubjectCounty,
                                            &kSubjectState,
                                            &kSubjectLegalDescription,
                                            &kSubjectSalePrice,
                                            &kSubjectSaleDate,
                                            &kSubjectLender,
                                            &kSubjectLenderAddress,
                                            &kSubjectTaxes,
                                            &kSubjectTaxYear,
                                            &kSubjectHoaPerMonth,
                                            &kSubjectPrintedOnly,
                                            &kSubjectUnused18,
                                            &kPropertyRights,
                                            &kNeighborhoodTextUnused,
                                            &kNeighborhoodLandUseChangeText,
                                            &kNeighborhoodPriceLow,
                                            &kNeighborhoodAgeLow,
                                            &kNeighborhoodPriceHigh,
                                            &kNeighborhoodAgeHigh,
                                            &kNeighborhoodPricePredominant,
                                            &kNeighborhoodAgePredominant,
                                            &kNeighborhoodPrintedOnly,
                                            &kNeighborhoodTextUnused17,
                                            &kCodeScratch,
                                            &kCostFigureUnused0,
                                            &kCostDwelling1,
                                            &kCostDwelling2,
                                            &kCostExtras1,
                                            &kCostExtras2,
                                            &kCostEnergyItems,
                                            &kCostPatio,
                                            &kCostGarage,
                                            &kCostSiteImprovements,
                                            &kCostTotalNew,
                                            &kCostTotalDepreciation,
                                            &kCostDepreciatedImprovements,
                                            &kCostSiteValue,
                                            &kCostIndicatedValue,
                                            &kCostPhysicalDepreciation,
                                            &kCostFunctionalDepreciation,
                                            &kCostExternalDepreciation,
                                            &kCostGarageRate,
                                            &kCostGarageArea,
                                            &kCostCommentUnused0,
                                            &kCostComments,
                                            &kCostExtras1Description,
                                            &kCostExtras2Description,
                                            &kCostEnergyItemsDescription,
                                            &kCostPatioDescription,
                                            &kCostCommentSpare,
                                            &kGeneralCommentUnused0,
                                            &kCommentsFeatures1,
                                            &kCommentsFeatures2,
                                            &kCommentsFeatures3,
                                            &kCommentsDepreciation1,
                                            &kCommentsDepreciation2,
                                            &kCommentsDepreciation3,
                                            &kCommentsDepreciation4,
                                            &kCommentsMarket1,
                                            &kCommentsMarket2,
                                            &kCommentsMarket3,
                                            &kCommentsMarket4,
                                            &kGeneralCommentKept,
                                            &kGeneralCommentUnused,
                                            &kSpareTextA,
                                            &kPropertyRatingUnused0,
                                            &kRatingQuality,
                                            &kRatingCondition,
                                            &kRatingRoomSizes,
                                            &kRatingClosets,
                                            &kRatingInsulation,
                                            &kRatingPlumbing,
                                            &kRatingElectrical,
                                            &kRatingKitchen,
                                            &kRatingCompatibility,
                                            &kRatingAppeal,
                                            &kRatingEconomicLife,
                                            &kRatingPhysicalLife,
                                            &kPropertyRatingUnused,
                                            &kNeighborhoodRatingUnused0,
                                            &kNeighborhoodRatings,
                                            &kNeighborhoodRatingUnused,
                                            &kSpareNumberA,
                                            &kCarStorageUnused0,
                                            &kCarGarage,
                                            &kCarCarport,
                                            &kCarNone,
                                            &kCarAttached,
                                            &kCarDetached,
                                            &kCarBuiltIn,
                                            &kCarAdequate,
                                            &kCarInadequate,
                                            &kCarElectricDoor,
                                            &kCarHouseEntry,
                                            &kCarOutsideEntry,
                                            &kCarBasementEntry,
                                            &kCarStorageUnused,
                                            &kImprovementUnused0,
                                            &kImprovementColumn1,
                                            &kImprovementColumn1Unused,
                                            &kImprovementUnused2,
                                            &kImprovementColumn2,
                                            &kImprovementColumn2Unused,
                                            &kImprovementUnused3,
                                            &kImprovementColumn3,
                                            &kImprovementColumn3Unused,
                                            &kImprovementUnused4,
                                            &kImprovementColumn4,
                                            &kImprovementColumn4Unused,
                                            &kImprovementUnused5,
                                            &kImprovementColumn5,
                                            &kImprovementColumn5Unused,
                                            &kRoomUnused,
                                            &kRoomFoyer,
                                            &kRoomLiving,
                                            &kRoomDining,
                                            &kRoomKitchen,
                                            &kRoomDen,
                                            &kRoomFamily,
                                            &kRoomRecreation,
                                            &kRoomBedrooms,
                                            &kRoomBaths,
                                            &kRoomLaundry,
                                            &kRoomOther,
                                            &kRoomArea,
                                            &kFinishedRooms,
                                            &kFinishedBedrooms,
                                            &kFinishedBaths,
                                            &kFinishedArea,
                                            &kInteriorUnused0,
                                            &kInteriorFloors,
                                            &kInteriorWalls,
                                            &kInteriorTrim,
                                            &kInteriorBathFloor,
                                            &kInteriorBathWainscot,
                                            &kInteriorDoors,
                                            &kInteriorOther1,
                                            &kInteriorOther2,
                                            &kInteriorFireplace,
                                            &kInteriorUnused10,
                                            &kHeatingUnused0,
                                            &kHeatingType,
                                            &kHeatingFuel,
                                            &kHeatingCondition,
                                            &kHeatingAdequacy,
                                            &kHeatingPrintedOnly,
                                            &kCoolingCentral,
                                            &kCoolingOther,
                                            &kCoolingCondition,
                                            &kCoolingAdequacy,
                                            &kHeatingUnused10,
                                            &kLandUseUnused0,
                                            &kLandUseSingleFamily,
                                            &kLandUseTwoToFour,
                                            &kLandUseMultiFamily,
                                            &kLandUseCommercial,
                                            &kLandUseIndustrial,
                                            &kLandUseVacant,
                                            &kLandUseUnused,
                                            &kKitchenUnused0,
                                            &kKitchenRefrigerator,
                                            &kKitchenRange,
                                            &kKitchenDisposal,
                                            &kKitchenDishwasher,
                                            &kKitchenFanHood,
                                            &kKitchenCompactor,
                                            &kKitchenWasherDryer,
                                            &kKitchenMicrowave,
                                            &kKitchenIntercom,
                                            &kKitchenUnused10,
                                            &kAtticUnused0,
                                            &kAtticNone,
                                            &kAtticStairs,
                                            &kAtticDropStair,
                                            &kAtticScuttle,
                                            &kAtticFloor,
                                            &kAtticHeated,
                                            &kAtticFinished,
                                            &kAtticUnused,
                                            &kSiteCommentUnused0,
                                            &kSiteComment1,
                                            &kSiteComment2,
                                            &kSiteComment3,
                                            &kSiteCommentUnused,
                                            &kNeighborhoodCommentUnused0,
                                            &kNeighborhoodComment1,
                                            &kNeighborhoodComment2,
                                            &kNeighborhoodComment3,
                                            &kNeighborhoodComment4,
                                            &kNeighborhoodCommentUnused,
                                            &kCompTextUnused0,
                                            &kCompProximity,
                                            &kCompTextUnused4,
                                            &kMarketCommentUnused0,
                                            &kMarketComment1,
                                            &kMarketComment2,
                                            &kMarketComment3,
                                            &kMarketCommentUnused4,
                                            &kConditionUnused0,
                                            &kCondition1,
                                            &kCondition2,
                                            &kConditionUnused,
                                            &kReconciliationUnused0,
                                            &kReconciliation1,
                                            &kReconciliation2,
                                            &kReconciliation3,
                                            &kReconciliationUnused4,
                                            &kDwellingRateUnused0,
                                            &kDwellingRate1,
                                            &kDwellingRate2,
                                            &kDwellingRateUnused,
                                            &kDwellingAreaUnused0,
                                            &kDwellingArea1,
                                            &kDwellingArea2,
                                            &kDwellingAreaUnused,
                                            &kSubjectPrice,
                                            &kCompPrice,
                                            &kCompPriceUnused4,
                                            &kSubjectLivingArea,
                                            &kCompLivingArea,
                                            &kCompFigureUnused4,
                                            &kCompAdjustedUnused0,
                                            &kCompAdjustedValue,
                                            &kCompAdjustedUnused4,
                                            &kCompNetUnused0,
                                            &kCompNetAdjustment,
                                            &kCompNetUnused,
                                            &kNeighborhoodCodeUnused0,
                                            &kNeighborhoodLocation,
                                            &kNeighborhoodBuiltUp,
                                            &kNeighborhoodGrowth,
                                            &kNeighborhoodValues,
                                            &kNeighborhoodDemand,
                                            &kNeighborhoodMarketingTime,
                                            &kNeighborhoodLandUseChange,
                                            &kNeighborhoodOccupancy,
                                            &kNeighborhoodCodeUnused,
                                            &kSiteImprovementCodeUnused0,
                                            &kSiteStreetCode,
                                            &kSiteCurbCode,
                                            &kSiteSidewalkCode,
                                            &kSiteStreetLightsCode,
                                            &kSiteAlleyCode,
                                            &kSiteImprovementCodeUnused,
                                            &kSpareNumberB,
                                            &kSubjectMarketUnused0,
                                            &kSalesSubjectAddress,
                                            &kSalesComparableAddress,
                                            &kSalesNoAdjustmentAddress,
                                            &kSalesSubjectCity,
                                            &kSalesComparableCity,
                                            &kSalesNoAdjustmentCity,
                                            &kSalesSubjectSource,
                                            &kSalesComparableSource,
                                            &kSalesNoAdjustmentSource,
                                            &kSalesSubjectSalesConcessions1,
                                            &kSalesComparableSalesConcessions1,
                                            &kSalesComparableSalesConcessions1Adjustment,
                                            &kSalesSubjectSalesConcessions2,
                                            &kSalesComparableSalesConcessions2,
                                            &kSalesComparableSalesConcessions2Adjustment,
                                            &kSalesSubjectDateOfSale,
                                            &kSalesComparableDateOfSale,
                                            &kSalesComparableDateOfSaleAdjustment,
                                            &kSalesSubjectLocation,
                                            &kSalesComparableLocation,
                                            &kSalesComparableLocationAdjustment,
                                            &kSalesSubjectSiteView,
                                            &kSalesComparableSiteView,
                                            &kSalesComparableSiteViewAdjustment,
                                            &kSalesSubjectDesign,
                                            &kSalesComparableDesign,
                                            &kSalesComparableDesignAdjustment,
                                            &kSalesSubjectQuality,
                                            &kSalesComparableQuality,
                                            &kSalesComparableQualityAdjustment,
                                            &kSalesSubjectAge,
                                            &kSalesComparableAge,
                                            &kSalesComparableAgeAdjustment,
                                            &kSalesSubjectCondition,
                                            &kSalesComparableCondition,
                                            &kSalesComparableConditionAdjustment,
                                            &kSalesSubjectRooms,
                                            &kSalesComparableRooms,
                                            &kSalesComparableRoomsAdjustment,
                                            &kSalesSubjectLivingArea,
                                            &kSalesComparableLivingArea,
                                            &kSalesComparableLivingAreaAdjustment,
                                            &kSalesSubjectBasement,
                                            &kSalesComparableBasement,
                                            &kSalesComparableBasementAdjustment,
                                            &kSalesSubjectFinishedRooms,
                                            &kSalesComparableFinishedRooms,
                                            &kSalesComparableFinishedRoomsAdjustment,
                                            &kSalesSubjectFunctionalUtility,
                                            &kSalesComparableFunctionalUtility,
                                            &kSalesComparableFunctionalUtilityAdjustment,
                                            &kSalesSubjectHeatingCooling,
                                            &kSalesComparableHeatingCooling,
                                            &kSalesComparableHeatingCoolingAdjustment,
                                            &kSalesSubjectGarage,
                                            &kSalesComparableGarage,
                                            &kSalesComparableGarageAdjustment,
                                            &kSalesSubjectPorch,
                                            &kSalesComparablePorch,
                                            &kSalesComparablePorchAdjustment,
                                            &kSalesSubjectPatios,
                                            &kSalesComparablePatios,
                                            &kSalesComparablePatiosAdjustment,
                                            &kSalesSubjectEnergy,
                                            &kSalesComparableEnergy,
                                            &kSalesComparableEnergyAdjustment,
                                            &kSalesSubjectItems,
                                            &kSalesComparableItems,
                                            &kSalesComparableItemsAdjustment,
                                            &kSalesSubjectFireplaces,
                                            &kSalesComparableFireplaces,
                                            &kSalesComparableFireplacesAdjustment,
                                            &kSalesSubjectOther1,
                                            &kSalesComparableOther1,
                                            &kSalesComparableOther1Adjustment,
                                            &kSalesSubjectOther2,
                                            &kSalesComparableOther2,
                                            &kSalesComparableOther2Adjustment,
                                            &kCompMarketTextRow0,
                                            &kCompMarketTextColumn0,
                                            &kCompMarketTextColumn4,
                                            &kCompAdjustmentRow0,
                                            &kCompAdjustmentColumn0,
                                            &kCompAdjustmentColumn4,
                                            &kSiteTextUnused0,
                                            &kSiteDimensions,
                                            &kSiteArea,
                                            &kSiteCorner,
                                            &kSiteZoning,
                                            &kSiteCompliance,
                                            &kSiteHighestBestUse,
                                            &kSiteElectric,
                                            &kSiteGas,
                                            &kSiteWater,
                                            &kSiteSanitarySewer,
                                            &kSiteStormSewer,
                                            &kSiteStreet,
                                            &kSiteCurb,
                                            &kSiteSidewalk,
                                            &kSiteStreetLights,
                                            &kSiteAlley,
                                            &kSiteTopography,
                                            &kSiteSize,
                                            &kSiteShape,
                                            &kSiteDrainage,
                                            &kSiteView,
                                            &kSiteLandscaping,
                                            &kSiteDriveway,
                                            &kSiteEasements,
                                            &kSiteFloodHazard,
                                            &kSiteFemaZone,
                                            &kSalesIndicatedValue,
                                            &kEstimatedValue,
                                            &kIncomeRent,
                                            &kIncomeMultiplier,
                                            &kIncomeValue,
                                            &kRequirement,
                                            &kAppraisalDate,
                                            &kInstructions,
                                            &kCarCount,
                                            &kCarCondition,
                                            &kFhaVaConforms,
                                            &kFhaVaExplanation1,
                                            &kFhaVaExplanation2,
                                            &kWarrantyAnswer,
                                            &kWarrantyProgram,
                                            &kWarrantyExpires,
                                            &kSpareText};

// Tells a text element from a number by type alone, const or not. Whatever is not std::string
// answers false, and ShapeOfType then files it under numbers, so a member of some third element
// type would need a branch of its own there and in ElementOf.
template <class T>
constexpr bool kIsText = std::is_same_v<std::remove_const_t<T>, std::string>;

// The element of one member: a single value, an array or an array of rows.
template <class Element, class M>
Element* ElementOf(M& member, std::size_t index, std::size_t column) {
    using V = std::remove_const_t<M>;
    // The single values have to be tested first. float has no value_type, and std::string has one
    // (char) without being an array here, so the later tests would not compile for them. As the
    // tests are `if constexpr`, the branches not taken are not instantiated. `V` is the type
    // without const, because `M` comes out const when the report is.
    if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, float>) {
        // Find<std::string> is built for the number members as well, where a float's address
        // cannot be returned as a std::string pointer. The inner test leaves that return out of
        // the build and gives null, which is how a caller learns that it asked for the wrong kind.
        if constexpr (std::is_same_v<std::remove_const_t<Element>, V>)
            return index == 0 && column == 0 ? &member : nullptr;
        else
            return nullptr;
    } else if constexpr (std::is_same_v<typename V::value_type, std::string> ||
                         std::is_same_v<typename V::value_type, float>) {
        // A plain array counts as rows of one column, as in ShapeOfType, so `column` has to be 0.
        // In an array of 4 texts, index 3 with column 0 gives the last element, while index 4 or
        // column 1 gives null.
        if constexpr (std::is_same_v<std::remove_const_t<Element>, typename V::value_type>)
            return index < member.size() && column == 0 ? &member[index] : nullptr;
        else
            return nullptr;
    } else {
        // In an array of rows `index` picks the row and `column` the place in it. The row is
        // checked before member[index] is asked for its size; turned round, an index past the end
        // would read outside the array. With 3 rows of 4, [2][3] is the last element and [3][0]
        // gives null.
        if constexpr (std::is_same_v<std::remove_const_t<Element>,
                                     typename V::value_type::value_type>)
            return index < member.size() && column < member[index].size() ? &member[index][column]
                                                                          : nullptr;
        else
            return nullptr;
    }
}

// Turns a Member known at run time into the data member of that name, which the compiler has to
// know. Each case calls ElementOf for that member's own type. `R` is Report or const Report, and
// `Element` has to be const along with it, since the address of an element in a const report does
// not fit a pointer to a plain one.
template <class Element, class R>
Element* Find(R& r, Member m, std::size_t index, std::size_t column) {
    switch (m) {
// One case for each name in the list. The same word names the enumerator and the data member of
// Report, so a name known to only one of them does not compile, and a name listed twice fails as a
// repeated case.
#define VEDO_MEMBER_CASE(name) \
    case Member::name:         \
        return ElementOf<Element>(r.name, index, column);
        VEDO_REPORT_MEMBERS(VEDO_MEMBER_CASE)
#undef VEDO_MEMBER_CASE
    }
    // Reached when `m` holds a value that is none of the listed enumerators, as a cast from a
    // wrong number would give.
    return nullptr;
}

// Gives one member's size as rows and columns from its type alone, with no report at hand: a float
// is 1 by 1, an array of 5 texts 5 by 1, an array of 2 rows of 3 floats 2 by 3. The sizes come
// from std::tuple_size_v, so a container whose length is known only at run time cannot be a member
// here.
template <class M>
constexpr MemberShape ShapeOfType(std::string_view name) {
    using V = std::remove_const_t<M>;
    // The same order of tests as in ElementOf, and for the same reason. The two have to agree on
    // what a row and a column are: FieldAt goes by the shape, TextOf and NumberOf by the array
    // itself, and one index and column must mean the same element to both.
    if constexpr (std::is_same_v<V, std::string>)
        return {name, true, 1, 1};
    else if constexpr (std::is_same_v<V, float>)
        return {name, false, 1, 1};
    else if constexpr (std::is_same_v<typename V::value_type, std::string>)
        return {name, true, std::tuple_size_v<V>, 1};
    else if constexpr (std::is_same_v<typename V::value_type, float>)
        return {name, false, std::tuple_size_v<V>, 1};
    else
        return {name, kIsText<typename V::value_type::value_type>, std::tuple_size_v<V>,
                std::tuple_size_v<typename V::value_type>};
}

// The shapes in the order of VEDO_REPORT_MEMBERS. They are looked up by the number of the Member
// enumerator, so the enumerators have to count from 0 in this same order; otherwise a field would
// be given the shape and the places of another member. The name is the spelling in the list, made
// a string literal by #.
constexpr MemberShape kShapes[] = {
#define VEDO_MEMBER_SHAPE(name) ShapeOfType<decltype(Report::name)>(#name),
    VEDO_REPORT_MEMBERS(VEDO_MEMBER_SHAPE)
#undef VEDO_MEMBER_SHAPE
};

constexpr std::size_t kMembers = std::size(kShapes);

// Where each member's elements begin in the table of every element's field.
constexpr std::array<std::size_t, kMembers + 1> kFirstElement = [] {
    std::array<std::size_t, kMembers + 1> first{};
    // Each member begins where the one before it ends. Members of 1 by 1, 4 by 1 and 2 by 3 begin
    // at 0, 1 and 5, and the extra entry at the end becomes 11, the size of the whole table. Row
    // 1, column 2 of the third member is then element 5 + 1 * 3 + 2 = 10, the last one.
    for (std::size_t m = 0; m < kMembers; ++m)
        first[m + 1] = first[m] + kShapes[m].rows * kShapes[m].columns;
    return first;
}();

// Every element's field: the position of its entry in the catalogue (kNone for an element no
// entry covers, which the tests rule out) and its number in the family. Worked out when the
// program is compiled, so a look-up costs nothing at start.
constexpr std::uint16_t kNone = 0xFFFF;
// Two small numbers instead of a FieldRef with its pointer, as there is one of these for each
// element of the report. FieldAt makes the FieldRef out of them when asked.
struct ElementField {
    // A position in kCatalogue. Positions have to stay below 65535, the value of kNone, or a real
    // entry would read as none.
    std::uint16_t entry = kNone;
    // A family's numbers have to lie within 0 to 255. The cast that fills this does not check: 256
    // would be stored as 0.
    std::uint8_t number = 0;
};
// Walks the catalogue entry by entry and writes each field into the slot of the element it names.
// A throw cannot be carried out in a constant expression, so either mistake found on the way stops
// the build, and the compiler points at the throw. The entries themselves have to be compile-time
// constants for this to work.
constexpr auto kElementFields = [] {
    std::array<ElementField, kFirstElement[kMembers]> table{};
    for (std::size_t e = 0; e < std::size(kCatalogue); ++e) {
        const FieldEntry& entry = *kCatalogue[e];
        const auto m = static_cast<std::size_t>(entry.member);
        // For an entry that is no family the loop below runs once, with `first` as its number;
        // `last` is not looked at then. For a family both ends are included: first 1 and last 3
        // give the numbers 1, 2 and 3.
        const int last = entry.IsFamily() ? entry.last : entry.first;
        for (int n = entry.first; n <= last; ++n) {
            const FieldRef f{&entry, n};
            // Index() and Column() give the field's place in the member. Row and column are
            // checked apart because the flat position alone would hide a mistake: in a member of 3
            // columns, row 0 and column 3 would give the same slot as row 1 and column 0. It comes
            // before the slot is taken, since for the last member the sum could also pass the end
            // of the table.
            if (f.Index() >= kShapes[m].rows || f.Column() >= kShapes[m].columns)
                throw "an entry names an element outside its member";
            // The same sum as in FieldAt: the member's beginning, the full rows before this one,
            // then the column. A change to the layout has to be made in both, or a look-up would
            // give the field of another element.
            ElementField& slot =
                table[kFirstElement[m] + f.Index() * kShapes[m].columns + f.Column()];
            // A slot still at kNone has not been named yet. Together with the static_assert below,
            // which rules out slots left at kNone, this makes the match complete: one element, one
            // field.
            if (slot.entry != kNone) throw "two entries name one element";
            slot = {static_cast<std::uint16_t>(e), static_cast<std::uint8_t>(n)};
        }
    }
    return table;
}();

// Every element of the report has its entry: the build stops here when one is left out.
static_assert(std::ranges::none_of(kElementFields,
                                   [](const ElementField& f) { return f.entry == kNone; }),
              "an element of the report has no entry in the catalogue");

// The fields by their full names: built on the first look-up, which only the command line's
// reading of a JSON report makes.
const std::unordered_map<std::string, FieldRef>& ByName() {
    // Built once, at the first call, and kept to the end of the program; a static inside a
    // function is set up once even when two threads arrive together. The lambda lets the map be
    // const and still be filled by a walk.
    static const auto byName = [] {
        std::unordered_map<std::string, FieldRef> names;
        // Name() puts the family number in, so the fields of a family get keys of their own.
        // emplace keeps the first of two equal names and drops the second in silence, so full
        // names have to be unique in the catalogue for each field to be found by its own.
        ForEachField([&](const FieldRef& f) { names.emplace(f.Name(), f); });
        return names;
    }();
    return byName;
}

}  // namespace

std::string FieldRef::Name() const {
    std::string name(entry->name);
    if (!entry->IsFamily()) return name;
    // A family's name holds "[]" where its number goes: in `a.b[].c` the bracket is at 3, so
    // number 3 goes in at 4 and `a.b[3].c` comes out. Without the brackets find gives npos, npos +
    // 1 wraps to 0, and the number would land in front of the name, so a family entry needs them.
    // Only the first pair is filled.
    const std::size_t at = name.find("[]");
    return name.insert(at + 1, std::to_string(number));
}

// No range check: `m` has to be one of the enumerators. The reference is to a constant of the
// program and stays good for as long as it runs.
const MemberShape& ShapeOf(Member m) {
    return kShapes[static_cast<std::size_t>(m)];
}

// Null when the member holds numbers, when the index or column is outside it, or when a column
// other than 0 is given for a member without columns. The pointer leads into `r` itself, so a
// write through it changes the report, past the entry rules, and it is good only while that report
// lives.
std::string* TextOf(Report& r, Member m, std::size_t index, std::size_t column) {
    return Find<std::string>(r, m, index, column);
}
const std::string* TextOf(const Report& r, Member m, std::size_t index, std::size_t column) {
    return Find<const std::string>(r, m, index, column);
}
// The counterpart of TextOf, with the same limits: a member of texts gives null here. For a valid
// place just one of TextOf and NumberOf gives a pointer, and ShapeOf(m).texts tells which.
float* NumberOf(Report& r, Member m, std::size_t index, std::size_t column) {
    return Find<float>(r, m, index, column);
}
const float* NumberOf(const Report& r, Member m, std::size_t index, std::size_t column) {
    return Find<const float>(r, m, index, column);
}

// The pointers lead to constants, so the span can be kept. A position in it is the same number
// that ElementField holds as `entry`.
std::span<const FieldEntry* const> Catalogue() {
    return kCatalogue;
}

// The way back from a place in the report to the field that names it. It costs one sum and one
// read of the table, no search. For an element of a family the FieldRef holds the entry shared by
// the family and the number of that one element.
std::optional<FieldRef> FieldAt(Member m, std::size_t index, std::size_t column) {
    const auto mi = static_cast<std::size_t>(m);
    const MemberShape& shape = kShapes[mi];
    // Has to come before the table is read: the members lie end to end there, so index 4 of a
    // member of 4 would quietly give the first element of the next member.
    if (index >= shape.rows || column >= shape.columns) return std::nullopt;
    const ElementField& f = kElementFields[kFirstElement[mi] + index * shape.columns + column];
    if (f.entry == kNone) return std::nullopt;
    return FieldRef{kCatalogue[f.entry], f.number};
}

// Takes the name in full, just as FieldRef::Name writes it. For a family `a.b[].c` numbered from 1
// to 3, `a.b[2].c` is found, but `a.b[].c`, `a.b[02].c` and `a.b[4].c` are not and give nullopt.
// Upper and lower case count as different.
std::optional<FieldRef> FieldNamed(std::string_view name) {
    const auto& byName = ByName();
    const auto found = byName.find(std::string(name));
    if (found == byName.end()) return std::nullopt;
    return found->second;
}

// Sets the fields of one member that have a start value and leaves the others as they are, so it
// does not clear: an old value without a start value stays. It walks the whole catalogue and
// passes over other members, which makes a small member cost nearly as much as a large one; for
// the whole report the other overload needs a single walk.
void PutStartValues(Report& r, Member m) {
    ForEachField([&](const FieldRef& f) {
        // The start value is kept as text for numbers too, and an empty one means that there is
        // none to put. It belongs to the entry, so the fields of a family share it.
        if (f.entry->member != m || f.entry->start.empty()) return;
        if (ShapeOf(m).texts)
            Text(r, f) = std::string(f.entry->start);
        else
            Number(r, f) = static_cast<float>(std::stod(std::string(f.entry->start)));
    });
}

void PutStartValues(Report& r) {
    // One walk of the catalogue for every member: a load starts with this, so an index of
    // thousands of reports pays it thousands of times.
    ForEachField([&](const FieldRef& f) {
        if (f.entry->start.empty()) return;
        // A member holds one kind throughout, so its shape settles which branch fits. A number's
        // start text is read as a double and narrowed to float. stod throws std::invalid_argument
        // when the text does not begin with a number, so a mistyped start value shows at run time,
        // not in the build.
        if (ShapeOf(f.entry->member).texts)
            Text(r, f) = std::string(f.entry->start);
        else
            Number(r, f) = static_cast<float>(std::stod(std::string(f.entry->start)));
    });
}

// The part before the first dot: `a.b[3].c` gives `a`. A name without a dot is its own section,
// since find then gives npos and substr takes the whole. The result points into the caller's
// characters and must not outlive them.
std::string_view SectionOf(std::string_view name) {
    return name.substr(0, name.find('.'));
}

}  // namespace vedo
