// A report that keeps every one of the agencies' rules that `vedo check --uad` decides, for the
// tests of the rules and of the command to change.
#pragma once

#include <string>

#include "report/field_catalogue.h"
#include "report/fields.h"
#include "report/report.h"

namespace vedo::test {

using namespace fields;

inline void SetField(Report& r, const FieldEntry& e, const std::string& text, int n = 0) {
    Text(r, FieldRef{&e, n}) = text;
}
inline void SetField(Report& r, const FieldEntry& e, float value, int n = 0) {
    Number(r, FieldRef{&e, n}) = value;
}

// A report that keeps every rule of the table: the cost approach taken, the income approach not
// (the form holds no rent comparables, so an income approach is always a finding).
inline Report Keeping() {
    Report r;
    PutStartValues(r);
    SetField(r, kSubjectAddress, "12 Elm Street");
    SetField(r, kSubjectCity, "Springfield");
    SetField(r, kSubjectCounty, "Sangamon");
    SetField(r, kSubjectZip, "62701");
    SetField(r, kSubjectState, "IL");
    SetField(r, kSubjectSaleDate, "051426");
    SetField(r, kSiteZoning, "R-1");
    SetField(r, kSiteElectric, "Public");
    SetField(r, kSiteWater, "Public");
    SetField(r, kSiteSanitarySewer, "Public");
    SetField(r, kSiteView, "Residential");
    SetField(r, kImprovementColumn1, "1987", 8);
    SetField(r, kHeatingType, "FWA");
    SetField(r, kNeighborhoodDemand, 2.0f);
    SetField(r, kSalesIndicatedValue, 250000.0f);
    SetField(r, kMarketComment1, "Three recent sales in the subdivision.");
    for (int n = 1; n <= 3; ++n) {
        SetField(r, kSalesComparableAddress, "1" + std::to_string(n) + " Oak Street", n);
        SetField(r, kSalesComparableCity, "Springfield", n);
        SetField(r, kCompProximity, "0.5 mi NE", n);
        SetField(r, kCompPrice, 240000.0f, n);
        SetField(r, kSalesComparableDateOfSale, "04/02/2026", n);
        SetField(r, kSalesComparableLocationAdjustment, 5000.0f, n);
        SetField(r, kCompNetAdjustment, 5000.0f, n);
        SetField(r, kCompAdjustedValue, 245000.0f, n);
    }
    SetField(r, kCostTotalNew, 180000.0f);
    SetField(r, kCostSiteImprovements, 8000.0f);
    SetField(r, kCostSiteValue, 60000.0f);
    SetField(r, kCostDepreciatedImprovements, 180000.0f);
    SetField(r, kCostIndicatedValue, 248000.0f);
    SetField(r, kRequirement, 1.0f);
    SetField(r, kAppraisalDate, "May 20, 2026");
    SetField(r, kEstimatedValue, "250000");
    SetField(r, kReconciliation1, "The sales comparison is given the most weight.");
    return r;
}

}  // namespace vedo::test
