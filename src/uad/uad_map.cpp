/*
 * Maps fields of the appraisal report to places in the standard's XML document and turns their
 * stored values into element texts. Each row of a constant table ties a field to a path in
 * shorthand, a grade of match and a kind of value. A caller walks the rows, expands a row's path
 * for a comparable's number, and asks for the field's text, which is read from typed text or
 * formatted from a stored number by the row's kind. An empty result means that the value does not
 * fit the element and nothing is to be written. The tables are compile-time constants and the
 * functions keep no state, so calls may come in any order.
 */
#include "uad/uad_map.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "report/fields.h"
#include "report/written_date.h"

namespace vedo {

namespace {

using namespace fields;
using M = UadMatch;
using V = UadValue;

// The order matters: a prefix may use only names listed before it, because UadExpand replaces them
// from the last to the first. "$C/ADDRESS/CityName" first becomes a path that starts with "$A",
// then one with "$S", then one with the full document path. A name is replaced wherever it is
// found in a path, so no name may be the start of another one, and a path may not hold such a name
// as plain text.
constexpr std::array kPrefixes = {
    UadPrefix{"$S",
              "DOCUMENT_SETS/DOCUMENT_SET/DOCUMENTS/DOCUMENT/DEAL_SETS/DEAL_SET/DEALS/DEAL/"
              "SERVICES/SERVICE"},
    UadPrefix{"$A", "$S/VALUATION/VALUATION_RESPONSE/VALUATION_ANALYSES/VALUATION_ANALYSIS"},
    UadPrefix{"$R", "$A/VALUATION_REPORT"},
    UadPrefix{"$P", "$A/PROPERTIES/PROPERTY[@ValuationUseType='SubjectProperty']"},
    UadPrefix{"$C",
              "$A/PROPERTIES/PROPERTY[@ValuationUseType='SalesComparable']"
              "[COMPARABLE/COMPARABLE_DETAIL/PropertyOrdinalNumber='{n}']"},
};

// The adjustment line of a comparable of the standard's type, or of the standard's "other"
// type under the name of the old grid's row where the standard has no line of that meaning.
#define VEDO_ADJUSTMENT(type)                                                                    \
    "$C/COMPARABLE/COMPARABLE_ADJUSTMENTS/COMPARABLE_ADJUSTMENT[ComparableAdjustmentType='" type \
    "']/ComparableAdjustmentAmount"
// The two conditions together pick the line: the type alone is shared by all the "other" lines, so
// the name is what tells them apart. The arguments of these macros are joined as neighbouring
// string literals, so they must be literals themselves, and a single quote in a name would end the
// quoted value of the condition early.
#define VEDO_OTHER_ADJUSTMENT(name)                                                               \
    "$C/COMPARABLE/COMPARABLE_ADJUSTMENTS/COMPARABLE_ADJUSTMENT[ComparableAdjustmentType='"       \
    "SalesComparableAdditionalAdjustableComparisonItem'][AdditionalComparisonLineItemIdentifier=" \
    "'" name "']/ComparableAdjustmentAmount"
// `property` is "$P" for the subject or "$C" for a comparable. The conditions are the same as in
// VEDO_OTHER_ADJUSTMENT, so for a comparable the description and the amount of one grid line meet
// in the same element. That holds only while both rows spell the name alike: change "Site/View" in
// one and the two paths name different lines. The subject has descriptions only, as no amount row
// uses "$P".
#define VEDO_OTHER_DESCRIPTION(property, name)                                                \
    property                                                                                  \
        "/COMPARABLE/COMPARABLE_ADJUSTMENTS/COMPARABLE_ADJUSTMENT[ComparableAdjustmentType='" \
        "SalesComparableAdditionalAdjustableComparisonItem']["                                \
        "AdditionalComparisonLineItemIdentifier='" name                                       \
        "']/AdditionalComparisonLineItemDescription"
// The type is a condition on a child of the component, not on the component itself, so the rest of
// the path goes on from the component that has this type, for example from "Roof" to its roof
// materials.
#define VEDO_COMPONENT(type)                                                         \
    "$P/IMPROVEMENTS/IMPROVEMENT/STRUCTURE/STRUCTURE_COMPONENTS/STRUCTURE_COMPONENT" \
    "[STRUCTURE_COMPONENT_DETAIL/ImprovementComponentType='" type "']"
// Both conditions stand in the shared part, so the description of the heating and the description
// of the fuel belong to one heating system. With only its own condition in each row, the two could
// name separate systems.
#define VEDO_HEATING                                                                               \
    "$P/IMPROVEMENTS/IMPROVEMENT/SYSTEM/HEATING_SYSTEMS/HEATING_SYSTEM[HeatingSystemType='Other']" \
    "[HeatingFuelType='Other']"
// `which` is pasted straight after the element's name, so it brings its own brackets and may hold
// more than one condition. The storm sewer needs two: the type "Other" and the description that
// says which other utility it is.
#define VEDO_UTILITY(which) \
    "$P/SITE/SITE_UTILITIES/SITE_UTILITY" which "/SITE_UTILITY_DETAIL/SiteUtilityDescription"
// No condition picks a unit here, so the bedrooms, the baths and the living area of the subject
// all go to the same unskilled path of one property unit.
#define VEDO_UNIT "$P/IMPROVEMENTS/IMPROVEMENT/PROPERTY_UNITS/PROPERTY_UNIT"
// The stem for both the approach's own detail element and, through VEDO_COST_VALUE, the cost and
// depreciation of the improvements.
#define VEDO_COST "$R/APPROACH_TO_VALUE/COST_APPROACH"
// The inner macro is expanded where this one is used, not where it is defined, so VEDO_COST has to
// stay defined until the end of the table.
#define VEDO_COST_VALUE \
    VEDO_COST "/IMPROVEMENT_COST_AND_DEPRECIATED_VALUES/IMPROVEMENT_COST_AND_DEPRECIATED_VALUE"
// Shared by the opinion of value and its effective date, which thus land in one detail element.
#define VEDO_SUMMARY                                                \
    "$R/VALUATION_RECONCILIATION/VALUATION_RECONCILIATION_SUMMARY/" \
    "VALUATION_RECONCILIATION_SUMMARY_DETAIL"
// A party is found by its role, so the name and the address of the lender, written by separate
// rows, refer to the same party, while the owner is another one.
#define VEDO_PARTY(role) "$S/PARTIES/PARTY[ROLES/ROLE/ROLE_DETAIL/PartyRoleType='" role "']"
// The condition keeps the price and the date of a comparable on the same transfer, the one of type
// "Sale".
#define VEDO_SALE "$C/SALES_HISTORIES/SALES_HISTORY[OwnershipTransferTransactionType='Sale']"
// The subject's price and date come from its sales contract, while those of a comparable come from
// its sales history (VEDO_SALE).
#define VEDO_CONTRACT "$P/SALES_CONTRACTS/SALES_CONTRACT/SALES_CONTRACT_DETAIL"
// Rows with the same category have exactly the same path: three for "Site" and four for "Market".
// They are of the kind V::Line, each giving one line of the text, so a caller that treats every
// row as an element of its own would write the same place several times.
#define VEDO_COMMENTARY(category)                                                             \
    "$R/VALUATION_COMMENTARIES/VALUATION_COMMENTARY[ValuationAnalysisCategoryType='" category \
    "']/ValuationCommentText"

// clang-format off
constexpr std::array kRows = {
    // The subject, its owner and the lender.
    UadRow{&kSubjectOwner, 0, VEDO_PARTY("PropertyOwner") "/LEGAL_ENTITY/LEGAL_ENTITY_DETAIL/FullName",
           M::Approximate, V::Text, "the owner as one name; the standard has a person's first and last name apart or a legal entity's full name"},
    UadRow{&kSubjectZip, 0, "$P/ADDRESS/PostalCode", M::Exact, V::Text, "the subject's zip code"},
    UadRow{&kSubjectAddress, 0, "$P/ADDRESS/AddressLineText", M::Exact, V::Text, "the subject's street address"},
    UadRow{&kSubjectCity, 0, "$P/ADDRESS/CityName", M::Exact, V::Text, "the subject's city"},
    UadRow{&kSubjectCounty, 0, "$P/ADDRESS/CountyName", M::Exact, V::Text, "the subject's county"},
    UadRow{&kSubjectState, 0, "$P/ADDRESS/StateCode", M::Exact, V::Text, "the subject's state, as typed"},
    UadRow{&kSubjectLegalDescription, 0, "$P/PARCEL_SUMMARY/PARCEL_SUMMARY_DETAIL/ParcelsLegalDescription",
           M::Exact, V::Text, "the legal description"},
    UadRow{&kSubjectSaleDate, 0, VEDO_CONTRACT "/SalesContractDate", M::Approximate, V::Date,
           "the date of sale as typed, read as a date; written only when it reads as one"},
    UadRow{&kSubjectLender, 0, VEDO_PARTY("Lender") "/LEGAL_ENTITY/LEGAL_ENTITY_DETAIL/FullName",
           M::Exact, V::Text, "the lender/client"},
    UadRow{&kSubjectLenderAddress, 0, VEDO_PARTY("Lender") "/ADDRESSES/ADDRESS/AddressLineText",
           M::Approximate, V::Text, "the lender's address is one line; the standard parts street, city, state and zip"},
    UadRow{&kSubjectHoaPerMonth, 0,
           "$P/HOMEOWNERS_ASSOCIATIONS/HOMEOWNERS_ASSOCIATION/ASSOCIATION_CHARGES/ASSOCIATION_CHARGE"
           "[ASSOCIATION_CHARGE_DETAIL/AssociationChargePeriodType='Monthly']/ASSOCIATION_CHARGE_DETAIL/AssociationChargeAmount",
           M::Approximate, V::Amount, "dollars per month, typed as text: written when it reads as an amount"},
    UadRow{&kPropertyRights, 0, "$P/PROPERTY_DETAIL/PropertyEstateType", M::Approximate, V::Code,
           "fee simple and leasehold are the standard's estates; a condominium and a de minimis PUD are fee simple in a project, left to the extension",
           "FeeSimple|Leasehold"},
    // The neighbourhood.
    UadRow{&kNeighborhoodDemand, 0, "$P/MARKET/MARKET_TREND/MarketSupplyTrendType", M::Exact, V::Code,
           "demand/supply: shortage, in balance, oversupply", "Shortage|InBalance|OverSupply"},
    UadRow{&kNeighborhoodValues, 0, "$P/MARKET/MARKET_TREND/PriceTrendsAnalysisDescription",
           M::Approximate, V::Code, "the property values' trend as a word, in the standard's description of the price trends",
           "Increasing|Stable|Declining"},
    UadRow{&kNeighborhoodMarketingTime, 0, "$P/MARKET/MARKET_TREND/MarketingTimeType", M::Approximate,
           V::Code, "the marketing time; the form's 4-6 months is the standard's three to six",
           "UnderThreeMonths|ThreeToSixMonths|OverSixMonths"},
    // The site.
    UadRow{&kSiteDimensions, 0, "$P/SITE/SITE_SIZE_LAYOUT/SiteDimensionsDescription", M::Exact, V::Text,
           "the site's dimensions"},
    UadRow{&kSiteElectric, 0, VEDO_UTILITY("[SITE_UTILITY_DETAIL/UtilityType='Electricity']"), M::Approximate, V::Text,
           "the electricity as typed (public, other), in the description of the standard's utility"},
    UadRow{&kSiteGas, 0, VEDO_UTILITY("[SITE_UTILITY_DETAIL/UtilityType='Gas']"), M::Approximate, V::Text,
           "the gas as typed (public, other), in the description of the standard's utility"},
    UadRow{&kSiteWater, 0, VEDO_UTILITY("[SITE_UTILITY_DETAIL/UtilityType='Water']"), M::Approximate, V::Text,
           "the water as typed (public, other), in the description of the standard's utility"},
    UadRow{&kSiteSanitarySewer, 0, VEDO_UTILITY("[SITE_UTILITY_DETAIL/UtilityType='SanitarySewer']"), M::Approximate, V::Text,
           "the sanitary sewer as typed (public, other), in the description of the standard's utility"},
    UadRow{&kSiteStormSewer, 0, VEDO_UTILITY("[SITE_UTILITY_DETAIL/UtilityType='Other'][SITE_UTILITY_DETAIL/UtilityTypeOtherDescription='Storm Sewer']"), M::Approximate, V::Text,
           "the storm sewer as typed (public, other), in the description of the standard's utility"},
    UadRow{&kSiteZoning, 0, "$P/SITE/SITE_ZONING/SITE_ZONING_DETAIL/SiteZoningClassificationDescription",
           M::Exact, V::Text, "the zoning classification"},
    UadRow{&kSiteTopography, 0,
           "$P/SITE/SITE_FEATURES/SITE_FEATURE[SITE_FEATURE_DETAIL/SiteFeatureType='Topography']/"
           "TOPOGRAPHIES/TOPOGRAPHY[TopographyType='Other']/TopographyTypeOtherDescription",
           M::Approximate, V::Text, "the topography as typed, as the standard's other topography with its description"},
    UadRow{&kSiteView, 0, "$P/SITE/SITE_VIEWS/SITE_VIEW[ViewType='Other']/ViewTypeOtherDescription",
           M::Approximate, V::Text, "the view as typed, as the standard's other view with its description"},
    UadRow{&kSiteComment1, 0, VEDO_COMMENTARY("Site"), M::Approximate, V::Line,
           "the site comments' three lines joined into the standard's commentary on the site"},
    UadRow{&kSiteComment2, 0, VEDO_COMMENTARY("Site"), M::Approximate, V::Line,
           "the site comments' three lines joined into the standard's commentary on the site"},
    UadRow{&kSiteComment3, 0, VEDO_COMMENTARY("Site"), M::Approximate, V::Line,
           "the site comments' three lines joined into the standard's commentary on the site"},
    UadRow{&kCommentsMarket1, 0, VEDO_COMMENTARY("Market"), M::Approximate, V::Line,
           "the general market conditions' four lines joined into the commentary on the market"},
    UadRow{&kCommentsMarket2, 0, VEDO_COMMENTARY("Market"), M::Approximate, V::Line,
           "the general market conditions' four lines joined into the commentary on the market"},
    UadRow{&kCommentsMarket3, 0, VEDO_COMMENTARY("Market"), M::Approximate, V::Line,
           "the general market conditions' four lines joined into the commentary on the market"},
    UadRow{&kCommentsMarket4, 0, VEDO_COMMENTARY("Market"), M::Approximate, V::Line,
           "the general market conditions' four lines joined into the commentary on the market"},
    // The improvements.
    UadRow{&kImprovementColumn1, 1, "$P/IMPROVEMENTS/IMPROVEMENT/STRUCTURE/STRUCTURE_DETAIL/LivingUnitCount",
           M::Approximate, V::Count, "the number of units, typed as text: written when it is a whole number"},
    UadRow{&kImprovementColumn1, 2, "$P/IMPROVEMENTS/IMPROVEMENT/STRUCTURE/STRUCTURE_DETAIL/StoriesCount",
           M::Approximate, V::Count, "the number of stories, typed as text: written when it is a whole number (the standard counts no half stories)"},
    UadRow{&kImprovementColumn1, 8, "$P/IMPROVEMENTS/IMPROVEMENT/IMPROVEMENT_DETAIL/PropertyStructureBuiltYear",
           M::Approximate, V::Year, "the year built, typed as text: written when it is a year of four digits"},
    UadRow{&kImprovementColumn1, 4,
           "$P/IMPROVEMENTS/IMPROVEMENT/STRUCTURE/ARCHITECTURAL_DESIGN[ArchitecturalDesignCategoryType='Other']/"
           "ArchitecturalDesignCategoryTypeOtherDescription",
           M::Approximate, V::Text, "the design (style) as typed, as the standard's other design with its description"},
    UadRow{&kImprovementColumn2, 2,
           VEDO_COMPONENT("ExteriorWallsAndTrim") "/EXTERIOR_WALLS/EXTERIOR_WALL[WallMaterialType='Other']/WallMaterialTypeOtherDescription",
           M::Approximate, V::Text, "the exterior walls as typed, as the standard's other wall material with its description"},
    UadRow{&kImprovementColumn2, 3,
           VEDO_COMPONENT("Roof") "/ROOF/ROOF_MATERIALS/ROOF_MATERIAL[RoofMaterialType='Other']/RoofMaterialTypeOtherDescription",
           M::Approximate, V::Text, "the roof surface as typed, as the standard's other roof material with its description"},
    UadRow{&kHeatingType, 0, VEDO_HEATING "/HeatingSystemTypeOtherDescription", M::Approximate, V::Text,
           "the heating as typed, as the standard's other heating system with its description"},
    UadRow{&kHeatingFuel, 0, VEDO_HEATING "/HeatingFuelTypeOtherDescription", M::Approximate, V::Text,
           "the fuel as typed, as the standard's other fuel with its description"},
    UadRow{&kCoolingCentral, 0,
           "$P/IMPROVEMENTS/IMPROVEMENT/SYSTEM/COOLING_SYSTEMS/COOLING_SYSTEM[CoolingSystemType='Other']/CoolingSystemTypeOtherDescription",
           M::Approximate, V::Text, "the central cooling as typed, as the standard's other cooling system with its description"},
    // The rooms.
    UadRow{&kFinishedBedrooms, 0, VEDO_UNIT "/PROPERTY_UNIT_DETAIL/BedroomCount", M::Approximate, V::Count,
           "the bedrooms, typed as text: written when it is a whole number"},
    UadRow{&kFinishedBaths, 0, VEDO_UNIT "/PROPERTY_UNIT_DETAIL/FullBathroomCount", M::Approximate, V::FullBaths,
           "the baths (\"2.5\" or \"2.1\"): the whole baths before the point"},
    UadRow{&kFinishedBaths, 0, VEDO_UNIT "/PROPERTY_UNIT_DETAIL/HalfBathroomCount", M::Approximate, V::HalfBaths,
           "the baths: .5 is one half bath, another digit after the point that many"},
    UadRow{&kFinishedArea, 0, VEDO_UNIT "/PROPERTY_UNIT_AREA/UnitStandardAboveGradeFinishedAreaMeasure[@AreaUnitOfMeasureType='SquareFeet']",
           M::Approximate, V::Number, "the gross living area, typed as text; the standard's area is measured to a published standard"},
    // The cost approach.
    UadRow{&kCostSiteImprovements, 0, VEDO_COST "/COST_APPROACH_DETAIL/SiteOtherImprovementsAsIsAmount",
           M::Exact, V::Amount, "the site improvements as is"},
    UadRow{&kCostTotalNew, 0, VEDO_COST_VALUE "/IMPROVEMENT_DEPRECIATED_VALUE_SUMMARY/ImprovementEstimatedTotalCostAmount",
           M::Exact, V::Amount, "the total estimated cost new"},
    UadRow{&kCostTotalDepreciation, 0, VEDO_COST_VALUE "/IMPROVEMENT_DEPRECIATION/DepreciationTotalAmount",
           M::Exact, V::Amount, "the total depreciation"},
    UadRow{&kCostDepreciatedImprovements, 0, VEDO_COST "/COST_APPROACH_DETAIL/DepreciatedCostDwellingsTotalAmount",
           M::Approximate, V::Amount, "the depreciated value of all improvements; the standard's is of the dwellings"},
    UadRow{&kCostSiteValue, 0, VEDO_COST "/COST_APPROACH_DETAIL/SiteEstimatedValueAmount", M::Exact, V::Amount,
           "the estimated site value"},
    UadRow{&kCostIndicatedValue, 0, VEDO_COST "/COST_APPROACH_DETAIL/ValueIndicatedByCostApproachAmount",
           M::Exact, V::Amount, "the value indicated by the cost approach"},
    UadRow{&kCostComments, 0, VEDO_COST "/COST_APPROACH_DETAIL/CostAnalysisCommentDescription",
           M::Approximate, V::Line, "the comments on the cost approach, a line each, joined into one text"},
    // The sales comparison: the prices, the adjustments, the result.
    UadRow{&kMarketComment1, 0, "$R/APPROACH_TO_VALUE/SALES_COMPARISON_APPROACH/SALES_COMPARISON_APPROACH_DETAIL/SalesComparisonCommentDescription",
           M::Approximate, V::Line, "the comments' three lines joined into one text"},
    UadRow{&kMarketComment2, 0, "$R/APPROACH_TO_VALUE/SALES_COMPARISON_APPROACH/SALES_COMPARISON_APPROACH_DETAIL/SalesComparisonCommentDescription",
           M::Approximate, V::Line, "the comments' three lines joined into one text"},
    UadRow{&kMarketComment3, 0, "$R/APPROACH_TO_VALUE/SALES_COMPARISON_APPROACH/SALES_COMPARISON_APPROACH_DETAIL/SalesComparisonCommentDescription",
           M::Approximate, V::Line, "the comments' three lines joined into one text"},
    UadRow{&kReconciliation1, 0, "$R/VALUATION_RECONCILIATION/VALUATION_RECONCILIATION_DETAIL/ValuationReconciliationSummaryCommentDescription",
           M::Approximate, V::Line, "the final reconciliation's three lines joined into one text"},
    UadRow{&kReconciliation2, 0, "$R/VALUATION_RECONCILIATION/VALUATION_RECONCILIATION_DETAIL/ValuationReconciliationSummaryCommentDescription",
           M::Approximate, V::Line, "the final reconciliation's three lines joined into one text"},
    UadRow{&kReconciliation3, 0, "$R/VALUATION_RECONCILIATION/VALUATION_RECONCILIATION_DETAIL/ValuationReconciliationSummaryCommentDescription",
           M::Approximate, V::Line, "the final reconciliation's three lines joined into one text"},
    UadRow{&kSubjectPrice, 0, VEDO_CONTRACT "/SalesContractAmount", M::Exact, V::Amount,
           "the subject's sale price (the grid's figure; A's typed text goes to the extension)"},
    UadRow{&kCompPrice, 0, VEDO_SALE "/OwnershipTransferTransactionAmount", M::Exact, V::Amount,
           "the comparable's sale price"},
    UadRow{&kCompLivingArea, 0, "$C/IMPROVEMENTS/IMPROVEMENT/PROPERTY_UNITS/PROPERTY_UNIT/PROPERTY_UNIT_AREA/UnitStandardAboveGradeFinishedAreaMeasure[@AreaUnitOfMeasureType='SquareFeet']",
           M::Approximate, V::Number, "the comparable's gross living area; the standard's is measured to a published standard"},
    UadRow{&kCompAdjustedValue, 0, "$C/COMPARABLE/COMPARABLE_DETAIL/AdjustedSalesPriceAmount", M::Exact,
           V::Amount, "the comparable's adjusted sale price"},
    UadRow{&kCompNetAdjustment, 0, "$C/COMPARABLE/COMPARABLE_DETAIL/SalePriceNetTotalAdjustmentAmount",
           M::Exact, V::Amount, "the comparable's net adjustment"},
    UadRow{&kCompProximity, 0, "$C/COMPARABLE/COMPARABLE_DETAIL/ProximityToSubjectDistanceLinearMeasure[@LinearUnitOfMeasureType='Miles']",
           M::Approximate, V::ProximityMiles, "the distance of a proximity that reads as miles and a direction (\"0.5 mi NE\"); written only when it reads so"},
    UadRow{&kCompProximity, 0, "$C/COMPARABLE/COMPARABLE_DETAIL/ComparableToSubjectDirectionType", M::Approximate,
           V::ProximityDirection, "the direction of a proximity that reads as miles and a direction (\"0.5 mi NE\"); written only when it reads so"},
    UadRow{&kSalesComparableAddress, 0, "$C/ADDRESS/AddressLineText", M::Exact, V::Text,
           "the comparable's street address"},
    UadRow{&kSalesComparableCity, 0, "$C/ADDRESS/CityName", M::Approximate, V::Text,
           "the grid's second address line, most often the city, at times with more"},
    UadRow{&kSalesComparableSalesConcessions1Adjustment, 0, VEDO_ADJUSTMENT("SalesConcessions"), M::Exact,
           V::Amount, "the adjustment for sales concessions"},
    UadRow{&kSalesComparableSalesConcessions2Adjustment, 0, VEDO_ADJUSTMENT("FinancingMethod"), M::Approximate,
           V::Amount, "the grid's second concessions line, for the financing"},
    UadRow{&kSalesComparableDateOfSale, 0, VEDO_SALE "/OwnershipTransferDate", M::Approximate, V::Date,
           "the date of sale as typed, read as a date; written only when it reads as one"},
    UadRow{&kSalesComparableDateOfSaleAdjustment, 0, VEDO_ADJUSTMENT("SaleDate"), M::Exact, V::Amount,
           "the adjustment for the date of sale/time"},
    UadRow{&kSalesComparableLocationAdjustment, 0, VEDO_OTHER_ADJUSTMENT("Location"), M::Approximate,
           V::Amount, "no line of the standard is the location as a whole: an other line named so"},
    UadRow{&kSalesComparableSiteViewAdjustment, 0, VEDO_OTHER_ADJUSTMENT("Site/View"), M::Approximate,
           V::Amount, "site and view are one line here and two in the standard: an other line named so"},
    UadRow{&kSalesComparableDesignAdjustment, 0, VEDO_ADJUSTMENT("DwellingStyle"), M::Approximate, V::Amount,
           "design and appeal, the standard's line for the style"},
    UadRow{&kSalesComparableQualityAdjustment, 0, VEDO_ADJUSTMENT("OverallQualityRating"), M::Approximate,
           V::Amount, "quality of construction, the standard's line for the quality rating"},
    UadRow{&kSalesComparableAgeAdjustment, 0, VEDO_ADJUSTMENT("YearBuilt"), M::Approximate, V::Amount,
           "age, the standard's line for the year built"},
    UadRow{&kSalesComparableConditionAdjustment, 0, VEDO_ADJUSTMENT("OverallConditionRating"), M::Approximate,
           V::Amount, "condition, the standard's line for the condition rating"},
    UadRow{&kSalesComparableRoomsAdjustment, 0, VEDO_OTHER_ADJUSTMENT("Above Grade Room Count"), M::Approximate,
           V::Amount, "one line for rooms, bedrooms and baths here, apart in the standard: an other line named so"},
    UadRow{&kSalesComparableLivingAreaAdjustment, 0, VEDO_ADJUSTMENT("LivingUnitStandardFinishedAreaAboveGrade"),
           M::Approximate, V::Amount, "gross living area, the standard's line for the area above grade"},
    UadRow{&kSalesComparableBasementAdjustment, 0, VEDO_ADJUSTMENT("LivingUnitStandardFinishedAreaBelowGrade"),
           M::Approximate, V::Amount, "basement, the standard's line for the finished area below grade"},
    UadRow{&kSalesComparableFinishedRoomsAdjustment, 0, VEDO_OTHER_ADJUSTMENT("Finished Rooms Below Grade"),
           M::Approximate, V::Amount, "the standard counts no rooms below grade: an other line named so"},
    UadRow{&kSalesComparableFunctionalUtilityAdjustment, 0, VEDO_ADJUSTMENT("FunctionalIssues"), M::Approximate,
           V::Amount, "functional utility, the standard's line for functional issues"},
    UadRow{&kSalesComparableHeatingCoolingAdjustment, 0, VEDO_OTHER_ADJUSTMENT("Heating/Cooling"), M::Approximate,
           V::Amount, "heating and cooling are one line here and two in the standard: an other line named so"},
    UadRow{&kSalesComparableGarageAdjustment, 0, VEDO_ADJUSTMENT("VehicleStorage"), M::Approximate, V::Amount,
           "garage/carport, the standard's line for vehicle storage"},
    UadRow{&kSalesComparablePorchAdjustment, 0, VEDO_ADJUSTMENT("OutdoorLivingAmenity"), M::Approximate,
           V::Amount, "porches, the standard's line for outdoor living"},
    UadRow{&kSalesComparablePatiosAdjustment, 0, VEDO_OTHER_ADJUSTMENT("Patios/Pools"), M::Approximate,
           V::Amount, "the outdoor living line is taken by the porches: an other line named so"},
    UadRow{&kSalesComparableEnergyAdjustment, 0, VEDO_ADJUSTMENT("EnergyEfficientAndGreenFeatures"),
           M::Approximate, V::Amount, "special energy efficient items, the standard's line for energy features"},
    UadRow{&kSalesComparableItemsAdjustment, 0, VEDO_OTHER_ADJUSTMENT("Other Items"), M::Approximate, V::Amount,
           "no line of the standard is this one: an other line named so"},
    UadRow{&kSalesComparableFireplacesAdjustment, 0, VEDO_OTHER_ADJUSTMENT("Fireplaces"), M::Approximate,
           V::Amount, "no line of the standard is fireplaces alone: an other line named so"},
    UadRow{&kSalesComparableOther1Adjustment, 0, VEDO_OTHER_ADJUSTMENT("Other 1"), M::Approximate, V::Amount,
           "the grid's first free row, an other line"},
    UadRow{&kSalesComparableOther2Adjustment, 0, VEDO_OTHER_ADJUSTMENT("Other 2"), M::Approximate, V::Amount,
           "the grid's second free row, an other line"},
    UadRow{&kSalesSubjectLocation, 0, VEDO_OTHER_DESCRIPTION("$P", "Location"), M::Approximate, V::Text,
           "the subject's text of the grid's line, as the description of its other line"},
    UadRow{&kSalesComparableLocation, 0, VEDO_OTHER_DESCRIPTION("$C", "Location"), M::Approximate, V::Text,
           "the comparable's text of the grid's line, as the description of its other line"},
    UadRow{&kSalesSubjectSiteView, 0, VEDO_OTHER_DESCRIPTION("$P", "Site/View"), M::Approximate, V::Text,
           "the subject's text of the grid's line, as the description of its other line"},
    UadRow{&kSalesComparableSiteView, 0, VEDO_OTHER_DESCRIPTION("$C", "Site/View"), M::Approximate, V::Text,
           "the comparable's text of the grid's line, as the description of its other line"},
    UadRow{&kSalesSubjectRooms, 0, VEDO_OTHER_DESCRIPTION("$P", "Above Grade Room Count"), M::Approximate, V::Text,
           "the subject's text of the grid's line, as the description of its other line"},
    UadRow{&kSalesComparableRooms, 0, VEDO_OTHER_DESCRIPTION("$C", "Above Grade Room Count"), M::Approximate, V::Text,
           "the comparable's text of the grid's line, as the description of its other line"},
    UadRow{&kSalesSubjectFinishedRooms, 0, VEDO_OTHER_DESCRIPTION("$P", "Finished Rooms Below Grade"), M::Approximate, V::Text,
           "the subject's text of the grid's line, as the description of its other line"},
    UadRow{&kSalesComparableFinishedRooms, 0, VEDO_OTHER_DESCRIPTION("$C", "Finished Rooms Below Grade"), M::Approximate, V::Text,
           "the comparable's text of the grid's line, as the description of its other line"},
    UadRow{&kSalesSubjectHeatingCooling, 0, VEDO_OTHER_DESCRIPTION("$P", "Heating/Cooling"), M::Approximate, V::Text,
           "the subject's text of the grid's line, as the description of its other line"},
    UadRow{&kSalesComparableHeatingCooling, 0, VEDO_OTHER_DESCRIPTION("$C", "Heating/Cooling"), M::Approximate, V::Text,
           "the comparable's text of the grid's line, as the description of its other line"},
    UadRow{&kSalesSubjectPatios, 0, VEDO_OTHER_DESCRIPTION("$P", "Patios/Pools"), M::Approximate, V::Text,
           "the subject's text of the grid's line, as the description of its other line"},
    UadRow{&kSalesComparablePatios, 0, VEDO_OTHER_DESCRIPTION("$C", "Patios/Pools"), M::Approximate, V::Text,
           "the comparable's text of the grid's line, as the description of its other line"},
    UadRow{&kSalesSubjectItems, 0, VEDO_OTHER_DESCRIPTION("$P", "Other Items"), M::Approximate, V::Text,
           "the subject's text of the grid's line, as the description of its other line"},
    UadRow{&kSalesComparableItems, 0, VEDO_OTHER_DESCRIPTION("$C", "Other Items"), M::Approximate, V::Text,
           "the comparable's text of the grid's line, as the description of its other line"},
    UadRow{&kSalesSubjectFireplaces, 0, VEDO_OTHER_DESCRIPTION("$P", "Fireplaces"), M::Approximate, V::Text,
           "the subject's text of the grid's line, as the description of its other line"},
    UadRow{&kSalesComparableFireplaces, 0, VEDO_OTHER_DESCRIPTION("$C", "Fireplaces"), M::Approximate, V::Text,
           "the comparable's text of the grid's line, as the description of its other line"},
    UadRow{&kSalesSubjectOther1, 0, VEDO_OTHER_DESCRIPTION("$P", "Other 1"), M::Approximate, V::Text,
           "the subject's text of the grid's line, as the description of its other line"},
    UadRow{&kSalesComparableOther1, 0, VEDO_OTHER_DESCRIPTION("$C", "Other 1"), M::Approximate, V::Text,
           "the comparable's text of the grid's line, as the description of its other line"},
    UadRow{&kSalesSubjectOther2, 0, VEDO_OTHER_DESCRIPTION("$P", "Other 2"), M::Approximate, V::Text,
           "the subject's text of the grid's line, as the description of its other line"},
    UadRow{&kSalesComparableOther2, 0, VEDO_OTHER_DESCRIPTION("$C", "Other 2"), M::Approximate, V::Text,
           "the comparable's text of the grid's line, as the description of its other line"},
    UadRow{&kSalesIndicatedValue, 0, "$R/APPROACH_TO_VALUE/SALES_COMPARISON_APPROACH/SALES_COMPARISON_APPROACH_DETAIL/ValueIndicatedBySalesComparisonAmount",
           M::Exact, V::Amount, "the value indicated by the sales comparison"},
    // The income approach and the reconciliation.
    UadRow{&kEstimatedValue, 0, VEDO_SUMMARY "/OpinionOfValueAmount", M::Approximate, V::Amount,
           "the estimated market value, typed as text: written when it reads as an amount"},
    UadRow{&kIncomeRent, 0, "$P/RENTAL_INFORMATION_SUMMARY/RENTAL_INFORMATION_SUMMARY_DETAIL/TotalMonthlyMarketRentAmount",
           M::Approximate, V::Amount, "the estimated market rent a month, the standard's total for all units"},
    UadRow{&kIncomeMultiplier, 0, "$R/APPROACH_TO_VALUE/INCOME_APPROACH/INCOME_APPROACH_DETAIL/GrossRentMultiplierFactorNumber",
           M::Exact, V::Number, "the gross rent multiplier"},
    UadRow{&kIncomeValue, 0, "$R/APPROACH_TO_VALUE/INCOME_APPROACH/INCOME_APPROACH_DETAIL/ValueIndicatedByIncomeApproachAmount",
           M::Exact, V::Amount, "the value indicated by the income approach"},
    UadRow{&kRequirement, 0, "$R/VALUATION_RECONCILIATION/VALUATION_RECONCILIATION_SUMMARY/VALUATION_CONDITIONS/VALUATION_CONDITION/"
           "PropertyValuationConditionalConclusionType",
           M::Exact, V::Code, "as is, subject to repairs, subject to completion per plans",
           "AsIs|SubjectToRepair|SubjectToCompletionPerPlans"},
    UadRow{&kAppraisalDate, 0, VEDO_SUMMARY "/AppraisalReportEffectiveDate", M::Approximate, V::Date,
           "the effective date as typed, read as a date; written only when it reads as one"},
};
// clang-format on

#undef VEDO_ADJUSTMENT
#undef VEDO_OTHER_ADJUSTMENT
#undef VEDO_UNIT
#undef VEDO_UTILITY
#undef VEDO_OTHER_DESCRIPTION
#undef VEDO_COMPONENT
#undef VEDO_HEATING
#undef VEDO_COST
#undef VEDO_COST_VALUE
#undef VEDO_SUMMARY
#undef VEDO_PARTY
#undef VEDO_SALE
#undef VEDO_CONTRACT
#undef VEDO_COMMENTARY

// Takes off spaces only, not tabs or line ends. The result is a copy, so it does not depend on how
// long the argument lives, and a text of nothing but spaces becomes empty.
std::string Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

// A plain decimal ("-12", "1500.5"): what the standard's numbers take.
bool IsDecimal(std::string_view s) {
    // One sign is allowed and only in front: in "--5" the second one reaches the loop below and
    // makes the text fail.
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    // `point` lets the first decimal point through and sends a second one to the refusal, so
    // "1.2.3" is no number.
    bool digit = false, point = false;
    for (char c : s) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    // A digit is required somewhere, which refuses "", "-" and ".", while "5." and ".5" pass.
    // Callers rely on this to know that an accepted text is not empty.
    return digit;
}

// A text as an amount: "$125,000" (a typed comma is stored as ";") is 125000.
std::optional<std::string> AmountOfText(std::string_view text) {
    // The currency and grouping signs are dropped wherever they stand, without checking the
    // groups: "$1;250.50" becomes "1250.50". Anything else is kept for the check below, so a space
    // inside, as in "125 000", or a word after the figure makes the whole text fail.
    std::string kept;
    for (char c : Trim(text))
        if (c != '$' && c != ',' && c != ';') kept += c;
    // Also stops an input such as "$", of which nothing is left, so that front() on the next line
    // has a character to look at.
    if (!IsDecimal(kept)) return std::nullopt;
    // A plus sign is dropped and a minus sign kept: "+500" gives "500" and "-2500" stays as it is,
    // which a downward adjustment needs.
    if (kept.front() == '+') kept.erase(0, 1);
    return kept;
}

// Reads a whole number made of digits alone, with no sign, point or comma: "2.5", "-3" and "1,200"
// give nothing instead of a rounded or partial count. The years and both parts of the baths are
// read through this too.
std::optional<std::string> CountOfText(std::string_view text) {
    const std::string t = Trim(text);
    // At most nine digits, so the largest value is 999999999, which fits a long of 32 bits, and
    // the conversion below cannot overflow.
    if (t.empty() || t.size() > 9) return std::nullopt;
    for (char c : t)
        if (c < '0' || c > '9') return std::nullopt;
    // Going through the number takes off leading zeros: "03" becomes "3", and "0" stays "0".
    return std::to_string(std::atol(t.c_str()));
}

// Splits one typed figure into whole and half baths, called once for each of the two elements.
// "2.5" gives 2 and 1, "2.1" gives 2 and 1, "2.2" gives 2 and 2, and "3" gives 3 and 0.
std::optional<std::string> Baths(std::string_view text, bool half) {
    const std::string t = Trim(text);
    const auto point = t.find('.');
    // Without a point, `point` is npos and substr takes the whole text.
    auto whole = CountOfText(t.substr(0, point));
    // Checked before the half baths too, so that both elements depend on a readable whole part:
    // ".5" or "x.5" gives neither of them.
    if (!whole) return std::nullopt;
    if (!half) return whole;
    // No point still says something: there are no half baths, so "0" is written and the element is
    // not left out.
    if (point == std::string::npos) return std::string("0");
    const std::string after = t.substr(point + 1);
    // A 5 is read as the decimal fraction, half a bath, and not as a count. Five half baths
    // therefore cannot be expressed in this notation.
    if (after == "5") return std::string("1");
    // Any other digits after the point are a count: "2.1" is one half bath and "2.2" two. With
    // nothing after the point, as in "2.", the count cannot be read and no text results.
    return CountOfText(after);
}

// The text for a field stored as a number. Codes become one of the row's names, counts must be
// whole, and other kinds are written as a plain decimal without further checks.
std::optional<std::string> FromNumber(const UadRow& row, float value) {
    // Zero gives no text, so an element is left out and not filled with 0. Infinity and NaN have
    // no decimal form and are turned away here, before the conversions below.
    if (value == 0 || !std::isfinite(value)) return std::nullopt;
    if (row.value == V::Code) {
        const int code = static_cast<int>(value);
        // The cast cuts off a fraction, so comparing it with the original refuses a code such as
        // 1.5, and codes count from 1.
        if (code != value || code < 1) return std::nullopt;
        // The names are in the order of the codes, separated by bars. For code 3 of
        // "AsIs|SubjectToRepair|SubjectToCompletionPerPlans" the loop drops two names with their
        // bars and leaves the third. Reordering the names in a row changes what stored reports
        // mean.
        std::string_view names = row.answers;
        for (int i = 1; i < code; ++i) {
            const auto bar = names.find('|');
            // The code is beyond the last name. With "FeeSimple|Leasehold", code 3 drops the first
            // name, finds no further bar and gives nothing, which is how choices the standard has
            // no name for stay out of the element.
            if (bar == std::string_view::npos) return std::nullopt;
            names.remove_prefix(bar + 1);
        }
        // Cuts at the next bar; for the last name there is none, and substr keeps the rest.
        names = names.substr(0, names.find('|'));
        // Reached with an empty name when the row has no answers at all, or when a place in the
        // list is left blank.
        if (names.empty()) return std::nullopt;
        return std::string(names);
    }
    // A count that is negative or has a fraction is left out, not rounded: 2.5 stories gives no
    // text.
    if (row.value == V::Count && (value < 0 || value != std::floor(value))) return std::nullopt;
    // Room enough for any finite float in fixed form: the largest has 39 digits, and the smallest
    // ones need fewer than 60 characters with sign and point. That is why the error code of the
    // result is not looked at.
    char text[64];
    // The fixed format keeps exponents out, so a million is "1000000" and not "1e+06". No
    // precision is given, so to_chars takes the fewest digits that read back as the same float:
    // 0.1f is written "0.1".
    const auto done = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return std::string(text, done.ptr);
}

// A proximity's word for miles, or its direction as the standard names it; empty for neither.
bool IsMiles(std::string w) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a char above 127 can have.
    for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return w == "mi" || w == "mi." || w == "mile" || w == "miles";
}

// Takes the short or the long form in any case, with one point at the end: "ne." and "Northeast"
// both give "NorthEast". "N.E." is not recognised, as the inner point stays. The view returned
// points into a static table, so it outlives the argument.
std::string_view DirectionNamed(std::string w) {
    for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!w.empty() && w.back() == '.') w.pop_back();
    // Each entry holds the short form, the long form and the standard's spelling. The first two
    // must be in capitals, because the word has been put in capitals before the comparison.
    static constexpr std::array<std::array<std::string_view, 3>, 8> kDirections = {{
        {"N", "NORTH", "North"},
        {"NE", "NORTHEAST", "NorthEast"},
        {"E", "EAST", "East"},
        {"SE", "SOUTHEAST", "SouthEast"},
        {"S", "SOUTH", "South"},
        {"SW", "SOUTHWEST", "SouthWest"},
        {"W", "WEST", "West"},
        {"NW", "NORTHWEST", "NorthWest"},
    }};
    // Whole words are compared, not beginnings, so "S" does not match "SE" and the order of the
    // table does not matter.
    for (const auto& d : kDirections)
        if (w == d[0] || w == d[1]) return d[2];
    return {};
}

