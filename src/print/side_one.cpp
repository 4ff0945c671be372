#include "print/side_one.h"

#include <string>

namespace vedo {

namespace {

using namespace fields;
using namespace side;

// The print mark of a yes/no code: "X" for yes, a space for no, nothing for any other code. The
// item is on the line either way, so the item before it keeps its room.
void PrintMark(FormLine& l, const Sheet& s, const Item& item) {
    const int c = CodeOf(Number(s.report, item.field));
    l.Mark(item.column,
           c == 1 || c == 2 ? s.program.PrintMark[static_cast<std::size_t>(c)] : std::string());
}

// The rating boxes Good, Average, Fair, Poor at 70, 73, 76, 79.
void RatingBox(FormLine& l, const Sheet& s, const Item& item) {
    l.Mark(3 * CodeOf(Number(s.report, item.field)) + 67, "X");
}

// A neighbourhood rating: as a property rating, and code 5 ("None") spelled out across the four
// boxes.
void NeighbourhoodRatingBox(FormLine& l, const Sheet& s, const Item& item) {
    if (CodeOf(Number(s.report, item.field)) == 5)
        l.Mark(70, "N  O  N  E");
    else
        RatingBox(l, s, item);
}

// The neighbourhood's choice rows: one box every 12 columns from column 18 for codes 1 to 3.
void ChoiceBox(FormLine& l, const Sheet& s, const Item& item) {
    l.Mark(12 * CodeOf(Number(s.report, item.field)) + 6, "X");
}

// A box at the item's column that is on the line only when the code is the item's.
void BoxWhenCode(FormLine& l, const Sheet& s, const Item& item) {
    if (CodeOf(Number(s.report, item.field)) == item.arg) l.Mark(item.column, "X");
}

// The property rights boxes, one a line: the item stays on the line empty for any other code.
void RightsBox(FormLine& l, const Sheet& s, const Item& item) {
    l.Mark(item.column, CodeOf(Number(s.report, item.field)) == item.arg ? "X" : "");
}

// Public or private: the boxes at 46 and 51.
void PublicPrivateBox(FormLine& l, const Sheet& s, const Item& item) {
    const int c = CodeOf(Number(s.report, item.field));
    if (c == 1 || c == 2) l.Mark(5 * c + 41, "X");
}

// A utility typed as "X" is ticked in its box at 11; any other text is written at 14.
void Utility(FormLine& l, const Sheet& s, const Item& item) {
    const std::string& text = Text(s.report, item.field);
    if (text == "X")
        l.Mark(11, "X");
    else
        l.Text(14, text, Printed(item));
}

// "Present" goes into its box at column 20, any other use on the line at 40.
void HighestBestUse(FormLine& l, const Sheet& s, const Item& item) {
    const std::string& use = Text(s.report, item.field);
    l.Text(use == "Present" ? 20 : 40, use, Printed(item));
}

constexpr Item Rights(int code) {
    return Computed(45, kPropertyRights, RightsBox).For(code);
}
constexpr Item Choice(const FieldEntry& code) {
    return Computed(18, code, ChoiceBox);
}
constexpr Item Neighbourhood(int n) {
    return Computed(70, Of(kNeighborhoodRatings, n), NeighbourhoodRatingBox);
}
constexpr Item LandUseChange(int code) {
    return Computed(27, kNeighborhoodLandUseChange, BoxWhenCode).For(code);
}
constexpr Item Occupancy(int code) {
    return Computed(38, kNeighborhoodOccupancy, BoxWhenCode).For(code);
}
constexpr Item Rating(const FieldEntry& rating) {
    return Computed(70, rating, RatingBox);
}
constexpr Item Marked(int column, FieldRef code) {
    return Computed(column, code, PrintMark);
}
constexpr Item Marked(int column, const FieldEntry& code) {
    return Marked(column, Of(code));
}
// The improvements at 12, 29, 45, 61 and 74; the last three rows of column 5 stand one line
// lower at 70, and its row 9 is never printed.
constexpr Item Improvement(const FieldEntry& column, int row, int at) {
    return Field(at, Of(column, row));
}
#define VEDO_IMPROVEMENTS_1_TO_4(row)                                                     \
    Improvement(kImprovementColumn1, row, 12), Improvement(kImprovementColumn2, row, 29), \
        Improvement(kImprovementColumn3, row, 45), Improvement(kImprovementColumn4, row, 61)

// The room list: a level's twelve rooms at 8, 14, ... 74.
#define VEDO_ROOM_LEVEL(level)                                                      \
    Field(8, Of(kRoomFoyer, level)), Field(14, Of(kRoomLiving, level)),             \
        Field(20, Of(kRoomDining, level)), Field(26, Of(kRoomKitchen, level)),      \
        Field(32, Of(kRoomDen, level)), Field(38, Of(kRoomFamily, level)),          \
        Field(44, Of(kRoomRecreation, level)), Field(50, Of(kRoomBedrooms, level)), \
        Field(56, Of(kRoomBaths, level)), Field(62, Of(kRoomLaundry, level)),       \
        Field(68, Of(kRoomOther, level)), Field(74, Of(kRoomArea, level))

// Interior finish (K), heating and cooling (L), kitchen and attic, and the property rating side
// by side.
#define VEDO_INTERIOR_ROW(finish, heating, kitchen, attic, rating)                                 \
    {                                                                                              \
        'K', {                                                                                     \
            Field(10, finish), Field(27, heating).On('L'), Marked(40, kitchen), Marked(50, attic), \
                Rating(rating)                                                                     \
        }                                                                                          \
    }

// clang-format off
constexpr Row kSideOne[] = {
    // Subject and lender; lines 6 to 9 carry the property rights boxes, one per code.
    {'A', {Field(12, kSubjectAddress), Field(50, kSubjectCensusTract)}},
    {'A', {Field(5, kSubjectCity), Field(23, kSubjectCounty), Field(39, kSubjectState),
           Field(48, kSubjectZip)}},
    {'A', {Field(11, kSubjectLegalDescription)}},
    {'A', {Field(11, kSubjectOwner), Field(49, kSubjectMapReference)}},
    {'A', {Field(9, kSubjectSalePrice), Field(26, kSubjectSaleDate)}},
    {'A', {Field(26, kSubjectPrintedOnly), Rights(1)}},
    {'A', {Field(9, kSubjectTaxes), Field(26, kSubjectTaxYear), Field(37, kSubjectHoaPerMonth),
           Rights(2)}},
    {'A', {Field(9, kSubjectLender), Rights(3)}},
    {'A', {Field(9, kSubjectLenderAddress), Rights(4)}},

    // Neighbourhood: the six choice rows with the rating marks at the right, then land use.
    {'C', {Choice(kNeighborhoodLocation)}},
    {'C', {Choice(kNeighborhoodBuiltUp), Neighbourhood(1)}},
    {'C', {Choice(kNeighborhoodGrowth), Neighbourhood(2)}},
    {'C', {Choice(kNeighborhoodValues), Neighbourhood(3)}},
    {'C', {Choice(kNeighborhoodDemand), Neighbourhood(4)}},
    {'C', {Choice(kNeighborhoodMarketingTime), Neighbourhood(5)}},
    {'C', {Neighbourhood(6)}},
    {'C', {Field(12, kLandUseSingleFamily), LandUseChange(1), Neighbourhood(7)}},
    {'C', {Field(12, kLandUseTwoToFour), LandUseChange(2), Occupancy(1), Neighbourhood(8)}},
    {'C', {Field(12, kLandUseMultiFamily), LandUseChange(3), Occupancy(2),
           Field(42, kNeighborhoodPriceLow), Field(49, kNeighborhoodAgeLow), Neighbourhood(9)}},
    {'C', {Field(12, kLandUseCommercial), Occupancy(3), Field(42, kNeighborhoodPriceHigh),
           Field(49, kNeighborhoodAgeHigh), Neighbourhood(10)}},
    {'C', {Field(12, kLandUseIndustrial), Field(17, kNeighborhoodPrintedOnly), Occupancy(4),
           Neighbourhood(11)}},
    {'C', {Field(12, kLandUseVacant), Field(42, kNeighborhoodPricePredominant),
           Field(49, kNeighborhoodAgePredominant), Neighbourhood(12)}},
    {},
    // The comment lines: the head to a column, two spaces, then the text.
    {'E', {Field(9, kNeighborhoodComment1)}},
    {'E', {Field(3, kNeighborhoodComment2)}},
    {'E', {Field(3, kNeighborhoodComment3)}},
    {'E', {Field(3, kNeighborhoodComment4)}},

    // Site (F), its features (G) at the right.
    {'F', {Field(10, kSiteDimensions), Field(65, kSiteTopography).On('G')}},
    {'F', {Field(10, kSiteArea), Field(40, kSiteCorner), Field(65, kSiteSize).On('G')}},
    {'F', {Field(13, kSiteZoning), Field(44, kSiteCompliance), Field(65, kSiteShape).On('G')}},
    {'F', {Computed(40, kSiteHighestBestUse, HighestBestUse), Field(65, kSiteDrainage).On('G')}},
    {'G', {Field(65, kSiteView)}},
    // Utilities, off-site improvements with their public/private boxes, and the features.
    {'G', {Computed(14, kSiteElectric, Utility).On('F'), Field(32, kSiteStreet),
           Computed(46, kSiteStreetCode, PublicPrivateBox), Field(65, kSiteLandscaping)}},
    {'G', {Computed(14, kSiteGas, Utility).On('F'), Field(32, kSiteCurb),
           Computed(46, kSiteCurbCode, PublicPrivateBox), Field(65, kSiteDriveway)}},
    {'G', {Computed(14, kSiteWater, Utility).On('F'), Field(32, kSiteSidewalk),
           Computed(46, kSiteSidewalkCode, PublicPrivateBox), Field(65, kSiteEasements)}},
    {'G', {Computed(14, kSiteSanitarySewer, Utility).On('F'), Field(32, kSiteStreetLights),
           Computed(46, kSiteStreetLightsCode, PublicPrivateBox), Field(67, kSiteFloodHazard)}},
    {'G', {Computed(14, kSiteStormSewer, Utility).On('F'), Field(32, kSiteAlley),
           Computed(46, kSiteAlleyCode, PublicPrivateBox), Field(65, kSiteFemaZone)}},
    {'H', {Field(48, kSiteComment1)}},
    {'H', {Field(3, kSiteComment2)}},
    {'H', {Field(3, kSiteComment3)}},
    {},

    // Improvements.
    {'I', {VEDO_IMPROVEMENTS_1_TO_4(1), Improvement(kImprovementColumn5, 1, 74)}},
    {'I', {VEDO_IMPROVEMENTS_1_TO_4(2), Improvement(kImprovementColumn5, 2, 74)}},
    {'I', {VEDO_IMPROVEMENTS_1_TO_4(3), Improvement(kImprovementColumn5, 3, 74)}},
    {'I', {VEDO_IMPROVEMENTS_1_TO_4(4), Improvement(kImprovementColumn5, 4, 74)}},
    {'I', {VEDO_IMPROVEMENTS_1_TO_4(5), Improvement(kImprovementColumn5, 5, 74)}},
    {'I', {VEDO_IMPROVEMENTS_1_TO_4(6), Improvement(kImprovementColumn5, 6, 74)}},
    {'I', {VEDO_IMPROVEMENTS_1_TO_4(7)}},
    {'I', {VEDO_IMPROVEMENTS_1_TO_4(8), Improvement(kImprovementColumn5, 7, 70)}},
    {'I', {VEDO_IMPROVEMENTS_1_TO_4(9), Improvement(kImprovementColumn5, 8, 70)}},
    {},

    // Room list, basement first, and the finished area line.
    {'J', {VEDO_ROOM_LEVEL(0)}},
    {'J', {VEDO_ROOM_LEVEL(1)}},
    {'J', {VEDO_ROOM_LEVEL(2)}},
    {'J', {VEDO_ROOM_LEVEL(3)}},
    {'J', {Field(19, kFinishedRooms), Field(32, kFinishedBedrooms), Field(44, kFinishedBaths),
           Field(57, kFinishedArea)}},
    {},

    // Interior finish, heating and cooling, kitchen, attic and property rating side by side.
    // Row 5 of heating and cooling is the cooling heading's; the attic's rows 8 and 9 are
    // filled by no screen.
    VEDO_INTERIOR_ROW(kInteriorFloors, kHeatingType, kKitchenRefrigerator, kAtticNone,
                      kRatingQuality),
    VEDO_INTERIOR_ROW(kInteriorWalls, kHeatingFuel, kKitchenRange, kAtticStairs,
                      kRatingCondition),
    VEDO_INTERIOR_ROW(kInteriorTrim, kHeatingCondition, kKitchenDisposal, kAtticDropStair,
                      kRatingRoomSizes),
    VEDO_INTERIOR_ROW(kInteriorBathFloor, kHeatingAdequacy, kKitchenDishwasher, kAtticScuttle,
                      kRatingClosets),
    VEDO_INTERIOR_ROW(kInteriorBathWainscot, kHeatingPrintedOnly, kKitchenFanHood, kAtticFloor,
                      kRatingInsulation),
    VEDO_INTERIOR_ROW(kInteriorDoors, kCoolingCentral, kKitchenCompactor, kAtticHeated,
                      kRatingPlumbing),
    VEDO_INTERIOR_ROW(kInteriorOther1, kCoolingOther, kKitchenWasherDryer, kAtticFinished,
                      kRatingElectrical),
    VEDO_INTERIOR_ROW(kInteriorOther2, kCoolingCondition, kKitchenMicrowave, Of(kAtticUnused, 8),
                      kRatingKitchen),
    VEDO_INTERIOR_ROW(kInteriorFireplace, kCoolingAdequacy, kKitchenIntercom, Of(kAtticUnused, 9),
                      kRatingCompatibility),
    // Car storage (O) beside the last rating and the two remaining lives (P).
    {'O', {Marked(20, kCarGarage), Marked(31, kCarAttached), Marked(50, kCarAdequate),
           Rating(kRatingAppeal)}},
    {'O', {Plain(8, kCarCount), Marked(20, kCarCarport), Marked(31, kCarDetached),
           Marked(50, kCarInadequate), Plain(70, kRatingEconomicLife).On('P')}},
    {'O', {Field(8, kCarCondition), Marked(20, kCarNone), Marked(31, kCarBuiltIn),
           Marked(50, kCarElectricDoor), Plain(70, kRatingPhysicalLife).On('P')}},

    // Comments: additional features, depreciation, general market conditions.
    {'Q', {Field(12, kCommentsFeatures1)}},
    {'Q', {Field(3, kCommentsFeatures2)}},
    {'Q', {Field(3, kCommentsFeatures3)}},
    {'Q', {Field(48, kCommentsDepreciation1)}},
    {'Q', {Field(3, kCommentsDepreciation2)}},
    {'Q', {Field(3, kCommentsDepreciation3)}},
    {'Q', {Field(3, kCommentsDepreciation4)}},
    {'Q', {Field(67, kCommentsMarket1)}},
    {'Q', {Field(3, kCommentsMarket2)}},
    {'Q', {Field(3, kCommentsMarket3)}},
    {'Q', {Field(3, kCommentsMarket4)}},
    {}, {}, {}, {}, {},
};
// clang-format on

static_assert(std::size(kSideOne) == 85, "side one has 85 printer lines");

#undef VEDO_IMPROVEMENTS_1_TO_4
#undef VEDO_ROOM_LEVEL
#undef VEDO_INTERIOR_ROW

}  // namespace

void LaySideOne(const Report& report, const Program& p, SideOutput& out) {
    out.BeginSide(1);
    LayRows(kSideOne, 1, Sheet{report, p}, out);
}

}  // namespace vedo
