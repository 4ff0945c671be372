// Every element of the report by its name, for the commands that take a report apart (check,
// export, import): one list, so a new element cannot be left out of one of them.
#pragma once

#include <string>

#include "report/report.h"

namespace vedo {

// Calls f(name, element) for every element of the report, in the order of the report's data
// model; an element is a std::string, a float or a std::array of them (two-dimensional arrays
// as arrays of rows). R is Report or const Report.
template <class R, class F>
void ForEachElement(R& r, F&& f) {
    f("SubjectText", r.SubjectText);
    f("NeighborhoodText", r.NeighborhoodText);
    f("CodeScratch", r.CodeScratch);
    f("CostFigure", r.CostFigure);
    f("CostComment", r.CostComment);
    f("GeneralComment", r.GeneralComment);
    f("SpareTextA", r.SpareTextA);
    f("PropertyRating", r.PropertyRating);
    f("NeighborhoodRating", r.NeighborhoodRating);
    f("SpareNumberA", r.SpareNumberA);
    f("CarStorageCode", r.CarStorageCode);
    f("ImprovementColumn1", r.ImprovementColumn1);
    f("ImprovementColumn2", r.ImprovementColumn2);
    f("ImprovementColumn3", r.ImprovementColumn3);
    f("ImprovementColumn4", r.ImprovementColumn4);
    f("ImprovementColumn5", r.ImprovementColumn5);
    f("RoomGrid", r.RoomGrid);
    f("InteriorFinish", r.InteriorFinish);
    f("HeatingCooling", r.HeatingCooling);
    f("LandUseText", r.LandUseText);
    f("KitchenCode", r.KitchenCode);
    f("AtticCode", r.AtticCode);
    f("SiteComment", r.SiteComment);
    f("NeighborhoodComment", r.NeighborhoodComment);
    f("CompText", r.CompText);
    f("MarketComment", r.MarketComment);
    f("ConditionText", r.ConditionText);
    f("ReconciliationText", r.ReconciliationText);
    f("DwellingRate", r.DwellingRate);
    f("DwellingArea", r.DwellingArea);
    f("CompPrice", r.CompPrice);
    f("CompFigure", r.CompFigure);
    f("CompAdjustedValue", r.CompAdjustedValue);
    f("CompNetAdjustment", r.CompNetAdjustment);
    f("NeighborhoodCode", r.NeighborhoodCode);
    f("SiteImprovementCode", r.SiteImprovementCode);
    f("SpareNumberB", r.SpareNumberB);
    f("SubjectMarketColumn", r.SubjectMarketColumn);
    f("SiteText", r.SiteText);
    f("CompMarketText", r.CompMarketText);
    f("CompAdjustment", r.CompAdjustment);
    f("PropertyRightsCode", r.PropertyRightsCode);
    f("FinishedRooms", r.FinishedRooms);
    f("FinishedBedrooms", r.FinishedBedrooms);
    f("FinishedBaths", r.FinishedBaths);
    f("FinishedArea", r.FinishedArea);
    f("CarCount", r.CarCount);
    f("CarStorageCondition", r.CarStorageCondition);
    f("FhaVaConforms", r.FhaVaConforms);
    f("FhaVaExplanation1", r.FhaVaExplanation1);
    f("FhaVaExplanation2", r.FhaVaExplanation2);
    f("WarrantyAnswer", r.WarrantyAnswer);
    f("WarrantyProgram", r.WarrantyProgram);
    f("WarrantyExpires", r.WarrantyExpires);
    f("IndicatedMarketValue", r.IndicatedMarketValue);
    f("EstimatedValueText", r.EstimatedValueText);
    f("EconomicRent", r.EconomicRent);
    f("GrossRentMultiplier", r.GrossRentMultiplier);
    f("IncomeValue", r.IncomeValue);
    f("RequirementCode", r.RequirementCode);
    f("AppraisalDate", r.AppraisalDate);
    f("InstructionsChoice", r.InstructionsChoice);
    f("SpareText", r.SpareText);
}

// The report as a start leaves it before the default report is loaded: everything empty or 0,
// the neighbourhood ratings 1 to 12 "Average" and the subject's two "Sls Con" cells "XXXXXXXX".
Report StartReport();

// The ten "|" that a load puts in the subject's "Sls Con" cells.
inline const std::string kBarString(10, '|');

// The report a load of `text` gives, started from StartReport() and with the load's derived
// values set. Throws PlatformError 62 when the text holds fewer than 218 lines.
Report LoadedReport(std::string_view text);

}  // namespace vedo