// The text for a field typed as text. Each kind either reads the whole text or gives nothing, so a
// remark typed in place of a figure is never written in part.
std::optional<std::string> FromText(const UadRow& row, const std::string& text) {
    // Spaces alone count as an empty field for every kind.
    if (Trim(text).empty()) return std::nullopt;
    switch (row.value) {
        case V::Text:
        case V::Line:
            // Passed on as typed, with any spaces around it; trimming served only for the test
            // above. A V::Line row gives its own line only and does no joining here.
            return text;
        case V::Amount:
        case V::Number:
            // Measures follow the same rule as money: an area of "1,850" gives "1850", while "1850
            // sf" gives nothing.
            return AmountOfText(text);
        case V::Count:
            return CountOfText(text);
        case V::Year: {
            const auto year = CountOfText(text);
            // The length is taken after leading zeros are gone, so "1985" passes, while "85" and
            // "0985" do not.
            if (!year || year->size() != 4) return std::nullopt;
            return year;
        }
        case V::Date: {
            // What ReadWrittenDate cannot read gives no text, so the date element never carries
            // the raw typed words.
            const auto date = ReadWrittenDate(text);
            if (!date) return std::nullopt;
            return date->Iso();
        }
        case V::ProximityMiles:
            // The same text is read once for the distance and once for the direction, by two rows.
            // Since ReadProximity takes all or nothing, the two elements cannot come from
            // different readings.
            return ReadProximity(text).miles;
        case V::ProximityDirection:
            return ReadProximity(text).direction;
        case V::FullBaths:
            return Baths(text, false);
        case V::HalfBaths:
            return Baths(text, true);
        case V::Code:
            // A code is picked by its stored number; a typed text has no place in the row's list
            // of names.
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

// Splits the text at spaces and accepts it only when every word is understood. "0.5 mi NE" gives
// the miles "0.5" and the direction "NorthEast", and "NE 0.5mi" gives the same, as the order is
// free. The direction may be missing, the distance may not. A single word that does not fit, as in
// "0.5 mi NE approx", empties the whole result.
UadProximity ReadProximity(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    // The space added at the end closes the last word inside the loop, so no separate step is
    // needed after it.
    for (const char c : std::string(text) + ' ') {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            // Only reached with letters collected, so several spaces in a row make no empty words.
            words.push_back(word);
            word.clear();
        }
    }
    // A number with "mi" after it or joined to it ("0.5mi"), a direction, nothing else.
    UadProximity read;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // Directions are tried first; what is not one must be a distance, or the text is refused.
        if (const auto direction = DirectionNamed(w); !direction.empty()) {
            // A second direction makes the text unclear and drops what was read before it too.
            // "0.5 mi N E" fails in this way, as N and E are two words.
            if (read.direction) return {};
            read.direction = std::string(direction);
            continue;
        }
        // Measures the run of digits and points at the start of the word. A sign is not part of
        // it, so "-1" leaves an empty number, which IsDecimal refuses.
        std::size_t digits = 0;
        while (digits < w.size() &&
               (std::isdigit(static_cast<unsigned char>(w[digits])) || w[digits] == '.'))
            ++digits;
        const std::string number = w.substr(0, digits);
        // The unit in the same word: in "0.5mi" three characters belong to the number and the rest
        // is "mi".
        const bool unitJoined = digits < w.size() && IsMiles(w.substr(digits));
        // The unit as the next word: the number has to fill its own word, and the bound on `i` is
        // tested before the next word is looked at.
        const bool unitNext = digits == w.size() && i + 1 < words.size() && IsMiles(words[i + 1]);
        // Refuses a second distance, a word that starts with no valid number, and a number without
        // its unit, such as "0.5 NE" or "2 blocks".
        if (read.miles || !IsDecimal(number) || (!unitJoined && !unitNext)) return {};
        // Evens out the two forms IsDecimal lets through: ".5" becomes "0.5", and below "5."
        // becomes "5". The check above has ensured that `number` is not empty.
        read.miles = number.front() == '.' ? "0" + number : number;
        if (read.miles->back() == '.') read.miles->pop_back();
        // Skips the unit word that was used here. Left in place, it would be taken for the next
        // distance, and the whole text would be refused.
        if (unitNext) ++i;
    }
    // A direction alone is not enough: "NE" gives an empty result, so neither of the two proximity
    // rows writes anything.
    if (!read.miles) return {};
    return read;
}

