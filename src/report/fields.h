// The report's fields, one entry each, under the names the code uses for them. Unused elements,
// the spare ones and the working copies are entries too, under `internal.`, so that every element
// of `Report` belongs to exactly one entry. `Catalogue()` (field_catalogue.cpp) lists them all.
#pragma once

#include "report/field_catalogue.h"

namespace vedo::fields {

// Describes the data of a property appraisal report as compile-time entries, each saying where a
// value sits, how it is entered and what it means. Text(), Number() and Code() build an entry from
// a name, a `Member`, a position, an `EntryRule` and a description; Over() spreads it over a
// range, InColumn() picks a column of a two-dimensional member and StartingAs() supplies a
// starting value. Entries hold no report values, so member and position lead from an entry to its
// data. The entries of one member must tile it without gap or overlap. Declaring a constant does
// not list it; the catalogue must name it too.
inline constexpr FieldEntry kSubjectUnused0 =
    Text("internal.subject_text_0", Member::SubjectText, 0, EntryRule::None, 0,
         "Element 0 of the subject's texts, never used");
// The third argument is the position inside the member and the number after the rule is the length
// of the text, here 30 at element 1. The position ties the entry to its data, not the order of the
// constants: moving this entry changes nothing, while turning the 1 into a 2 would give the census
// tract's element two entries and leave element 1 with none.
inline constexpr FieldEntry kSubjectOwner =
    Text("subject.owner", Member::SubjectText, 1, EntryRule::FieldText, 30, "Owner");
inline constexpr FieldEntry kSubjectCensusTract =
    Text("subject.census_tract", Member::SubjectText, 2, EntryRule::FieldText, 11, "Census tract");
inline constexpr FieldEntry kSubjectMapReference = Text(
    "subject.map_reference", Member::SubjectText, 3, EntryRule::FieldText, 10, "Map reference");
inline constexpr FieldEntry kSubjectZip =
    Text("subject.zip", Member::SubjectText, 4, EntryRule::FieldText, 6, "Zip code");
inline constexpr FieldEntry kSubjectAddress =
    Text("subject.address", Member::SubjectText, 5, EntryRule::FieldText, 30, "Property address");
inline constexpr FieldEntry kSubjectCity =
    Text("subject.city", Member::SubjectText, 6, EntryRule::FieldText, 11, "City");
inline constexpr FieldEntry kSubjectCounty =
    Text("subject.county", Member::SubjectText, 7, EntryRule::FieldText, 15, "County");
inline constexpr FieldEntry kSubjectState =
    Text("subject.state", Member::SubjectText, 8, EntryRule::FieldText, 3, "State");
inline constexpr FieldEntry kSubjectLegalDescription =
    Text("subject.legal_description", Member::SubjectText, 9, EntryRule::FieldText, 45,
         "Legal description");
// This price is a text in SubjectText, while `kSubjectPrice` is a number in CompPrice element 0.
// They are separate elements with separate entry rules, so code that needs to calculate has to use
// the number or convert this text first.
inline constexpr FieldEntry kSubjectSalePrice = Text(
    "subject.sale_price", Member::SubjectText, 10, EntryRule::FieldText, 9, "Sale price, as typed");
// The sales grid has its own date of sale for the subject, `kSalesSubjectDateOfSale`, held in row
// 6 of another member. The two entries name different elements, so a change to one of them does
// not by itself reach the other.
inline constexpr FieldEntry kSubjectSaleDate =
    Text("subject.sale_date", Member::SubjectText, 11, EntryRule::FieldText, 6, "Date of sale");
inline constexpr FieldEntry kSubjectLender =
    Text("subject.lender", Member::SubjectText, 12, EntryRule::FieldText, 33, "Lender/client");
inline constexpr FieldEntry kSubjectLenderAddress =
    Text("subject.lender_address", Member::SubjectText, 13, EntryRule::FieldText, 33,
         "Lender's address");
inline constexpr FieldEntry kSubjectTaxes =
    Text("subject.taxes", Member::SubjectText, 14, EntryRule::FieldText, 10, "Real estate taxes");
inline constexpr FieldEntry kSubjectTaxYear =
    Text("subject.tax_year", Member::SubjectText, 15, EntryRule::FieldText, 4, "Tax year");
// Three characters leave room for whole amounts up to 999. The element is a text like the rest of
// SubjectText, so the amount must be converted before it can enter a calculation.
inline constexpr FieldEntry kSubjectHoaPerMonth =
    Text("subject.hoa_per_month", Member::SubjectText, 16, EntryRule::FieldText, 3,
         "Homeowners' association, $ per month");
// EntryRule::None here does not mean that the element is free for other use: its value is printed.
// That is why the name starts with `subject.` and not `internal.`, unlike elements 0 and 18 of the
// same member, which carry the same rule and the same length of 0.
inline constexpr FieldEntry kSubjectPrintedOnly =
    Text("subject.printed_only", Member::SubjectText, 17, EntryRule::None, 0,
         "Printed on side one; only a report file fills it");
inline constexpr FieldEntry kSubjectUnused18 =
    Text("internal.subject_text_18", Member::SubjectText, 18, EntryRule::None, 0,
         "Element 18 of the subject's texts, never used");
// A Code entry gives its lowest and highest code after the position, here 1 and 4, followed by the
// rule and a length. The Code entries in this header all start their range at 1, so the 0 of a
// template lies outside the range, and code that reads this element must expect it as well as 1 to
// 4.
inline constexpr FieldEntry kPropertyRights =
    Code("subject.property_rights", Member::PropertyRightsCode, 0, 1, 4, EntryRule::TypedCode, 1,
         "Property rights appraised: 1 fee, 2 leasehold, 3 condominium (FHA/VA), 4 de minimis; 0 a "
         "template");
// Both ends given to Over() belong to the range: 0 to 8 is nine elements, and element 9 has the
// next entry. Where Axis::Index is ranged, the position argument stays 0 and the range says which
// elements are meant. An entry with a range has `[]` in its name, and one without a range has
// none.
inline constexpr FieldEntry kNeighborhoodTextUnused =
    Text("internal.neighborhood_text[]", Member::NeighborhoodText, 0, EntryRule::None, 0,
         "Elements of the neighbourhood's texts never used")
        .Over(Axis::Index, 0, 8);
// The land use change also exists as a code, `kNeighborhoodLandUseChange`, in element 7 of
// NeighborhoodCode. That one is picked on a screen; this text is a different element, so setting
// the code leaves it as it is.
inline constexpr FieldEntry kNeighborhoodLandUseChangeText =
    Text("neighborhood.land_use_change_text", Member::NeighborhoodText, 9, EntryRule::None, 0,
         "Land use change, as text; no screen reaches it");
// Elements 10 to 15 hold three pairs, low, high and predominant, each with the price first and the
// age second. Prices therefore sit at 10, 12 and 14 and ages at 11, 13 and 15; a loop over one
// kind must step by two. Prices are in thousands, so a text of "95" stands for $95,000.
inline constexpr FieldEntry kNeighborhoodPriceLow =
    Text("neighborhood.price_low", Member::NeighborhoodText, 10, EntryRule::ValueTextDotEmpties, 0,
         "Single family price range, low ($000)");
inline constexpr FieldEntry kNeighborhoodAgeLow =
    Text("neighborhood.age_low", Member::NeighborhoodText, 11, EntryRule::ValueTextDotEmpties, 0,
         "Single family age range, low (yrs)");
inline constexpr FieldEntry kNeighborhoodPriceHigh =
    Text("neighborhood.price_high", Member::NeighborhoodText, 12, EntryRule::ValueTextDotEmpties, 0,
         "Single family price range, high ($000)");
inline constexpr FieldEntry kNeighborhoodAgeHigh =
    Text("neighborhood.age_high", Member::NeighborhoodText, 13, EntryRule::ValueTextDotEmpties, 0,
         "Single family age range, high (yrs)");
// The predominant price has a position of its own next to the low and the high one. It is entered
// with the same rule as those two, so it is not marked as a value worked out from them.
inline constexpr FieldEntry kNeighborhoodPricePredominant =
    Text("neighborhood.price_predominant", Member::NeighborhoodText, 14,
         EntryRule::ValueTextDotEmpties, 0, "Single family price, predominant ($000)");
inline constexpr FieldEntry kNeighborhoodAgePredominant =
    Text("neighborhood.age_predominant", Member::NeighborhoodText, 15,
         EntryRule::ValueTextDotEmpties, 0, "Single family age, predominant (yrs)");
inline constexpr FieldEntry kNeighborhoodPrintedOnly =
    Text("neighborhood.printed_only", Member::NeighborhoodText, 16, EntryRule::None, 0,
         "Printed on side one; only a report file fills it");
// This entry shares the name `internal.neighborhood_text[]` with the one for elements 0 to 8. The
// name alone therefore does not identify an entry; name and element number together do, because
// the ranges 0 to 8 and 17 to 18 do not meet. Widening either range must keep them apart.
inline constexpr FieldEntry kNeighborhoodTextUnused17 =
    Text("internal.neighborhood_text[]", Member::NeighborhoodText, 0, EntryRule::None, 0,
         "Elements of the neighbourhood's texts never used")
        .Over(Axis::Index, 17, 18);
// The one entry with EntryRule::Working: its content belongs to editing and not to the appraisal.
// It has room for elements 0 to 18, and the highest element that an EntryRule::PickedCode entry
// uses is 12, in the neighbourhood ratings and the car storage. Because it is overwritten by
// whichever screen was edited last, its numbers say nothing about any particular list of codes.
inline constexpr FieldEntry kCodeScratch =
    Number("internal.code_scratch[]", Member::CodeScratch, 0, EntryRule::Working,
           "The option picker's working copy of the codes of the screen last edited")
        .Over(Axis::Index, 0, 18);
inline constexpr FieldEntry kCostFigureUnused0 =
    Number("internal.cost_figure_0", Member::CostFigure, 0, EntryRule::None,
           "Element 0 of the cost figures, never used");
// Derived from two other members: `kDwellingArea1` and `kDwellingRate1`, both at element 1. With
// 1,500 square feet at 40 per square foot the result is 60,000. A value stored here directly does
// not change the area or the rate, so the line would no longer agree with its own factors.
inline constexpr FieldEntry kCostDwelling1 =
    Number("cost.dwelling_1_cost", Member::CostFigure, 1, EntryRule::Derived,
           "Dwelling, first line: square feet times cost per square foot");
// Same product as the first line, from element 2 of DwellingArea and DwellingRate. The line number
// is the position in all three members, so 300 square feet at 50 in the elements numbered 2 make
// 15,000 here.
inline constexpr FieldEntry kCostDwelling2 =
    Number("cost.dwelling_2_cost", Member::CostFigure, 2, EntryRule::Derived,
           "Dwelling, second line: square feet times cost per square foot");
// An entered amount, not a product like the two dwelling lines. What the extras are is held apart
// from the cost, in CostComment. For the elements 3 to 6 of CostFigure the description is found 12
// places further on: the cost at 3 goes with the text at 15, and the cost at 6 with the text at
// 18.
inline constexpr FieldEntry kCostExtras1 =
    Number("cost.extras_1_cost", Member::CostFigure, 3, EntryRule::NumberZeroKeeps,
           "Extras, first line: cost");
inline constexpr FieldEntry kCostExtras2 =
    Number("cost.extras_2_cost", Member::CostFigure, 4, EntryRule::NumberZeroKeeps,
           "Extras, second line: cost");
inline constexpr FieldEntry kCostEnergyItems =
    Number("cost.energy_items_cost", Member::CostFigure, 5, EntryRule::NumberZeroKeeps,
           "Special energy efficient items: cost");
// Last of the four costs that have a description in CostComment, here at 6 + 12 = 18. Element 7
// breaks the pattern: it is the garage, which has an area and a rate in place of a description.
inline constexpr FieldEntry kCostPatio =
    Number("cost.patio_porch_cost", Member::CostFigure, 6, EntryRule::NumberZeroKeeps,
           "Porches, patios, etc.: cost");
// The garage's factors lie in this same member, the rate at 17 and the area at 18, whereas the
// dwelling lines take theirs from members of their own. For example, 400 square feet at 20 per
// square foot make 8,000 at element 7.
inline constexpr FieldEntry kCostGarage =
    Number("cost.garage_cost", Member::CostFigure, 7, EntryRule::Derived,
           "Garage/carport: square feet times cost per square foot");
// This entered amount sits between the garage cost and the total, but it is not a cost per area
// and has no factors of its own. Its rule marks it as input, so a recalculation of the derived
// figures must leave it alone.
inline constexpr FieldEntry kCostSiteImprovements =
    Number("cost.site_improvements", Member::CostFigure, 8, EntryRule::NumberZeroKeeps,
           "Site improvements \"as is\" (driveway, landscaping, etc.)");
// Marked as derived, so it follows from other figures and has to be brought up to date when one of
// them changes. The elements 9, 10, 11 and 13 are all results, with the entered site value at 12
// standing among them; a loop that clears or recalculates 9 to 13 as one block would destroy that
// input.
inline constexpr FieldEntry kCostTotalNew = Number("cost.total_cost_new", Member::CostFigure, 9,
                                                   EntryRule::Derived, "Total estimated cost new");
// The entered parts are at elements 14, 15 and 16, physical, functional and external, which means
// that the total stands before its parts in the member. Working through the figures in order of
// position would reach this total before the entries it depends on.
inline constexpr FieldEntry kCostTotalDepreciation =
    Number("cost.total_depreciation", Member::CostFigure, 10, EntryRule::Derived,
           "Less depreciation, in total");
inline constexpr FieldEntry kCostDepreciatedImprovements =
    Number("cost.depreciated_improvements", Member::CostFigure, 11, EntryRule::Derived,
           "Depreciated value of improvements");
// Entered by hand although the elements on both sides of it are derived. Reading back a report
// must keep this figure, since no other entry holds the site's value.
inline constexpr FieldEntry kCostSiteValue = Number(
    "cost.site_value", Member::CostFigure, 12, EntryRule::NumberZeroKeeps, "Estimated site value");
// The result of the cost approach. The other two approaches have their values in members of their
// own, `kSalesIndicatedValue` and `kIncomeValue`, and the final estimate is a fourth one,
// `kEstimatedValue`, so four separate values have to be told apart.
inline constexpr FieldEntry kCostIndicatedValue =
    Number("cost.indicated_value", Member::CostFigure, 13, EntryRule::Derived,
           "Indicated value by cost approach");
// First of the three entered depreciation figures. They are numbers used by the cost approach; the
// written explanation of the same subject is in `kCommentsDepreciation1` and the three lines after
// it, which no figure depends on.
inline constexpr FieldEntry kCostPhysicalDepreciation =
    Number("cost.physical_depreciation", Member::CostFigure, 14, EntryRule::NumberZeroKeeps,
           "Depreciation: physical");
inline constexpr FieldEntry kCostFunctionalDepreciation =
    Number("cost.functional_depreciation", Member::CostFigure, 15, EntryRule::NumberZeroKeeps,
           "Depreciation: functional");
inline constexpr FieldEntry kCostExternalDepreciation =
    Number("cost.external_depreciation", Member::CostFigure, 16, EntryRule::NumberZeroKeeps,
           "Depreciation: external");
// A factor of the derived garage cost at element 7. Its rule, EntryRule::NumberZeroKeeps, differs
// from EntryRule::NumberNoneBelowOne on the dwelling rates, so the two kinds of rate do not share
// their handling of small numbers even though they play the same part in a product.
inline constexpr FieldEntry kCostGarageRate =
    Number("cost.garage_rate", Member::CostFigure, 17, EntryRule::NumberZeroKeeps,
           "Garage/carport: cost per square foot");
// The other factor of the garage cost. It stands after the rate here, at 18 against 17, so the
// pair has to be addressed by name or position and not by assuming that the area comes first.
inline constexpr FieldEntry kCostGarageArea =
    Number("cost.garage_area", Member::CostFigure, 18, EntryRule::NumberZeroKeeps,
           "Garage/carport: square feet");
inline constexpr FieldEntry kCostCommentUnused0 =
    Text("internal.cost_comment_0", Member::CostComment, 0, EntryRule::None, 0,
         "Element 0 of the cost comments, never used");
// One entry stands for fourteen lines, elements 1 to 14, each of up to 40 characters, or 560 in
// all. The range must end at 14, because CostComment goes on at 15 with descriptions of cost lines
// that are entered elsewhere and under another rule.
inline constexpr FieldEntry kCostComments =
    Text("cost.comment[]", Member::CostComment, 0, EntryRule::FieldText, 40,
         "Comments on the cost approach and the measurements, one line each")
        .Over(Axis::Index, 1, 14);
// Although it lies in the member of the comments, this text belongs to the cost at element 3 of
// CostFigure. Moving one of them means moving the other too, since the pairing rests on positions
// alone and no entry refers to its partner.
inline constexpr FieldEntry kCostExtras1Description =
    Text("cost.extras_1_description", Member::CostComment, 15, EntryRule::ValueText, 18,
         "Extras, first line: what they are");
inline constexpr FieldEntry kCostExtras2Description =
    Text("cost.extras_2_description", Member::CostComment, 16, EntryRule::ValueText, 18,
         "Extras, second line: what they are");
// Only 8 characters, against 18 for the two lines of extras and 12 for the porches. The lengths
// belong to the single entries, so code that handles the four descriptions together has to take
// each length from its own entry.
inline constexpr FieldEntry kCostEnergyItemsDescription =
    Text("cost.energy_items_description", Member::CostComment, 17, EntryRule::ValueText, 8,
         "Special energy efficient items: what they are");
inline constexpr FieldEntry kCostPatioDescription =
    Text("cost.patio_porch_description", Member::CostComment, 18, EntryRule::ValueText, 12,
         "Porches, patios, etc.: what they are");
// Not shown does not mean not saved: these eight lines, 19 to 26, are part of the file. Dropping
// them from the member or from the catalogue would change what is kept there, so they are listed
// with EntryRule::None and a length of 0.
inline constexpr FieldEntry kCostCommentSpare =
    Text("internal.cost_comment[]", Member::CostComment, 0, EntryRule::None, 0,
         "Cost comment lines no screen shows, kept in the file")
        .Over(Axis::Index, 19, 26);
inline constexpr FieldEntry kGeneralCommentUnused0 =
    Text("internal.general_comment_0", Member::GeneralComment, 0, EntryRule::None, 0,
         "Element 0 of the general comments, never used");
// The first line is shorter than the two that follow, 65 characters against 77. The three together
// hold 219, and text that runs over from one line to the next has to be broken by each line's own
// length.
inline constexpr FieldEntry kCommentsFeatures1 =
    Text("comments.additional_features_1", Member::GeneralComment, 1, EntryRule::FieldText, 65,
         "Additional features, line 1");
inline constexpr FieldEntry kCommentsFeatures2 =
    Text("comments.additional_features_2", Member::GeneralComment, 2, EntryRule::FieldText, 77,
         "Additional features, line 2");
inline constexpr FieldEntry kCommentsFeatures3 =
    Text("comments.additional_features_3", Member::GeneralComment, 3, EntryRule::FieldText, 77,
         "Additional features, line 3");
// The second group in GeneralComment, elements 4 to 7. Its first line takes 31 characters and the
// other three 77 each, 262 together. The groups follow one another without a gap, so adding a line
// to one of them would shift the positions of those behind it.
inline constexpr FieldEntry kCommentsDepreciation1 =
    Text("comments.depreciation_1", Member::GeneralComment, 4, EntryRule::FieldText, 31,
         "Depreciation (physical, functional and external inadequacies, repairs needed, "
         "modernization), line 1");
inline constexpr FieldEntry kCommentsDepreciation2 =
    Text("comments.depreciation_2", Member::GeneralComment, 5, EntryRule::FieldText, 77,
         "Depreciation, line 2");
inline constexpr FieldEntry kCommentsDepreciation3 =
    Text("comments.depreciation_3", Member::GeneralComment, 6, EntryRule::FieldText, 77,
         "Depreciation, line 3");
inline constexpr FieldEntry kCommentsDepreciation4 =
    Text("comments.depreciation_4", Member::GeneralComment, 7, EntryRule::FieldText, 77,
         "Depreciation, line 4");
// Only 11 characters, so that almost all of this comment has to go into the following three lines:
// 11 + 77 + 77 + 77 is 242. A text longer than 11 characters must not be measured against the 77
// of the lines below.
inline constexpr FieldEntry kCommentsMarket1 =
    Text("comments.market_conditions_1", Member::GeneralComment, 8, EntryRule::FieldText, 11,
         "General market conditions and prevalence and impact in subject/market area, line 1");
inline constexpr FieldEntry kCommentsMarket2 =
    Text("comments.market_conditions_2", Member::GeneralComment, 9, EntryRule::FieldText, 77,
         "General market conditions, line 2");
inline constexpr FieldEntry kCommentsMarket3 =
    Text("comments.market_conditions_3", Member::GeneralComment, 10, EntryRule::FieldText, 77,
         "General market conditions, line 3");
inline constexpr FieldEntry kCommentsMarket4 =
    Text("comments.market_conditions_4", Member::GeneralComment, 11, EntryRule::FieldText, 77,
         "General market conditions, line 4");
// These three elements are still part of the file, unlike the range after them, though both carry
// EntryRule::None. The rule says how an element is entered and not whether it is stored; the
// description is what tells the two ranges apart.
inline constexpr FieldEntry kGeneralCommentKept =
    Text("internal.general_comment[]", Member::GeneralComment, 0, EntryRule::None, 0,
         "General comment lines kept in the file that no screen edits")
        .Over(Axis::Index, 12, 14);
// Shares its name with the previous entry, so `internal.general_comment[]` covers 12 to 28 in two
// pieces. They are kept as two entries because one part is kept in the file and the other is never
// used; joining them would lose that difference.
inline constexpr FieldEntry kGeneralCommentUnused =
    Text("internal.general_comment[]", Member::GeneralComment, 0, EntryRule::None, 0,
         "General comment elements never used")
        .Over(Axis::Index, 15, 28);
// Covers the whole of its member from element 0, in contrast to the lists in which element 0 is
// set aside and numbering starts at 1. The elements are part of the file, so unused here does not
// mean that they can be removed.
inline constexpr FieldEntry kSpareTextA =
    Text("internal.spare_text_a[]", Member::SpareTextA, 0, EntryRule::None, 0,
         "Spare texts, kept in the file and used by nothing else")
        .Over(Axis::Index, 0, 14);
inline constexpr FieldEntry kPropertyRatingUnused0 =
    Number("internal.property_rating_0", Member::PropertyRating, 0, EntryRule::None,
           "Element 0 of the property ratings, never used");
// First of ten ratings in elements 1 to 10. They share the range 1 to 4, and the meaning of the
// numbers is written out here once. A low number is the better rating, so comparing two ratings by
// size gives the reverse of what one might expect: 1 is good and 4 is poor.
inline constexpr FieldEntry kRatingQuality =
    Code("rating.quality_of_construction", Member::PropertyRating, 1, 1, 4, EntryRule::PickedCode,
         0, "Quality of construction: 1 good, 2 average, 3 fair, 4 poor");
inline constexpr FieldEntry kRatingCondition =
    Code("rating.condition_of_improvements", Member::PropertyRating, 2, 1, 4, EntryRule::PickedCode,
         0, "Condition of improvements");
inline constexpr FieldEntry kRatingRoomSizes =
    Code("rating.room_sizes_layout", Member::PropertyRating, 3, 1, 4, EntryRule::PickedCode, 0,
         "Room sizes/layout");
inline constexpr FieldEntry kRatingClosets =
    Code("rating.closets_storage", Member::PropertyRating, 4, 1, 4, EntryRule::PickedCode, 0,
         "Closets and storage");
inline constexpr FieldEntry kRatingInsulation =
    Code("rating.energy_efficiency", Member::PropertyRating, 5, 1, 4, EntryRule::PickedCode, 0,
         "Insulation, energy efficiency");
inline constexpr FieldEntry kRatingPlumbing =
    Code("rating.plumbing", Member::PropertyRating, 6, 1, 4, EntryRule::PickedCode, 0,
         "Plumbing, adequacy and condition");
inline constexpr FieldEntry kRatingElectrical =
    Code("rating.electrical", Member::PropertyRating, 7, 1, 4, EntryRule::PickedCode, 0,
         "Electrical, adequacy and condition");
inline constexpr FieldEntry kRatingKitchen =
    Code("rating.kitchen_cabinets", Member::PropertyRating, 8, 1, 4, EntryRule::PickedCode, 0,
         "Kitchen cabinets, adequacy and condition");
// A rating of the property, in PropertyRating, although it looks at the neighbourhood. The ratings
// of the neighbourhood itself are in NeighborhoodRating, where the range ends at 5 instead of 4.
inline constexpr FieldEntry kRatingCompatibility =
    Code("rating.compatibility", Member::PropertyRating, 9, 1, 4, EntryRule::PickedCode, 0,
         "Compatibility to neighbourhood");
inline constexpr FieldEntry kRatingAppeal =
    Code("rating.appeal_marketability", Member::PropertyRating, 10, 1, 4, EntryRule::PickedCode, 0,
         "Appeal and marketability");
// From here on the member no longer holds codes. Elements 11 and 12 are numbers of years, entered
// under a different rule, so a loop over the ratings has to stop at 10; a life of 35 years would
// otherwise be taken for a code outside 1 to 4.
inline constexpr FieldEntry kRatingEconomicLife =
    Number("rating.remaining_economic_life", Member::PropertyRating, 11, EntryRule::NumberZeroKeeps,
           "Estimated remaining economic life (yrs)");
inline constexpr FieldEntry kRatingPhysicalLife =
    Number("rating.remaining_physical_life", Member::PropertyRating, 12, EntryRule::NumberZeroKeeps,
           "Estimated remaining physical life (yrs)");
inline constexpr FieldEntry kPropertyRatingUnused =
    Number("internal.property_rating[]", Member::PropertyRating, 0, EntryRule::None,
           "Property rating elements never used")
        .Over(Axis::Index, 13, 14);
inline constexpr FieldEntry kNeighborhoodRatingUnused0 =
    Number("internal.neighborhood_rating_0", Member::NeighborhoodRating, 0, EntryRule::None,
           "Element 0 of the neighbourhood ratings, never used");
// Twelve ratings under one entry, elements 1 to 12. They start as "2", average, so an item nobody
// has looked at cannot be told from one rated average on purpose. The starting value is handed
// over as a text although the entry is a code. The range runs to 5, because these items also know
// the answer none.
inline constexpr FieldEntry kNeighborhoodRatings =
    Code("neighborhood.rating[]", Member::NeighborhoodRating, 0, 1, 5, EntryRule::PickedCode, 0,
         "Neighbourhood rating items of screen D: 1 good, 2 average, 3 fair, 4 poor, 5 none")
        .Over(Axis::Index, 1, 12)
        .StartingAs("2");
// Closes the member behind the twelve ratings. It is built with Number() and not Code(), so
// elements 13 and 14 have no range of valid codes and do not take part in the starting value of
// the ratings.
inline constexpr FieldEntry kNeighborhoodRatingUnused =
    Number("internal.neighborhood_rating[]", Member::NeighborhoodRating, 0, EntryRule::None,
           "Neighbourhood rating elements never used")
        .Over(Axis::Index, 13, 14);
// Fifteen numbers, 0 to 14, with a member to themselves. `kSpareTextA` has the same range but is a
// text member, so the two are separate blocks of the file despite their equal size.
inline constexpr FieldEntry kSpareNumberA =
    Number("internal.spare_number_a[]", Member::SpareNumberA, 0, EntryRule::None,
           "Spare numbers, kept in the file and used by nothing else")
        .Over(Axis::Index, 0, 14);
inline constexpr FieldEntry kCarStorageUnused0 =
    Number("internal.car_storage_0", Member::CarStorageCode, 0, EntryRule::None,
           "Element 0 of the car storage codes, never used");
// Yes is 1 and no is 2 throughout the car storage codes, so they cannot be used as truth values: a
// no is not zero and would count as true in a C++ condition. Code has to compare with 1.
inline constexpr FieldEntry kCarGarage =
    Code("car_storage.garage", Member::CarStorageCode, 1, 1, 2, EntryRule::PickedCode, 0,
         "Car storage: garage, 1 yes 2 no");
inline constexpr FieldEntry kCarCarport = Code("car_storage.carport", Member::CarStorageCode, 2, 1,
                                               2, EntryRule::PickedCode, 0, "Car storage: carport");
// None is an item of its own with its own yes or no, not the absence of the others. The entries
// tie no item to another, so this one can say yes while the garage says yes as well, and a reader
// of the report must be ready for both.
inline constexpr FieldEntry kCarNone = Code("car_storage.none", Member::CarStorageCode, 3, 1, 2,
                                            EntryRule::PickedCode, 0, "Car storage: none");
inline constexpr FieldEntry kCarAttached =
    Code("car_storage.attached", Member::CarStorageCode, 4, 1, 2, EntryRule::PickedCode, 0,
         "Car storage: attached");
inline constexpr FieldEntry kCarDetached =
    Code("car_storage.detached", Member::CarStorageCode, 5, 1, 2, EntryRule::PickedCode, 0,
         "Car storage: detached");
inline constexpr FieldEntry kCarBuiltIn =
    Code("car_storage.built_in", Member::CarStorageCode, 6, 1, 2, EntryRule::PickedCode, 0,
         "Car storage: built-in");
// Adequate and inadequate are two separate yes or no items and not the two answers of one
// question. Both elements have to be set for a consistent statement, since a 2 here is not the
// same thing as a 1 in element 8.
inline constexpr FieldEntry kCarAdequate =
    Code("car_storage.adequate", Member::CarStorageCode, 7, 1, 2, EntryRule::PickedCode, 0,
         "Car storage: adequate");
inline constexpr FieldEntry kCarInadequate =
    Code("car_storage.inadequate", Member::CarStorageCode, 8, 1, 2, EntryRule::PickedCode, 0,
         "Car storage: inadequate");
inline constexpr FieldEntry kCarElectricDoor =
    Code("car_storage.electric_door", Member::CarStorageCode, 9, 1, 2, EntryRule::PickedCode, 0,
         "Car storage: electric door");
inline constexpr FieldEntry kCarHouseEntry =
    Code("car_storage.house_entry", Member::CarStorageCode, 10, 1, 2, EntryRule::PickedCode, 0,
         "Car storage: house entry");
inline constexpr FieldEntry kCarOutsideEntry =
    Code("car_storage.outside_entry", Member::CarStorageCode, 11, 1, 2, EntryRule::PickedCode, 0,
         "Car storage: outside entry");
inline constexpr FieldEntry kCarBasementEntry =
    Code("car_storage.basement_entry", Member::CarStorageCode, 12, 1, 2, EntryRule::PickedCode, 0,
         "Car storage: basement entry");
// The two elements behind the last code. With element 0 and the codes at 1 to 12 they make up
// positions 0 to 14, each belonging to one entry. The number of cars and the condition of the
// storage are not in this member; they have members of their own.
inline constexpr FieldEntry kCarStorageUnused =
    Number("internal.car_storage[]", Member::CarStorageCode, 0, EntryRule::None,
           "Car storage elements never used")
        .Over(Axis::Index, 13, 14);
// A range from 0 to 0 is one element, yet the entry still goes through Over() and has `[]` in its
// name. Despite the `column_0` in that name its member is ImprovementColumn1, the same as for the
// two entries after it, so it is element 0 of the first column.
inline constexpr FieldEntry kImprovementUnused0 =
    Text("internal.improvement_column_0[]", Member::ImprovementColumn1, 0, EntryRule::None, 0,
         "Element 0 of the improvements grid's first column, never used")
        .Over(Axis::Index, 0, 0);
// The grid is stored by column: each column is a member and the row is the position in it. Row 4
// of the grid is therefore element 4 of five different members, and reading a row means visiting
// all five. Columns 1 to 5 differ in length, 7, 9, 9, 8 and 6, so the length goes with the column
// and not with the row.
inline constexpr FieldEntry kImprovementColumn1 =
    Text("improvements.row[].column_1", Member::ImprovementColumn1, 0, EntryRule::GridCell, 7,
         "Improvements grid, column 1 of the row; its caption and hint come from vedo.def")
        .Over(Axis::Index, 1, 9);
// Element 10, behind the nine rows. Together with the entries for 0 and for 1 to 9 it completes
// the column, and the other four columns are split at the same places, so a change in the number
// of rows touches three entries per column.
inline constexpr FieldEntry kImprovementColumn1Unused =
    Text("internal.improvement_column_1[]", Member::ImprovementColumn1, 0, EntryRule::None, 0,
         "Improvements grid, first column: elements never used")
        .Over(Axis::Index, 10, 10);
// In columns 2 to 5 the entry for element 0 and the one for element 10 share a name and are told
// apart by the element number. The first column differs: its element 0 goes by `column_0` and its
// element 10 by `column_1`.
inline constexpr FieldEntry kImprovementUnused2 =
    Text("internal.improvement_column_2[]", Member::ImprovementColumn2, 0, EntryRule::None, 0,
         "Improvements grid, second column: elements never used")
        .Over(Axis::Index, 0, 0);
inline constexpr FieldEntry kImprovementColumn2 =
    Text("improvements.row[].column_2", Member::ImprovementColumn2, 0, EntryRule::GridCell, 9,
         "Improvements grid, column 2 of the row")
        .Over(Axis::Index, 1, 9);
inline constexpr FieldEntry kImprovementColumn2Unused =
    Text("internal.improvement_column_2[]", Member::ImprovementColumn2, 0, EntryRule::None, 0,
         "Improvements grid, second column: elements never used")
        .Over(Axis::Index, 10, 10);
inline constexpr FieldEntry kImprovementUnused3 =
    Text("internal.improvement_column_3[]", Member::ImprovementColumn3, 0, EntryRule::None, 0,
         "Improvements grid, third column: elements never used")
        .Over(Axis::Index, 0, 0);
inline constexpr FieldEntry kImprovementColumn3 =
    Text("improvements.row[].column_3", Member::ImprovementColumn3, 0, EntryRule::GridCell, 9,
         "Improvements grid, column 3 of the row")
        .Over(Axis::Index, 1, 9);
inline constexpr FieldEntry kImprovementColumn3Unused =
    Text("internal.improvement_column_3[]", Member::ImprovementColumn3, 0, EntryRule::None, 0,
         "Improvements grid, third column: elements never used")
        .Over(Axis::Index, 10, 10);
inline constexpr FieldEntry kImprovementUnused4 =
    Text("internal.improvement_column_4[]", Member::ImprovementColumn4, 0, EntryRule::None, 0,
         "Improvements grid, fourth column: elements never used")
        .Over(Axis::Index, 0, 0);
inline constexpr FieldEntry kImprovementColumn4 =
    Text("improvements.row[].column_4", Member::ImprovementColumn4, 0, EntryRule::GridCell, 8,
         "Improvements grid, column 4 of the row")
        .Over(Axis::Index, 1, 9);
inline constexpr FieldEntry kImprovementColumn4Unused =
    Text("internal.improvement_column_4[]", Member::ImprovementColumn4, 0, EntryRule::None, 0,
         "Improvements grid, fourth column: elements never used")
        .Over(Axis::Index, 10, 10);
inline constexpr FieldEntry kImprovementUnused5 =
    Text("internal.improvement_column_5[]", Member::ImprovementColumn5, 0, EntryRule::None, 0,
         "Improvements grid, fifth column: elements never used")
        .Over(Axis::Index, 0, 0);
// Row 9 stays inside the range even though it ends up empty, because its element still needs an
// entry. Code that fills the grid can therefore treat the five columns alike, but a value put into
// row 9 of this column does not last.
inline constexpr FieldEntry kImprovementColumn5 =
    Text("improvements.row[].column_5", Member::ImprovementColumn5, 0, EntryRule::GridCell, 6,
         "Improvements grid, column 5 of the row (row 9 is always emptied)")
        .Over(Axis::Index, 1, 9);
inline constexpr FieldEntry kImprovementColumn5Unused =
    Text("internal.improvement_column_5[]", Member::ImprovementColumn5, 0, EntryRule::None, 0,
         "Improvements grid, fifth column: elements never used")
        .Over(Axis::Index, 10, 10);
// RoomGrid has two dimensions: the position is the level, 0 to 3, and the column is the kind of
// room. Without InColumn() an entry lies in column 0, which is why this one has no such call.
// Columns 0 to 12 over four levels come to 52 elements, four for each of the thirteen entries.
inline constexpr FieldEntry kRoomUnused =
    Text("internal.room_column_0[]", Member::RoomGrid, 0, EntryRule::None, 0,
         "Column 0 of the room list, never used; the number is the level")
        .Over(Axis::Index, 0, 3);
// InColumn() fixes the column and Over() then runs through the levels, so this entry covers column
// 1 of the rows 0 to 3. Level 0 is real data here, the basement, unlike in the lists whose element
// 0 is set aside; a loop starting at 1 would leave the basement out.
inline constexpr FieldEntry kRoomFoyer =
    Text("rooms.level[].foyer", Member::RoomGrid, 0, EntryRule::GridCell, 5,
         "Room list: foyer (level 0 the basement, 1 to 3 the levels above)")
        .InColumn(1)
        .Over(Axis::Index, 0, 3);
inline constexpr FieldEntry kRoomLiving = Text("rooms.level[].living", Member::RoomGrid, 0,
                                               EntryRule::GridCell, 5, "Room list: living room")
                                              .InColumn(2)
                                              .Over(Axis::Index, 0, 3);
inline constexpr FieldEntry kRoomDining = Text("rooms.level[].dining", Member::RoomGrid, 0,
                                               EntryRule::GridCell, 5, "Room list: dining room")
                                              .InColumn(3)
                                              .Over(Axis::Index, 0, 3);
inline constexpr FieldEntry kRoomKitchen =
    Text("rooms.level[].kitchen", Member::RoomGrid, 0, EntryRule::GridCell, 5, "Room list: kitchen")
        .InColumn(4)
        .Over(Axis::Index, 0, 3);
inline constexpr FieldEntry kRoomDen =
    Text("rooms.level[].den", Member::RoomGrid, 0, EntryRule::GridCell, 5, "Room list: den")
        .InColumn(5)
        .Over(Axis::Index, 0, 3);
inline constexpr FieldEntry kRoomFamily = Text("rooms.level[].family_room", Member::RoomGrid, 0,
                                               EntryRule::GridCell, 5, "Room list: family room")
                                              .InColumn(6)
                                              .Over(Axis::Index, 0, 3);
inline constexpr FieldEntry kRoomRecreation =
    Text("rooms.level[].recreation_room", Member::RoomGrid, 0, EntryRule::GridCell, 5,
         "Room list: recreation room")
        .InColumn(7)
        .Over(Axis::Index, 0, 3);
// An example of how an element is found: the bedrooms of level 2 are at position 2, column 8. The
// cells are texts of up to 5 characters and not numbers, so counts have to be converted before
// they can be added up over the levels.
inline constexpr FieldEntry kRoomBedrooms = Text("rooms.level[].bedrooms", Member::RoomGrid, 0,
                                                 EntryRule::GridCell, 5, "Room list: bedrooms")
                                                .InColumn(8)
                                                .Over(Axis::Index, 0, 3);
inline constexpr FieldEntry kRoomBaths =
    Text("rooms.level[].baths", Member::RoomGrid, 0, EntryRule::GridCell, 5, "Room list: baths")
        .InColumn(9)
        .Over(Axis::Index, 0, 3);
inline constexpr FieldEntry kRoomLaundry =
    Text("rooms.level[].laundry", Member::RoomGrid, 0, EntryRule::GridCell, 5, "Room list: laundry")
        .InColumn(10)
        .Over(Axis::Index, 0, 3);
inline constexpr FieldEntry kRoomOther =
    Text("rooms.level[].other", Member::RoomGrid, 0, EntryRule::GridCell, 5, "Room list: other")
        .InColumn(11)
        .Over(Axis::Index, 0, 3);
// The last column of the room list is not a kind of room but an area, so a sum across the columns
// has to stop at 11. It is also the source from which `kFinishedArea` is proposed.
inline constexpr FieldEntry kRoomArea =
    Text("rooms.level[].area", Member::RoomGrid, 0, EntryRule::GridCell, 5,
         "Room list: area in square feet")
        .InColumn(12)
        .Over(Axis::Index, 0, 3);
// The four values of the finished area are members of their own, each at position 0, and not a
// further row of RoomGrid. They are typed texts, so a change in the room list does not change them
// by itself.
inline constexpr FieldEntry kFinishedRooms =
    Text("rooms.finished_rooms", Member::FinishedRooms, 0, EntryRule::LineTextAsTyped, 3,
         "Finished area above grade contains: rooms");
inline constexpr FieldEntry kFinishedBedrooms =
    Text("rooms.finished_bedrooms", Member::FinishedBedrooms, 0, EntryRule::LineTextAsTyped, 3,
         "Finished area above grade contains: bedrooms");
inline constexpr FieldEntry kFinishedBaths =
    Text("rooms.finished_baths", Member::FinishedBaths, 0, EntryRule::LineTextAsTyped, 3,
         "Finished area above grade contains: baths");
// Proposed and not derived: the rule is one for typed text, so the figure may differ from the sum
// of the area column and must not be overwritten as if it were a result. It is also separate from
// the living area of the sales grid, `kSalesSubjectLivingArea`.
inline constexpr FieldEntry kFinishedArea =
    Text("rooms.finished_area", Member::FinishedArea, 0, EntryRule::LineTextAsTyped, 6,
         "Square feet of gross living area, proposed from the area column");
inline constexpr FieldEntry kInteriorUnused0 =
    Text("internal.interior_finish_0", Member::InteriorFinish, 0, EntryRule::None, 0,
         "Element 0 of the interior finish, never used");
// The rule of this list also appears on heating and cooling, but the length does not: 10
// characters here and 5 there. The nine lines of the interior are elements 1 to 9, with 0 and 10
// set aside on either side.
inline constexpr FieldEntry kInteriorFloors =
    Text("interior.floors", Member::InteriorFinish, 1, EntryRule::FieldTextDotEmptiesOnLeaving, 10,
         "Interior: floors");
inline constexpr FieldEntry kInteriorWalls =
    Text("interior.walls", Member::InteriorFinish, 2, EntryRule::FieldTextDotEmptiesOnLeaving, 10,
         "Interior: walls");
inline constexpr FieldEntry kInteriorTrim =
    Text("interior.trim_finish", Member::InteriorFinish, 3, EntryRule::FieldTextDotEmptiesOnLeaving,
         10, "Interior: trim/finish");
inline constexpr FieldEntry kInteriorBathFloor =
    Text("interior.bath_floor", Member::InteriorFinish, 4, EntryRule::FieldTextDotEmptiesOnLeaving,
         10, "Interior: bath floor");
inline constexpr FieldEntry kInteriorBathWainscot =
    Text("interior.bath_wainscot", Member::InteriorFinish, 5,
         EntryRule::FieldTextDotEmptiesOnLeaving, 10, "Interior: bath wainscot");
inline constexpr FieldEntry kInteriorDoors =
    Text("interior.doors", Member::InteriorFinish, 6, EntryRule::FieldTextDotEmptiesOnLeaving, 10,
         "Interior: doors");
inline constexpr FieldEntry kInteriorOther1 =
    Text("interior.other_1", Member::InteriorFinish, 7, EntryRule::FieldTextDotEmptiesOnLeaving, 10,
         "Interior: other, first line");
inline constexpr FieldEntry kInteriorOther2 =
    Text("interior.other_2", Member::InteriorFinish, 8, EntryRule::FieldTextDotEmptiesOnLeaving, 10,
         "Interior: other, second line");
inline constexpr FieldEntry kInteriorFireplace =
    Text("interior.fireplace", Member::InteriorFinish, 9, EntryRule::FieldTextDotEmptiesOnLeaving,
         10, "Interior: fireplace(s)");
inline constexpr FieldEntry kInteriorUnused10 =
    Text("internal.interior_finish_10", Member::InteriorFinish, 10, EntryRule::None, 0,
         "Element 10 of the interior finish, never used");
inline constexpr FieldEntry kHeatingUnused0 =
    Text("internal.heating_cooling_0", Member::HeatingCooling, 0, EntryRule::None, 0,
         "Element 0 of heating and cooling, never used");
inline constexpr FieldEntry kHeatingType =
    Text("heating.type", Member::HeatingCooling, 1, EntryRule::FieldTextDotEmptiesOnLeaving, 5,
         "Heating: type");
inline constexpr FieldEntry kHeatingFuel =
    Text("heating.fuel", Member::HeatingCooling, 2, EntryRule::FieldTextDotEmptiesOnLeaving, 5,
         "Heating: fuel");
inline constexpr FieldEntry kHeatingCondition =
    Text("heating.condition", Member::HeatingCooling, 3, EntryRule::FieldTextDotEmptiesOnLeaving, 5,
         "Heating: condition");
inline constexpr FieldEntry kHeatingAdequacy =
    Text("heating.adequacy", Member::HeatingCooling, 4, EntryRule::FieldTextDotEmptiesOnLeaving, 5,
         "Heating: adequacy");
// No screen fills this element, but it is printed, so a value read from a report file must be
// carried along and not cleared. It also means that the list cannot be closed up by moving the
// cooling lines down by one.
inline constexpr FieldEntry kHeatingPrintedOnly =
    Text("heating.printed_only", Member::HeatingCooling, 5, EntryRule::None, 0,
         "Printed on side one as the fifth line of heating; only a report file fills it");
// The cooling half begins at 6 and not at 5. The first two lines mean something else than in the
// heating half, central and other in place of type and fuel, so a caption cannot be taken from the
// heating entry of the same order.
inline constexpr FieldEntry kCoolingCentral =
    Text("cooling.central", Member::HeatingCooling, 6, EntryRule::FieldTextDotEmptiesOnLeaving, 5,
         "Cooling: central");
inline constexpr FieldEntry kCoolingOther =
    Text("cooling.other", Member::HeatingCooling, 7, EntryRule::FieldTextDotEmptiesOnLeaving, 5,
         "Cooling: other");
inline constexpr FieldEntry kCoolingCondition =
    Text("cooling.condition", Member::HeatingCooling, 8, EntryRule::FieldTextDotEmptiesOnLeaving, 5,
         "Cooling: condition");
inline constexpr FieldEntry kCoolingAdequacy =
    Text("cooling.adequacy", Member::HeatingCooling, 9, EntryRule::FieldTextDotEmptiesOnLeaving, 5,
         "Cooling: adequacy");
inline constexpr FieldEntry kHeatingUnused10 =
    Text("internal.heating_cooling_10", Member::HeatingCooling, 10, EntryRule::None, 0,
         "Element 10 of heating and cooling, never used");
inline constexpr FieldEntry kLandUseUnused0 =
    Text("internal.land_use_0", Member::LandUseText, 0, EntryRule::None, 0,
         "Element 0 of the land use, never used");
// Six percentages, held as texts of up to 3 characters, which is just enough for "100". Each is
// entered on its own and the entries do not require that they add up to 100, so code that relies
// on such a total has to check it.
inline constexpr FieldEntry kLandUseSingleFamily =
    Text("neighborhood.land_use_single_family", Member::LandUseText, 1,
         EntryRule::FieldTextDotEmpties, 3, "Present land use %: single family");
inline constexpr FieldEntry kLandUseTwoToFour =
    Text("neighborhood.land_use_2_4_family", Member::LandUseText, 2, EntryRule::FieldTextDotEmpties,
         3, "Present land use %: 2-4 family");
inline constexpr FieldEntry kLandUseMultiFamily =
    Text("neighborhood.land_use_multi_family", Member::LandUseText, 3,
         EntryRule::FieldTextDotEmpties, 3, "Present land use %: multi-family");
inline constexpr FieldEntry kLandUseCommercial =
    Text("neighborhood.land_use_commercial", Member::LandUseText, 4, EntryRule::FieldTextDotEmpties,
         3, "Present land use %: commercial");
inline constexpr FieldEntry kLandUseIndustrial =
    Text("neighborhood.land_use_industrial", Member::LandUseText, 5, EntryRule::FieldTextDotEmpties,
         3, "Present land use %: industrial");
inline constexpr FieldEntry kLandUseVacant =
    Text("neighborhood.land_use_vacant", Member::LandUseText, 6, EntryRule::FieldTextDotEmpties, 3,
         "Present land use %: vacant");
// Closes the member behind the six percentages with elements 7 to 10. A further kind of land use
// could only be given one of these positions if this range were shortened at the same time, as
// otherwise the element would have two entries.
inline constexpr FieldEntry kLandUseUnused =
    Text("internal.land_use[]", Member::LandUseText, 0, EntryRule::None, 0,
         "Land use elements never used")
        .Over(Axis::Index, 7, 10);
inline constexpr FieldEntry kKitchenUnused0 =
    Number("internal.kitchen_0", Member::KitchenCode, 0, EntryRule::None,
           "Element 0 of the kitchen equipment, never used");
// As with the car storage, yes is 1 and no is 2; the meaning is written out for the first
// appliance and the others have the same range. Elements 1 to 9 are the appliances, and the
// elements 0 and 10 around them are plain numbers without a range.
inline constexpr FieldEntry kKitchenRefrigerator =
    Code("kitchen.refrigerator", Member::KitchenCode, 1, 1, 2, EntryRule::PickedCode, 0,
         "Kitchen equipment: refrigerator, 1 yes 2 no");
inline constexpr FieldEntry kKitchenRange =
    Code("kitchen.range_oven", Member::KitchenCode, 2, 1, 2, EntryRule::PickedCode, 0,
         "Kitchen equipment: range/oven");
inline constexpr FieldEntry kKitchenDisposal =
    Code("kitchen.disposal", Member::KitchenCode, 3, 1, 2, EntryRule::PickedCode, 0,
         "Kitchen equipment: disposal");
inline constexpr FieldEntry kKitchenDishwasher =
    Code("kitchen.dishwasher", Member::KitchenCode, 4, 1, 2, EntryRule::PickedCode, 0,
         "Kitchen equipment: dishwasher");
inline constexpr FieldEntry kKitchenFanHood =
    Code("kitchen.fan_hood", Member::KitchenCode, 5, 1, 2, EntryRule::PickedCode, 0,
         "Kitchen equipment: fan/hood");
inline constexpr FieldEntry kKitchenCompactor =
    Code("kitchen.compactor", Member::KitchenCode, 6, 1, 2, EntryRule::PickedCode, 0,
         "Kitchen equipment: compactor");
inline constexpr FieldEntry kKitchenWasherDryer =
    Code("kitchen.washer_dryer", Member::KitchenCode, 7, 1, 2, EntryRule::PickedCode, 0,
         "Kitchen equipment: washer/dryer");
inline constexpr FieldEntry kKitchenMicrowave =
    Code("kitchen.microwave", Member::KitchenCode, 8, 1, 2, EntryRule::PickedCode, 0,
         "Kitchen equipment: microwave");
inline constexpr FieldEntry kKitchenIntercom =
    Code("kitchen.intercom", Member::KitchenCode, 9, 1, 2, EntryRule::PickedCode, 0,
         "Kitchen equipment: intercom");
inline constexpr FieldEntry kKitchenUnused10 =
    Number("internal.kitchen_10", Member::KitchenCode, 10, EntryRule::None,
           "Element 10 of the kitchen equipment, never used");
inline constexpr FieldEntry kAtticUnused0 =
    Number("internal.attic_0", Member::AtticCode, 0, EntryRule::None,
           "Element 0 of the attic, never used");
// A yes here concerns only this element. The other attic items keep their own answers, so code
// that wants to know whether there is an attic cannot conclude from a 2 in element 1 that stairs,
// floor or heat were answered with yes.
inline constexpr FieldEntry kAtticNone = Code("attic.none", Member::AtticCode, 1, 1, 2,
                                              EntryRule::PickedCode, 0, "Attic: none, 1 yes 2 no");
inline constexpr FieldEntry kAtticStairs =
    Code("attic.stairs", Member::AtticCode, 2, 1, 2, EntryRule::PickedCode, 0, "Attic: stairs");
inline constexpr FieldEntry kAtticDropStair = Code("attic.drop_stair", Member::AtticCode, 3, 1, 2,
                                                   EntryRule::PickedCode, 0, "Attic: drop stair");
inline constexpr FieldEntry kAtticScuttle =
    Code("attic.scuttle", Member::AtticCode, 4, 1, 2, EntryRule::PickedCode, 0, "Attic: scuttle");
inline constexpr FieldEntry kAtticFloor =
    Code("attic.floor", Member::AtticCode, 5, 1, 2, EntryRule::PickedCode, 0, "Attic: floor");
inline constexpr FieldEntry kAtticHeated =
    Code("attic.heated", Member::AtticCode, 6, 1, 2, EntryRule::PickedCode, 0, "Attic: heated");
inline constexpr FieldEntry kAtticFinished =
    Code("attic.finished", Member::AtticCode, 7, 1, 2, EntryRule::PickedCode, 0, "Attic: finished");
// Seven items fill 1 to 7, so three elements remain here, against one for the kitchen. The lists
// of codes differ in length although they are built alike, and a loop bound cannot be copied from
// one to the other.
inline constexpr FieldEntry kAtticUnused =
    Number("internal.attic[]", Member::AtticCode, 0, EntryRule::None, "Attic elements never used")
        .Over(Axis::Index, 8, 10);
inline constexpr FieldEntry kSiteCommentUnused0 =
    Text("internal.site_comment_0", Member::SiteComment, 0, EntryRule::None, 0,
         "Element 0 of the site comments, never used");
// The first line holds 30 characters and the next two 77 each, 184 in all. These are free remarks;
// the single facts about the site, such as zoning or the utilities, are in SiteText.
inline constexpr FieldEntry kSiteComment1 =
    Text("site.comment_1", Member::SiteComment, 1, EntryRule::FieldText, 30,
         "Comments on the site (apparent adverse easements, encroachments, special assessments, "
         "slide areas), line 1");
inline constexpr FieldEntry kSiteComment2 =
    Text("site.comment_2", Member::SiteComment, 2, EntryRule::FieldText, 77,
         "Comments on the site, line 2");
inline constexpr FieldEntry kSiteComment3 =
    Text("site.comment_3", Member::SiteComment, 3, EntryRule::FieldText, 77,
         "Comments on the site, line 3");
inline constexpr FieldEntry kSiteCommentUnused =
    Text("internal.site_comment[]", Member::SiteComment, 0, EntryRule::None, 0,
         "Site comment elements never used")
        .Over(Axis::Index, 4, 10);
inline constexpr FieldEntry kNeighborhoodCommentUnused0 =
    Text("internal.neighborhood_comment_0", Member::NeighborhoodComment, 0, EntryRule::None, 0,
         "Element 0 of the neighbourhood comments, never used");
// Four lines, 69 characters and then three times 77, which makes 300. Elements 5 to 10 behind them
// are not used, so the member is larger than the comment and its size says nothing about the
// number of lines to show.
inline constexpr FieldEntry kNeighborhoodComment1 =
    Text("neighborhood.comment_1", Member::NeighborhoodComment, 1, EntryRule::FieldText, 69,
         "Comments on the neighbourhood, line 1");
inline constexpr FieldEntry kNeighborhoodComment2 =
    Text("neighborhood.comment_2", Member::NeighborhoodComment, 2, EntryRule::FieldText, 77,
         "Comments on the neighbourhood, line 2");
inline constexpr FieldEntry kNeighborhoodComment3 =
    Text("neighborhood.comment_3", Member::NeighborhoodComment, 3, EntryRule::FieldText, 77,
         "Comments on the neighbourhood, line 3");
inline constexpr FieldEntry kNeighborhoodComment4 =
    Text("neighborhood.comment_4", Member::NeighborhoodComment, 4, EntryRule::FieldText, 77,
         "Comments on the neighbourhood, line 4");
inline constexpr FieldEntry kNeighborhoodCommentUnused =
    Text("internal.neighborhood_comment[]", Member::NeighborhoodComment, 0, EntryRule::None, 0,
         "Neighbourhood comment elements never used")
        .Over(Axis::Index, 5, 10);
inline constexpr FieldEntry kCompTextUnused0 =
    Text("internal.comp_text_0", Member::CompText, 0, EntryRule::None, 0,
         "Element 0 of the proximities, never used");
// The elements 1 to 3 are the three comparable sales, and the same numbers stand for the same
// sales in the prices, the figures and the columns of the market grid. Sale 2 is element 2 here
// and column 2 there. Element 0 is unused here, as the subject has no proximity to itself.
inline constexpr FieldEntry kCompProximity =
    Text("sales.comparable[].proximity", Member::CompText, 0, EntryRule::LineTextAsTyped, 16,
         "Comparable sale: proximity to subject")
        .Over(Axis::Index, 1, 3);
inline constexpr FieldEntry kCompTextUnused4 =
    Text("internal.comp_text_4", Member::CompText, 4, EntryRule::None, 0,
         "Element 4 of the proximities, never used");
inline constexpr FieldEntry kMarketCommentUnused0 =
    Text("internal.market_comment_0", Member::MarketComment, 0, EntryRule::None, 0,
         "Element 0 of the market comments, never used");
// Three lines of 60, 77 and 77 characters, 214 together. The names speak of sales while the member
// is MarketComment; the member is what decides where the text is stored.
inline constexpr FieldEntry kMarketComment1 =
    Text("sales.comments_1", Member::MarketComment, 1, EntryRule::FieldText, 60,
         "Comments on market data, line 1");
inline constexpr FieldEntry kMarketComment2 =
    Text("sales.comments_2", Member::MarketComment, 2, EntryRule::FieldText, 77,
         "Comments on market data, line 2");
inline constexpr FieldEntry kMarketComment3 =
    Text("sales.comments_3", Member::MarketComment, 3, EntryRule::FieldText, 77,
         "Comments on market data, line 3");
inline constexpr FieldEntry kMarketCommentUnused4 =
    Text("internal.market_comment_4", Member::MarketComment, 4, EntryRule::None, 0,
         "Element 4 of the market comments, never used");
inline constexpr FieldEntry kConditionUnused0 =
    Text("internal.condition_text_0", Member::ConditionText, 0, EntryRule::None, 0,
         "Element 0 of the conditions, never used");
// The conditions have two lines, 58 and 77 characters, while the final reconciliation has three.
// Both members reach to element 4, so for this one the unused range at the end starts at 3 and not
// at 4.
inline constexpr FieldEntry kCondition1 =
    Text("reconciliation.conditions_1", Member::ConditionText, 1, EntryRule::FieldText, 58,
         "Comments and conditions of appraisal, line 1");
inline constexpr FieldEntry kCondition2 =
    Text("reconciliation.conditions_2", Member::ConditionText, 2, EntryRule::FieldText, 77,
         "Comments and conditions of appraisal, line 2");
inline constexpr FieldEntry kConditionUnused =
    Text("internal.condition_text[]", Member::ConditionText, 0, EntryRule::None, 0,
         "Condition elements never used")
        .Over(Axis::Index, 3, 4);
inline constexpr FieldEntry kReconciliationUnused0 =
    Text("internal.reconciliation_text_0", Member::ReconciliationText, 0, EntryRule::None, 0,
         "Element 0 of the final reconciliation, never used");
// A member of its own, ReconciliationText, although its entries share the prefix `reconciliation.`
// with the conditions, the requirement, the date and the estimated value. The prefix groups what
// belongs together in meaning; it does not lead to a common member.
inline constexpr FieldEntry kReconciliation1 =
    Text("reconciliation.final_1", Member::ReconciliationText, 1, EntryRule::FieldText, 66,
         "Final reconciliation, line 1");
inline constexpr FieldEntry kReconciliation2 =
    Text("reconciliation.final_2", Member::ReconciliationText, 2, EntryRule::FieldText, 77,
         "Final reconciliation, line 2");
inline constexpr FieldEntry kReconciliation3 =
    Text("reconciliation.final_3", Member::ReconciliationText, 3, EntryRule::FieldText, 77,
         "Final reconciliation, line 3");
inline constexpr FieldEntry kReconciliationUnused4 =
    Text("internal.reconciliation_text_4", Member::ReconciliationText, 4, EntryRule::None, 0,
         "Element 4 of the final reconciliation, never used");
inline constexpr FieldEntry kDwellingRateUnused0 =
    Number("internal.dwelling_rate_0", Member::DwellingRate, 0, EntryRule::None,
           "Element 0 of the dwelling rates, never used");
// A factor of `kCostDwelling1`, which has to be worked out again when it changes, and with it the
// totals that rest on that cost. The rule is the same as for the area, its partner in the product,
// so both factors are treated alike when a small number is typed.
inline constexpr FieldEntry kDwellingRate1 =
    Number("cost.dwelling_1_rate", Member::DwellingRate, 1, EntryRule::NumberNoneBelowOne,
           "Dwelling, first line: cost per square foot");
inline constexpr FieldEntry kDwellingRate2 =
    Number("cost.dwelling_2_rate", Member::DwellingRate, 2, EntryRule::NumberNoneBelowOne,
           "Dwelling, second line: cost per square foot");
inline constexpr FieldEntry kDwellingRateUnused =
    Number("internal.dwelling_rate[]", Member::DwellingRate, 0, EntryRule::None,
           "Dwelling rate elements never used")
        .Over(Axis::Index, 3, 4);
inline constexpr FieldEntry kDwellingAreaUnused0 =
    Number("internal.dwelling_area_0", Member::DwellingArea, 0, EntryRule::None,
           "Element 0 of the dwelling areas, never used");
// The second factor, at the same position as its rate. The two dwelling lines are elements 1 and 2
// in both members; pairing the area of one line with the rate of the other would give a plausible
// but false cost.
inline constexpr FieldEntry kDwellingArea1 =
    Number("cost.dwelling_1_area", Member::DwellingArea, 1, EntryRule::NumberNoneBelowOne,
           "Dwelling, first line: square feet");
inline constexpr FieldEntry kDwellingArea2 =
    Number("cost.dwelling_2_area", Member::DwellingArea, 2, EntryRule::NumberNoneBelowOne,
           "Dwelling, second line: square feet");
inline constexpr FieldEntry kDwellingAreaUnused =
    Number("internal.dwelling_area[]", Member::DwellingArea, 0, EntryRule::None,
           "Dwelling area elements never used")
        .Over(Axis::Index, 3, 4);
// Here element 0 is in use: it is the subject, and 1 to 3 are the comparable sales. CompPrice and
// CompFigure work this way, whereas the adjusted values and the net adjustments leave element 0
// unused, because adjustments are made to the comparable sales and not to the subject.
inline constexpr FieldEntry kSubjectPrice =
    Number("sales.subject.price", Member::CompPrice, 0, EntryRule::NumberNoneBelowZero,
           "Subject: sale price");
// The starting point for the adjusted value of the same sale. A price is entered and stays as it
// is; the adjustments go into a sum of their own and do not change it.
inline constexpr FieldEntry kCompPrice =
    Number("sales.comparable[].price", Member::CompPrice, 0, EntryRule::NumberNoneBelowZero,
           "Comparable sale: price")
        .Over(Axis::Index, 1, 3);
inline constexpr FieldEntry kCompPriceUnused4 =
    Number("internal.comp_price_4", Member::CompPrice, 4, EntryRule::None,
           "Element 4 of the prices, never used");
// The number is taken from the text in row 14 of the subject's market column,
// `kSalesSubjectLivingArea`. A text such as "1450 sf" gives 1450. The text is the input, so the
// figure must follow whenever the text is edited.
inline constexpr FieldEntry kSubjectLivingArea =
    Number("sales.subject.living_area_figure", Member::CompFigure, 0, EntryRule::Derived,
           "Subject: the leading number of the living area row");
// The same for the comparable sales, whose texts are in row 14 of CompMarketText, columns 1 to 3.
// The column there becomes the position here: the text in column 2 gives element 2.
inline constexpr FieldEntry kCompLivingArea =
    Number("sales.comparable[].living_area_figure", Member::CompFigure, 0, EntryRule::Derived,
           "Comparable sale: the leading number of the living area row")
        .Over(Axis::Index, 1, 3);
inline constexpr FieldEntry kCompFigureUnused4 =
    Number("internal.comp_figure_4", Member::CompFigure, 4, EntryRule::None,
           "Element 4 of the living area figures, never used");
inline constexpr FieldEntry kCompAdjustedUnused0 =
    Number("internal.comp_adjusted_value_0", Member::CompAdjustedValue, 0, EntryRule::None,
           "Element 0 of the adjusted values, never used");
// Price and net adjustment are taken from the same element. With a price of 100,000 and a net
// adjustment of -3,500 the result is 96,500. It must be worked out after the net adjustment,
// otherwise it still rests on the old sum.
inline constexpr FieldEntry kCompAdjustedValue =
    Number("sales.comparable[].adjusted_price", Member::CompAdjustedValue, 0, EntryRule::Derived,
           "Comparable sale: indicated value, the price plus the net adjustment")
        .Over(Axis::Index, 1, 3);
inline constexpr FieldEntry kCompAdjustedUnused4 =
    Number("internal.comp_adjusted_value_4", Member::CompAdjustedValue, 4, EntryRule::None,
           "Element 4 of the adjusted values, never used");
inline constexpr FieldEntry kCompNetUnused0 =
    Number("internal.comp_net_adjustment_0", Member::CompNetAdjustment, 0, EntryRule::None,
           "Element 0 of the net adjustments, never used");
// Adds up one column of CompAdjustment. Adjustments carry a sign: +2,000 for location and -500 for
// age make 1,500. The rows 1 to 3 have no adjustment and stay 0, so a sum over rows 1 to 26 gives
// the same as one over 4 to 26.
inline constexpr FieldEntry kCompNetAdjustment =
    Number("sales.comparable[].net_adjustment", Member::CompNetAdjustment, 0, EntryRule::Derived,
           "Comparable sale: net adjustment, the sum of its adjustments")
        .Over(Axis::Index, 1, 3);
// The unused part runs to element 10 here, while the prices, figures and adjusted values end at 4.
// Members indexed by sale are thus not all of one size, and a bound taken from this one would run
// past the others.
inline constexpr FieldEntry kCompNetUnused =
    Number("internal.comp_net_adjustment[]", Member::CompNetAdjustment, 0, EntryRule::None,
           "Net adjustment elements never used")
        .Over(Axis::Index, 4, 10);
inline constexpr FieldEntry kNeighborhoodCodeUnused0 =
    Number("internal.neighborhood_code_0", Member::NeighborhoodCode, 0, EntryRule::None,
           "Element 0 of the neighbourhood codes, never used");
// The eight codes of this member share the range 1 to 4, with the meanings listed entry by entry.
// The number has no common sense across the items: a 1 is urban here and over 75% for the next
// item, so the description has to be consulted for each.
inline constexpr FieldEntry kNeighborhoodLocation =
    Code("neighborhood.location", Member::NeighborhoodCode, 1, 1, 4, EntryRule::PickedCode, 0,
         "Location: 1 urban, 2 suburban, 3 rural");
inline constexpr FieldEntry kNeighborhoodBuiltUp =
    Code("neighborhood.built_up", Member::NeighborhoodCode, 2, 1, 4, EntryRule::PickedCode, 0,
         "Built up: 1 over 75%, 2 25-75%, 3 under 25%");
inline constexpr FieldEntry kNeighborhoodGrowth =
    Code("neighborhood.growth_rate", Member::NeighborhoodCode, 3, 1, 4, EntryRule::PickedCode, 0,
         "Growth rate: 1 rapid, 2 steady, 3 slow");
inline constexpr FieldEntry kNeighborhoodValues =
    Code("neighborhood.property_values", Member::NeighborhoodCode, 4, 1, 4, EntryRule::PickedCode,
         0, "Property values: 1 increasing, 2 stable, 3 declining");
inline constexpr FieldEntry kNeighborhoodDemand =
    Code("neighborhood.demand_supply", Member::NeighborhoodCode, 5, 1, 4, EntryRule::PickedCode, 0,
         "Demand/supply: 1 shortage, 2 in balance, 3 oversupply");
inline constexpr FieldEntry kNeighborhoodMarketingTime =
    Code("neighborhood.marketing_time", Member::NeighborhoodCode, 6, 1, 4, EntryRule::PickedCode, 0,
         "Marketing time: 1 under 3 months, 2 4-6 months, 3 over 6 months");
// This is the form of the land use change that a screen sets. Side one of the report also has a
// text for it in NeighborhoodText element 9, and the entries do not tie the two together.
inline constexpr FieldEntry kNeighborhoodLandUseChange =
    Code("neighborhood.land_use_change", Member::NeighborhoodCode, 7, 1, 4, EntryRule::PickedCode,
         0, "Change in present land use: 1 not likely, 2 likely, 3 taking place");
// The item that gives a meaning to all four codes of the range. Two kinds of answer share the one
// element, who lives there and how much stands vacant, so owner and vacant 0-5% cannot both be
// recorded.
inline constexpr FieldEntry kNeighborhoodOccupancy =
    Code("neighborhood.occupancy", Member::NeighborhoodCode, 8, 1, 4, EntryRule::PickedCode, 0,
         "Predominant occupancy: 1 owner, 2 tenant, 3 vacant 0-5%, 4 vacant over 5%");
inline constexpr FieldEntry kNeighborhoodCodeUnused =
    Number("internal.neighborhood_code[]", Member::NeighborhoodCode, 0, EntryRule::None,
           "Neighbourhood code elements never used")
        .Over(Axis::Index, 9, 12);
inline constexpr FieldEntry kSiteImprovementCodeUnused0 =
    Number("internal.site_improvement_code_0", Member::SiteImprovementCode, 0, EntryRule::None,
           "Element 0 of the site improvement codes, never used");
// Says who provides the street, while `kSiteStreet` says what type it is. The five off-site items
// stand in the same order in both members, 11 places apart: the code at 1 goes with the text at
// 12, and the code at 5 with the text at 16.
inline constexpr FieldEntry kSiteStreetCode =
    Code("site.street_public_private", Member::SiteImprovementCode, 1, 1, 4, EntryRule::PickedCode,
         0, "Street: 1 public, 2 private, 3 none");
inline constexpr FieldEntry kSiteCurbCode =
    Code("site.curb_gutter_public_private", Member::SiteImprovementCode, 2, 1, 4,
         EntryRule::PickedCode, 0, "Curb/gutter: 1 public, 2 private, 3 none");
inline constexpr FieldEntry kSiteSidewalkCode =
    Code("site.sidewalk_public_private", Member::SiteImprovementCode, 3, 1, 4,
         EntryRule::PickedCode, 0, "Sidewalk: 1 public, 2 private, 3 none");
inline constexpr FieldEntry kSiteStreetLightsCode =
    Code("site.street_lights_public_private", Member::SiteImprovementCode, 4, 1, 4,
         EntryRule::PickedCode, 0, "Street lights: 1 public, 2 private, 3 none");
inline constexpr FieldEntry kSiteAlleyCode =
    Code("site.alley_public_private", Member::SiteImprovementCode, 5, 1, 4, EntryRule::PickedCode,
         0, "Alley: 1 public, 2 private, 3 none");
// By far the larger part of the member: five codes are used and 33 elements, 6 to 38, are not.
// Going by the size of the member in place of the entries would treat all of these as codes.
inline constexpr FieldEntry kSiteImprovementCodeUnused =
    Number("internal.site_improvement_code[]", Member::SiteImprovementCode, 0, EntryRule::None,
           "Site improvement code elements never used")
        .Over(Axis::Index, 6, 38);
// Thirty numbers, 0 to 29, twice as many as in `kSpareNumberA`. The two are different members, so
// their elements must not be numbered through as one block.
inline constexpr FieldEntry kSpareNumberB =
    Number("internal.spare_number_b[]", Member::SpareNumberB, 0, EntryRule::None,
           "Spare numbers, kept in the file and used by nothing else")
        .Over(Axis::Index, 0, 29);
inline constexpr FieldEntry kSubjectMarketUnused0 =
    Text("internal.subject_market_0", Member::SubjectMarketColumn, 0, EntryRule::None, 0,
         "Element 0 of the subject's market column, never used");
// From here each row of the sales grid has three entries: the subject's text, the texts of the
// comparable sales and their adjustments. The subject's column is a one-dimensional member with
// the row as position, so it needs no Over(). The three entries must give the same row number, as
// nothing else holds the row together.
inline constexpr FieldEntry kSalesSubjectAddress =
    Text("sales.subject.address", Member::SubjectMarketColumn, 1, EntryRule::LineText, 10,
         "Subject: Address (\"Addr\")");
// With Axis::Column the position argument keeps its meaning, here row 1, and the range runs over
// the columns 1 to 3. Address and city have 16 characters for the comparable sales but 10 for the
// subject, so a copied text may not fit; from the source row on both have 10.
inline constexpr FieldEntry kSalesComparableAddress =
    Text("sales.comparable[].address", Member::CompMarketText, 1, EntryRule::LineText, 16,
         "Comparable sale: Address (\"Addr\")")
        .Over(Axis::Column, 1, 3);
// The element exists in the grid of adjustments although the row cannot be adjusted. It has an
// entry so that the grid is covered completely, and its 0 matters: any other number would enter
// the net adjustment of the sale without a screen showing where it came from.
inline constexpr FieldEntry kSalesNoAdjustmentAddress =
    Number("internal.no_adjustment_address[]", Member::CompAdjustment, 1, EntryRule::None,
           "Comparable sale: the row has no adjustment, it stays 0")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesSubjectCity =
    Text("sales.subject.city", Member::SubjectMarketColumn, 2, EntryRule::LineText, 10,
         "Subject: City (\"City\")");
inline constexpr FieldEntry kSalesComparableCity =
    Text("sales.comparable[].city", Member::CompMarketText, 2, EntryRule::LineText, 16,
         "Comparable sale: City (\"City\")")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesNoAdjustmentCity =
    Number("internal.no_adjustment_city[]", Member::CompAdjustment, 2, EntryRule::None,
           "Comparable sale: the row has no adjustment, it stays 0")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesSubjectSource =
    Text("sales.subject.source", Member::SubjectMarketColumn, 3, EntryRule::LineText, 10,
         "Subject: Data source (\"Source\")");
inline constexpr FieldEntry kSalesComparableSource =
    Text("sales.comparable[].source", Member::CompMarketText, 3, EntryRule::LineText, 10,
         "Comparable sale: Data source (\"Source\")")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesNoAdjustmentSource =
    Number("internal.no_adjustment_source[]", Member::CompAdjustment, 3, EntryRule::None,
           "Comparable sale: the row has no adjustment, it stays 0")
        .Over(Axis::Column, 1, 3);
// The subject's two concession rows start with a text, in contrast to the other rows of its
// column. A check for an empty text therefore does not show that they were left untouched. The
// eight characters fit within the length of 10.
inline constexpr FieldEntry kSalesSubjectSalesConcessions1 =
    Text("sales.subject.sales_concessions_1", Member::SubjectMarketColumn, 4, EntryRule::LineText,
         10, "Subject: Sales or financing concessions, line 1 (\"Sls Con\")")
        .StartingAs("XXXXXXXX");
// The comparable sales have no starting value here, unlike the subject in the same row. A starting
// value belongs to one entry, so the two halves of a row can begin differently.
inline constexpr FieldEntry kSalesComparableSalesConcessions1 =
    Text("sales.comparable[].sales_concessions_1", Member::CompMarketText, 4, EntryRule::LineText,
         10, "Comparable sale: Sales or financing concessions, line 1 (\"Sls Con\")")
        .Over(Axis::Column, 1, 3);
// The first row that can be adjusted. The rule EntryRule::NumberWholeUnits is the same for the 23
// rows from 4 to 26, and 23 rows for three sales give 69 elements that can add to a net
// adjustment.
inline constexpr FieldEntry kSalesComparableSalesConcessions1Adjustment =
    Number("sales.comparable[].sales_concessions_1_adjustment", Member::CompAdjustment, 4,
           EntryRule::NumberWholeUnits,
           "Comparable sale: adjustment for sales or financing concessions, line 1")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesSubjectSalesConcessions2 =
    Text("sales.subject.sales_concessions_2", Member::SubjectMarketColumn, 5, EntryRule::LineText,
         10, "Subject: Sales or financing concessions, line 2 (\"Sls Con\")")
        .StartingAs("XXXXXXXX");
inline constexpr FieldEntry kSalesComparableSalesConcessions2 =
    Text("sales.comparable[].sales_concessions_2", Member::CompMarketText, 5, EntryRule::LineText,
         10, "Comparable sale: Sales or financing concessions, line 2 (\"Sls Con\")")
        .Over(Axis::Column, 1, 3);
// The second line of the concessions has an adjustment of its own. Both lines enter the sum, so an
// amount that was written against each of them would be counted twice.
inline constexpr FieldEntry kSalesComparableSalesConcessions2Adjustment =
    Number("sales.comparable[].sales_concessions_2_adjustment", Member::CompAdjustment, 5,
           EntryRule::NumberWholeUnits,
           "Comparable sale: adjustment for sales or financing concessions, line 2")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesSubjectDateOfSale =
    Text("sales.subject.date_of_sale", Member::SubjectMarketColumn, 6, EntryRule::LineText, 10,
         "Subject: Date of sale/time adjustment (\"Date\")");
inline constexpr FieldEntry kSalesComparableDateOfSale =
    Text("sales.comparable[].date_of_sale", Member::CompMarketText, 6, EntryRule::LineText, 10,
         "Comparable sale: Date of sale/time adjustment (\"Date\")")
        .Over(Axis::Column, 1, 3);
// An amount of money and not a date or a span of time, although its row holds a date. The text
// beside it is not evaluated by this entry: the rule marks the adjustment as entered and not as
// derived from the dates.
inline constexpr FieldEntry kSalesComparableDateOfSaleAdjustment =
    Number("sales.comparable[].date_of_sale_adjustment", Member::CompAdjustment, 6,
           EntryRule::NumberWholeUnits,
           "Comparable sale: adjustment for date of sale/time adjustment")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesSubjectLocation =
    Text("sales.subject.location", Member::SubjectMarketColumn, 7, EntryRule::LineText, 10,
         "Subject: Location (\"Loc\")");
inline constexpr FieldEntry kSalesComparableLocation =
    Text("sales.comparable[].location", Member::CompMarketText, 7, EntryRule::LineText, 10,
         "Comparable sale: Location (\"Loc\")")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesComparableLocationAdjustment =
    Number("sales.comparable[].location_adjustment", Member::CompAdjustment, 7,
           EntryRule::NumberWholeUnits, "Comparable sale: adjustment for location")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesSubjectSiteView =
    Text("sales.subject.site_view", Member::SubjectMarketColumn, 8, EntryRule::LineText, 10,
         "Subject: Site/view (\"Site\")");
inline constexpr FieldEntry kSalesComparableSiteView =
    Text("sales.comparable[].site_view", Member::CompMarketText, 8, EntryRule::LineText, 10,
         "Comparable sale: Site/view (\"Site\")")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesComparableSiteViewAdjustment =
    Number("sales.comparable[].site_view_adjustment", Member::CompAdjustment, 8,
           EntryRule::NumberWholeUnits, "Comparable sale: adjustment for site/view")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesSubjectDesign =
    Text("sales.subject.design", Member::SubjectMarketColumn, 9, EntryRule::LineText, 10,
         "Subject: Design and appeal (\"Design\")");
inline constexpr FieldEntry kSalesComparableDesign =
    Text("sales.comparable[].design", Member::CompMarketText, 9, EntryRule::LineText, 10,
         "Comparable sale: Design and appeal (\"Design\")")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesComparableDesignAdjustment =
    Number("sales.comparable[].design_adjustment", Member::CompAdjustment, 9,
           EntryRule::NumberWholeUnits, "Comparable sale: adjustment for design and appeal")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesSubjectQuality =
    Text("sales.subject.quality", Member::SubjectMarketColumn, 10, EntryRule::LineText, 10,
         "Subject: Quality of construction (\"Quality\")");
inline constexpr FieldEntry kSalesComparableQuality =
    Text("sales.comparable[].quality", Member::CompMarketText, 10, EntryRule::LineText, 10,
         "Comparable sale: Quality of construction (\"Quality\")")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesComparableQualityAdjustment =
    Number("sales.comparable[].quality_adjustment", Member::CompAdjustment, 10,
           EntryRule::NumberWholeUnits, "Comparable sale: adjustment for quality of construction")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesSubjectAge =
    Text("sales.subject.age", Member::SubjectMarketColumn, 11, EntryRule::LineText, 10,
         "Subject: Age (\"Age\")");
inline constexpr FieldEntry kSalesComparableAge =
    Text("sales.comparable[].age", Member::CompMarketText, 11, EntryRule::LineText, 10,
         "Comparable sale: Age (\"Age\")")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesComparableAgeAdjustment =
    Number("sales.comparable[].age_adjustment", Member::CompAdjustment, 11,
           EntryRule::NumberWholeUnits, "Comparable sale: adjustment for age")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesSubjectCondition =
    Text("sales.subject.condition", Member::SubjectMarketColumn, 12, EntryRule::LineText, 10,
         "Subject: Condition (\"Cond\")");
inline constexpr FieldEntry kSalesComparableCondition =
    Text("sales.comparable[].condition", Member::CompMarketText, 12, EntryRule::LineText, 10,
         "Comparable sale: Condition (\"Cond\")")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesComparableConditionAdjustment =
    Number("sales.comparable[].condition_adjustment", Member::CompAdjustment, 12,
           EntryRule::NumberWholeUnits, "Comparable sale: adjustment for condition")
        .Over(Axis::Column, 1, 3);
// One text holds the whole room count of the row. The numbers for the subject also exist as
// `kFinishedRooms`, `kFinishedBedrooms` and `kFinishedBaths`, in members of their own, so there
// are two places that can disagree.
inline constexpr FieldEntry kSalesSubjectRooms =
    Text("sales.subject.rooms", Member::SubjectMarketColumn, 13, EntryRule::LineText, 10,
         "Subject: Above grade room count (\"Rooms\")");
inline constexpr FieldEntry kSalesComparableRooms =
    Text("sales.comparable[].rooms", Member::CompMarketText, 13, EntryRule::LineText, 10,
         "Comparable sale: Above grade room count (\"Rooms\")")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesComparableRoomsAdjustment =
    Number("sales.comparable[].rooms_adjustment", Member::CompAdjustment, 13,
           EntryRule::NumberWholeUnits, "Comparable sale: adjustment for above grade room count")
        .Over(Axis::Column, 1, 3);
// The text from which `kSubjectLivingArea` takes its leading number. Whatever stands before the
// digits matters for that, so the area should be the first thing in the text, as in "1450 sf".
inline constexpr FieldEntry kSalesSubjectLivingArea =
    Text("sales.subject.living_area", Member::SubjectMarketColumn, 14, EntryRule::LineText, 10,
         "Subject: Gross living area (\"Area\")");
inline constexpr FieldEntry kSalesComparableLivingArea =
    Text("sales.comparable[].living_area", Member::CompMarketText, 14, EntryRule::LineText, 10,
         "Comparable sale: Gross living area (\"Area\")")
        .Over(Axis::Column, 1, 3);
// The adjustment for the size is entered and not derived, even though the living areas are
// available as numbers. Correcting an area changes the derived figure but leaves this amount, and
// so the net adjustment, as it was.
inline constexpr FieldEntry kSalesComparableLivingAreaAdjustment =
    Number("sales.comparable[].living_area_adjustment", Member::CompAdjustment, 14,
           EntryRule::NumberWholeUnits, "Comparable sale: adjustment for gross living area")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesSubjectBasement =
    Text("sales.subject.basement", Member::SubjectMarketColumn, 15, EntryRule::LineText, 10,
         "Subject: Basement and finished rooms below grade (\"Bsmt\")");
inline constexpr FieldEntry kSalesComparableBasement =
    Text("sales.comparable[].basement", Member::CompMarketText, 15, EntryRule::LineText, 10,
         "Comparable sale: Basement and finished rooms below grade (\"Bsmt\")")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesComparableBasementAdjustment =
    Number("sales.comparable[].basement_adjustment", Member::CompAdjustment, 15,
           EntryRule::NumberWholeUnits,
           "Comparable sale: adjustment for basement and finished rooms below grade")
        .Over(Axis::Column, 1, 3);
// Not the same as `kFinishedRooms`, in spite of the similar name: that one counts the rooms above
// grade in a member of its own, while this is row 16 of the subject's column in the sales grid.
inline constexpr FieldEntry kSalesSubjectFinishedRooms =
    Text("sales.subject.finished_rooms", Member::SubjectMarketColumn, 16, EntryRule::LineText, 10,
         "Subject: Finished rooms (\"FinRms\")");
inline constexpr FieldEntry kSalesComparableFinishedRooms =
    Text("sales.comparable[].finished_rooms", Member::CompMarketText, 16, EntryRule::LineText, 10,
         "Comparable sale: Finished rooms (\"FinRms\")")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesComparableFinishedRoomsAdjustment =
    Number("sales.comparable[].finished_rooms_adjustment", Member::CompAdjustment, 16,
           EntryRule::NumberWholeUnits, "Comparable sale: adjustment for finished rooms")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesSubjectFunctionalUtility =
    Text("sales.subject.functional_utility", Member::SubjectMarketColumn, 17, EntryRule::LineText,
         10, "Subject: Functional utility (\"Utility\")");
inline constexpr FieldEntry kSalesComparableFunctionalUtility =
    Text("sales.comparable[].functional_utility", Member::CompMarketText, 17, EntryRule::LineText,
         10, "Comparable sale: Functional utility (\"Utility\")")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesComparableFunctionalUtilityAdjustment =
    Number("sales.comparable[].functional_utility_adjustment", Member::CompAdjustment, 17,
           EntryRule::NumberWholeUnits, "Comparable sale: adjustment for functional utility")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesSubjectHeatingCooling =
    Text("sales.subject.heating_cooling", Member::SubjectMarketColumn, 18, EntryRule::LineText, 10,
         "Subject: Heating/cooling (\"Ht/AC\")");
inline constexpr FieldEntry kSalesComparableHeatingCooling =
    Text("sales.comparable[].heating_cooling", Member::CompMarketText, 18, EntryRule::LineText, 10,
         "Comparable sale: Heating/cooling (\"Ht/AC\")")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesComparableHeatingCoolingAdjustment =
    Number("sales.comparable[].heating_cooling_adjustment", Member::CompAdjustment, 18,
           EntryRule::NumberWholeUnits, "Comparable sale: adjustment for heating/cooling")
        .Over(Axis::Column, 1, 3);
// A text for comparison with the other sales. The garage appears in three further forms, as codes
// in CarStorageCode, as a count in CarCount and as a cost in CostFigure, and none of these is the
// source of this row according to its rule.
inline constexpr FieldEntry kSalesSubjectGarage =
    Text("sales.subject.garage", Member::SubjectMarketColumn, 19, EntryRule::LineText, 10,
         "Subject: Garage/carport (\"Garage\")");
inline constexpr FieldEntry kSalesComparableGarage =
    Text("sales.comparable[].garage", Member::CompMarketText, 19, EntryRule::LineText, 10,
         "Comparable sale: Garage/carport (\"Garage\")")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesComparableGarageAdjustment =
    Number("sales.comparable[].garage_adjustment", Member::CompAdjustment, 19,
           EntryRule::NumberWholeUnits, "Comparable sale: adjustment for garage/carport")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesSubjectPorch =
    Text("sales.subject.porch", Member::SubjectMarketColumn, 20, EntryRule::LineText, 10,
         "Subject: Porches (\"Porch\")");
inline constexpr FieldEntry kSalesComparablePorch =
    Text("sales.comparable[].porch", Member::CompMarketText, 20, EntryRule::LineText, 10,
         "Comparable sale: Porches (\"Porch\")")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesComparablePorchAdjustment =
    Number("sales.comparable[].porch_adjustment", Member::CompAdjustment, 20,
           EntryRule::NumberWholeUnits, "Comparable sale: adjustment for porches")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesSubjectPatios =
    Text("sales.subject.patios", Member::SubjectMarketColumn, 21, EntryRule::LineText, 10,
         "Subject: Patios, pools, etc. (\"Patios\")");
inline constexpr FieldEntry kSalesComparablePatios =
    Text("sales.comparable[].patios", Member::CompMarketText, 21, EntryRule::LineText, 10,
         "Comparable sale: Patios, pools, etc. (\"Patios\")")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesComparablePatiosAdjustment =
    Number("sales.comparable[].patios_adjustment", Member::CompAdjustment, 21,
           EntryRule::NumberWholeUnits, "Comparable sale: adjustment for patios, pools, etc.")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesSubjectEnergy =
    Text("sales.subject.energy", Member::SubjectMarketColumn, 22, EntryRule::LineText, 10,
         "Subject: Special energy efficient items (\"Energy\")");
inline constexpr FieldEntry kSalesComparableEnergy =
    Text("sales.comparable[].energy", Member::CompMarketText, 22, EntryRule::LineText, 10,
         "Comparable sale: Special energy efficient items (\"Energy\")")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesComparableEnergyAdjustment =
    Number("sales.comparable[].energy_adjustment", Member::CompAdjustment, 22,
           EntryRule::NumberWholeUnits,
           "Comparable sale: adjustment for special energy efficient items")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesSubjectItems =
    Text("sales.subject.items", Member::SubjectMarketColumn, 23, EntryRule::LineText, 10,
         "Subject: Other items (\"Items\")");
inline constexpr FieldEntry kSalesComparableItems =
    Text("sales.comparable[].items", Member::CompMarketText, 23, EntryRule::LineText, 10,
         "Comparable sale: Other items (\"Items\")")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesComparableItemsAdjustment =
    Number("sales.comparable[].items_adjustment", Member::CompAdjustment, 23,
           EntryRule::NumberWholeUnits, "Comparable sale: adjustment for other items")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesSubjectFireplaces =
    Text("sales.subject.fireplaces", Member::SubjectMarketColumn, 24, EntryRule::LineText, 10,
         "Subject: Fireplace(s) (\"Fplace\")");
inline constexpr FieldEntry kSalesComparableFireplaces =
    Text("sales.comparable[].fireplaces", Member::CompMarketText, 24, EntryRule::LineText, 10,
         "Comparable sale: Fireplace(s) (\"Fplace\")")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesComparableFireplacesAdjustment =
    Number("sales.comparable[].fireplaces_adjustment", Member::CompAdjustment, 24,
           EntryRule::NumberWholeUnits, "Comparable sale: adjustment for fireplace(s)")
        .Over(Axis::Column, 1, 3);
// The last two rows, 25 and 26, are free and carry the same caption, "Other". A caption is
// therefore not enough to find a row; the position or the names ending in `other_1` and `other_2`
// tell them apart.
inline constexpr FieldEntry kSalesSubjectOther1 =
    Text("sales.subject.other_1", Member::SubjectMarketColumn, 25, EntryRule::LineText, 10,
         "Subject: Other (the first free row) (\"Other\")");
inline constexpr FieldEntry kSalesComparableOther1 =
    Text("sales.comparable[].other_1", Member::CompMarketText, 25, EntryRule::LineText, 10,
         "Comparable sale: Other (the first free row) (\"Other\")")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesComparableOther1Adjustment =
    Number("sales.comparable[].other_1_adjustment", Member::CompAdjustment, 25,
           EntryRule::NumberWholeUnits,
           "Comparable sale: adjustment for other (the first free row)")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kSalesSubjectOther2 =
    Text("sales.subject.other_2", Member::SubjectMarketColumn, 26, EntryRule::LineText, 10,
         "Subject: Other (the second free row) (\"Other\")");
inline constexpr FieldEntry kSalesComparableOther2 =
    Text("sales.comparable[].other_2", Member::CompMarketText, 26, EntryRule::LineText, 10,
         "Comparable sale: Other (the second free row) (\"Other\")")
        .Over(Axis::Column, 1, 3);
// Row 26 is the end of the grid and still counts towards the net adjustment. A sum that stops
// before 26 would leave out the second free row without any sign of it in the row itself.
inline constexpr FieldEntry kSalesComparableOther2Adjustment =
    Number("sales.comparable[].other_2_adjustment", Member::CompAdjustment, 26,
           EntryRule::NumberWholeUnits,
           "Comparable sale: adjustment for other (the second free row)")
        .Over(Axis::Column, 1, 3);
// The four corners show how the edge of the grid is divided. This entry takes row 0 in the columns
// 1 to 3 only; the elements in row 0 of columns 0 and 4 belong to the two column entries below.
// Extending the range to 0 or 4 would give a corner two entries.
inline constexpr FieldEntry kCompMarketTextRow0 =
    Text("internal.comp_market_text_row_0[]", Member::CompMarketText, 0, EntryRule::None, 0,
         "Row 0 of the market grid, never used; the number is the column")
        .Over(Axis::Column, 1, 3);
// Covers rows 0 to 26, including row 0. No InColumn() is needed, since column 0 is where an entry
// lies without it. In sum the text grid has 26 rows of 3 columns, 3 elements in row 0 and 27 in
// each outer column: 78 + 3 + 27 + 27 = 135, which is 27 rows times 5 columns.
inline constexpr FieldEntry kCompMarketTextColumn0 =
    Text("internal.comp_market_text_column_0[]", Member::CompMarketText, 0, EntryRule::None, 0,
         "Column 0 of the market grid, never used; the number is the row")
        .Over(Axis::Index, 0, 26);
// InColumn(4) must stay: without it the entry would fall on column 0, which the previous entry
// covers already, and column 4 would be left without one.
inline constexpr FieldEntry kCompMarketTextColumn4 =
    Text("internal.comp_market_text_column_4[]", Member::CompMarketText, 0, EntryRule::None, 0,
         "Column 4 of the market grid, never used; the number is the row")
        .InColumn(4)
        .Over(Axis::Index, 0, 26);
// The edge of the adjustments is divided like that of the texts. Inside the edge the count differs
// in kind only: 9 elements that stay 0 in the rows 1 to 3 and 69 adjustments in the rows 4 to 26
// make the same 78.
inline constexpr FieldEntry kCompAdjustmentRow0 =
    Number("internal.comp_adjustment_row_0[]", Member::CompAdjustment, 0, EntryRule::None,
           "Row 0 of the market grid, never used; the number is the column")
        .Over(Axis::Column, 1, 3);
inline constexpr FieldEntry kCompAdjustmentColumn0 =
    Number("internal.comp_adjustment_column_0[]", Member::CompAdjustment, 0, EntryRule::None,
           "Column 0 of the market grid, never used; the number is the row")
        .Over(Axis::Index, 0, 26);
inline constexpr FieldEntry kCompAdjustmentColumn4 =
    Number("internal.comp_adjustment_column_4[]", Member::CompAdjustment, 0, EntryRule::None,
           "Column 4 of the market grid, never used; the number is the row")
        .InColumn(4)
        .Over(Axis::Index, 0, 26);
inline constexpr FieldEntry kSiteTextUnused0 =
    Text("internal.site_text_0", Member::SiteText, 0, EntryRule::None, 0,
         "Element 0 of the site texts, never used");
// The site's texts fall into groups by position, with the rule changing between them: elements 1
// to 11 use EntryRule::FieldText with a length for each, and 12 to 26 use
// EntryRule::LineTextAsTyped. Code that handles the member as one list has to take the rule from
// the entry.
inline constexpr FieldEntry kSiteDimensions =
    Text("site.dimensions", Member::SiteText, 1, EntryRule::FieldText, 42, "Dimensions");
inline constexpr FieldEntry kSiteArea =
    Text("site.area", Member::SiteText, 2, EntryRule::FieldText, 25, "Site area");
inline constexpr FieldEntry kSiteCorner =
    Text("site.corner_lot", Member::SiteText, 3, EntryRule::FieldText, 10, "Corner lot");
inline constexpr FieldEntry kSiteZoning =
    Text("site.zoning", Member::SiteText, 4, EntryRule::FieldText, 19, "Zoning classification");
inline constexpr FieldEntry kSiteCompliance = Text("site.zoning_compliance", Member::SiteText, 5,
                                                   EntryRule::FieldText, 7, "Zoning compliance");
inline constexpr FieldEntry kSiteHighestBestUse = Text(
    "site.highest_best_use", Member::SiteText, 6, EntryRule::FieldText, 10, "Highest and best use");
inline constexpr FieldEntry kSiteElectric = Text(
    "site.electricity", Member::SiteText, 7, EntryRule::FieldText, 10, "Utilities: electricity");
inline constexpr FieldEntry kSiteGas =
    Text("site.gas", Member::SiteText, 8, EntryRule::FieldText, 10, "Utilities: gas");
inline constexpr FieldEntry kSiteWater =
    Text("site.water", Member::SiteText, 9, EntryRule::FieldText, 10, "Utilities: water");
inline constexpr FieldEntry kSiteSanitarySewer =
    Text("site.sanitary_sewer", Member::SiteText, 10, EntryRule::FieldText, 10,
         "Utilities: sanitary sewer");
inline constexpr FieldEntry kSiteStormSewer = Text(
    "site.storm_sewer", Member::SiteText, 11, EntryRule::FieldText, 10, "Utilities: storm sewer");
// The type of the street as typed; public, private or none is the code at element 1 of
// SiteImprovementCode. The five texts 12 to 16 have 10 characters each, and the texts after them
// have 15.
inline constexpr FieldEntry kSiteStreet =
    Text("site.street", Member::SiteText, 12, EntryRule::LineTextAsTyped, 10,
         "Off-site improvements: street, type");
inline constexpr FieldEntry kSiteCurb =
    Text("site.curb_gutter", Member::SiteText, 13, EntryRule::LineTextAsTyped, 10,
         "Off-site improvements: curb/gutter, type");
inline constexpr FieldEntry kSiteSidewalk =
    Text("site.sidewalk", Member::SiteText, 14, EntryRule::LineTextAsTyped, 10,
         "Off-site improvements: sidewalk, type");
inline constexpr FieldEntry kSiteStreetLights =
    Text("site.street_lights", Member::SiteText, 15, EntryRule::LineTextAsTyped, 10,
         "Off-site improvements: street lights, type");
inline constexpr FieldEntry kSiteAlley =
    Text("site.alley", Member::SiteText, 16, EntryRule::LineTextAsTyped, 10,
         "Off-site improvements: alley, type");
// From here to element 26 the length is 15. Topography, size and the rest are free texts, so the
// size given here need not agree with `kSiteArea`, which is another element entered under another
// rule.
inline constexpr FieldEntry kSiteTopography =
    Text("site.topography", Member::SiteText, 17, EntryRule::LineTextAsTyped, 15, "Topography");
inline constexpr FieldEntry kSiteSize =
    Text("site.size", Member::SiteText, 18, EntryRule::LineTextAsTyped, 15, "Size");
inline constexpr FieldEntry kSiteShape =
    Text("site.shape", Member::SiteText, 19, EntryRule::LineTextAsTyped, 15, "Shape");
inline constexpr FieldEntry kSiteDrainage =
    Text("site.drainage", Member::SiteText, 20, EntryRule::LineTextAsTyped, 15, "Drainage");
inline constexpr FieldEntry kSiteView =
    Text("site.view", Member::SiteText, 21, EntryRule::LineTextAsTyped, 15, "View");
inline constexpr FieldEntry kSiteLandscaping =
    Text("site.landscaping", Member::SiteText, 22, EntryRule::LineTextAsTyped, 15, "Landscaping");
inline constexpr FieldEntry kSiteDriveway =
    Text("site.driveway", Member::SiteText, 23, EntryRule::LineTextAsTyped, 15, "Driveway");
inline constexpr FieldEntry kSiteEasements =
    Text("site.apparent_easements", Member::SiteText, 24, EntryRule::LineTextAsTyped, 15,
         "Apparent easements");
inline constexpr FieldEntry kSiteFloodHazard =
    Text("site.fema_flood_hazard", Member::SiteText, 25, EntryRule::LineTextAsTyped, 15,
         "FEMA flood hazard area");
// Element 26 ends the member, which has no unused entry at its end, unlike most of the shorter
// lists. A further text for the site would need a larger member, and with it a change to what the
// report stores.
inline constexpr FieldEntry kSiteFemaZone = Text("site.fema_map_zone", Member::SiteText, 26,
                                                 EntryRule::LineTextAsTyped, 15, "FEMA map/zone");
// Entered by the user and not derived, even though the adjusted prices of the three sales are at
// hand. The choice among them is left to the appraiser: adjusted prices of 96,500, 98,000 and
// 101,000 do not fix what stands here.
inline constexpr FieldEntry kSalesIndicatedValue =
    Number("sales.indicated_value", Member::IndicatedMarketValue, 0, EntryRule::NumberZeroKeeps,
           "Indicated value by sales comparison approach");
// Held as a text while the value it is set from is a number, so comparing the two needs a
// conversion. It can also be typed, which means that it may differ from the indicated value on
// purpose and that a later run of the sales screen can replace what was typed.
inline constexpr FieldEntry kEstimatedValue =
    Text("reconciliation.estimated_value", Member::EstimatedValueText, 0, EntryRule::QuotedLine, 0,
         "Estimated market value, as typed (the sales screen sets it from the indicated value)");
// One of the two factors of the income approach. The rent is per month, so the multiplier has to
// be a monthly one as well; with a multiplier meant for a yearly rent the result would be wrong by
// a factor of twelve.
inline constexpr FieldEntry kIncomeRent =
    Number("income.economic_rent", Member::EconomicRent, 0, EntryRule::NumberZeroKeeps,
           "Estimated market rent, $ per month");
inline constexpr FieldEntry kIncomeMultiplier =
    Number("income.gross_rent_multiplier", Member::GrossRentMultiplier, 0,
           EntryRule::NumberZeroKeeps, "Gross rent multiplier");
// Follows from the two entries before it: a rent of 800 with a multiplier of 120 gives 96,000. If
// either factor is 0 the product is 0 too, which then means that the approach was not filled in
// and not that the property is worth nothing.
inline constexpr FieldEntry kIncomeValue =
    Number("income.indicated_value", Member::IncomeValue, 0, EntryRule::Derived,
           "Indicated value by income approach: rent times multiplier");
// Typed like the property rights, with the same rule and a length of 1, but with a range of 1 to
// 3. The three answers exclude one another, and the single element can hold only one of them.
inline constexpr FieldEntry kRequirement =
    Code("reconciliation.requirement", Member::RequirementCode, 0, 1, 3, EntryRule::TypedCode, 1,
         "This appraisal is made: 1 as is, 2 subject to the repairs, alterations or conditions "
         "listed, 3 subject to completion as the plans describe");
// A text that is kept as it was typed, so no particular form of date can be assumed. Sorting
// reports or counting days needs a conversion that copes with texts which are not dates.
inline constexpr FieldEntry kAppraisalDate =
    Text("reconciliation.appraisal_date", Member::AppraisalDate, 0, EntryRule::QuotedLine, 0,
         "Date of the appraisal, as typed");
// The only Code entry entered with a number's rule, EntryRule::NumberZeroKeeps, in place of a rule
// for codes. The range of 1 to 2 still describes what the element means, but code that selects
// entries by rule will find this one among the amounts of money.
inline constexpr FieldEntry kInstructions = Code(
    "reconciliation.instructions", Member::InstructionsChoice, 0, 1, 2, EntryRule::NumberZeroKeeps,
    1, "Appraisal based on: 1 FmHA and/or VA instructions, 2 Form 439 attached");
// A count in a member of its own, apart from the yes or no items of the car storage. The entries
// do not relate them, so a count above 0 does not turn the item for the garage into a yes.
inline constexpr FieldEntry kCarCount = Number(
    "car_storage.cars", Member::CarCount, 0, EntryRule::ValueNumber, "Car storage: number of cars");
inline constexpr FieldEntry kCarCondition =
    Text("car_storage.condition", Member::CarStorageCondition, 0, EntryRule::ValueText, 0,
         "Car storage: condition");
// The answer is a text of one character, "1" or "2", although it uses the numbers of the yes or no
// codes. It has to be compared with the character and not with the integer 1, and since it is no
// Code entry it has no range to be checked against.
inline constexpr FieldEntry kFhaVaConforms =
    Text("comments.fha_va_conforms", Member::FhaVaConforms, 0, EntryRule::ValueText, 1,
         "Conforms to FHA/VA minimum property standards: \"1\" yes, \"2\" no");
// The explanation goes with a "2" in the entry before. That link is only in the meaning: the entry
// itself sets no condition, so a text can remain here after the answer has been changed to "1".
inline constexpr FieldEntry kFhaVaExplanation1 =
    Text("comments.fha_va_explanation_1", Member::FhaVaExplanation1, 0, EntryRule::ValueText, 0,
         "If it does not conform, why: line 1");
inline constexpr FieldEntry kFhaVaExplanation2 =
    Text("comments.fha_va_explanation_2", Member::FhaVaExplanation2, 0, EntryRule::ValueText, 0,
         "If it does not conform, why: line 2");
// A third way of storing yes or no in the report: neither a code nor "1" and "2", but whatever was
// typed. Both "Y" and "yes" are possible, so the text is fit for printing and not for a simple
// comparison.
inline constexpr FieldEntry kWarrantyAnswer =
    Text("cost.warranty", Member::WarrantyAnswer, 0, EntryRule::ValueText, 0,
         "Construction warranty, yes or no as typed");
inline constexpr FieldEntry kWarrantyProgram =
    Text("cost.warranty_program", Member::WarrantyProgram, 0, EntryRule::ValueText, 0,
         "Name of the warranty program");
// Typed text like the other two warranty entries, with a length of 0. It can hold a date, a number
// of years or a remark, so code must not assume that it can work out whether the coverage has
// ended.
inline constexpr FieldEntry kWarrantyExpires =
    Text("cost.warranty_expires", Member::WarrantyExpires, 0, EntryRule::ValueText, 0,
         "Warranty coverage expires");
// A single spare text with no range, hence no `[]` in its name, in contrast to the spare members
// with letters. It is kept in the file, so taking it out would change the stored report even
// though no screen would look different.
inline constexpr FieldEntry kSpareText =
    Text("internal.spare_text", Member::SpareText, 0, EntryRule::None, 0,
         "A spare text, kept in the file and used by nothing else");

}  // namespace vedo::fields