// A view of the constant table, valid as long as the program runs. A field may have several rows,
// as the baths and the proximity have, and several rows may share a path, as the comment lines do,
// so neither can serve as a unique key.
std::span<const UadRow> UadMap() {
    return kRows;
}

// In the order of definition, in which each prefix comes after the ones it uses.
std::span<const UadPrefix> UadPrefixes() {
    return kPrefixes;
}

// `number` matters only for paths under "$C", whose prefix holds the "{n}"; for the other rows any
// number gives the same path.
std::string UadPath(const UadRow& row, int number) {
    return UadExpand(row.path, number);
}

// Turns the shorthand into a full path. For number 2, "$C/ADDRESS/CityName" ends as
// "...PropertyOrdinalNumber='2']/ADDRESS/CityName". The search for each name starts over after a
// replacement, and it comes to an end because no prefix contains its own name.
std::string UadExpand(std::string_view written, int number) {
    std::string path(written);
    // The prefixes are written in terms of those before them: the last first.
    for (auto p = kPrefixes.rbegin(); p != kPrefixes.rend(); ++p)
        for (auto at = path.find(p->name); at != std::string::npos; at = path.find(p->name))
            path.replace(at, p->name.size(), p->path);
    // Done after the prefixes, because the "{n}" comes into the path only with the text of "$C".
    // The number is put in as given, with no check of its range.
    for (auto at = path.find("{n}"); at != std::string::npos; at = path.find("{n}"))
        path.replace(at, 3, std::to_string(number));
    return path;
}

// How the field is stored decides the reader, not the row's kind: an amount may be typed text or a
// number, and each way has its own rules for what gives nothing. The row and the field are not
// compared, so the caller must pass a field that the row is meant for, with the right number.
std::optional<std::string> UadElementText(const UadRow& row, const Report& r, const FieldRef& f) {
    if (ShapeOf(f.entry->member).texts) return FromText(row, Text(r, f));
    return FromNumber(row, Number(r, f));
}

// The value as stored, without a row and without the checks of UadElementText: text comes back as
// typed, an unreadable date included, and a number that is zero gives "0" where FromNumber would
// give nothing.
std::string StoredValueText(const Report& r, const FieldRef& f) {
    if (ShapeOf(f.entry->member).texts) return Text(r, f);
    const float value = Number(r, f);
    char text[64];
    // With no format named, to_chars picks the shorter of the fixed and the exponent form, so
    // 200000 comes out as "2e+05", while 125000 stays "125000". Either way it reads back as the
    // same float.
    const auto done = std::to_chars(text, text + sizeof text, value);
    return std::string(text, done.ptr);
}

// Tells whether some exact row covers the field, by the identity of its entry and not by a name. A
// row with number 0 covers every number of the field; another covers its own number only. The
// subject's zip code has such a row; the baths, with approximate rows only, have none. True says
// nothing about the value: an amount that cannot be read still gives no element text.
bool HasExactRow(const FieldRef& f) {
    for (const UadRow& row : kRows)
        if (row.field == f.entry && row.match == M::Exact &&
            (row.number == 0 || row.number == f.number))
            return true;
    return false;
}

}  // namespace vedo
