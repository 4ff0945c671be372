#include "sections/cost_figures.h"

#include <cmath>

#include "core/number_text.h"
#include "report/field_catalogue.h"
#include "report/fields.h"

namespace vedo {

namespace {

float& Figure(Report& report, const FieldEntry& e) {
    return Number(report, {&e, 0});
}

}  // namespace

void RecomputeCostFigures(Report& report) {
    auto& CostFigure = report.CostFigure;
    // The half is added in float, so a value a hair below a half rounds the way single
    // precision rounds it. A figure that is whole already is left alone: from 2^23 up, adding
    // the half in float would round an odd amount up to the next even one.
    for (std::size_t i = fields::kCostDwelling1.index; i <= fields::kCostGarageArea.index; ++i) {
        if (CostFigure[i] == std::floor(CostFigure[i])) continue;
        const float shifted = CostFigure[i] + 0.5f;
        CostFigure[i] = std::floor(shifted);
    }
    // The cost new is the dwelling lines' amounts through the garage's, added in line order.
    float& costNew = Figure(report, fields::kCostTotalNew);
    costNew = 0.0f;
    for (std::size_t i = fields::kCostDwelling1.index; i <= fields::kCostGarage.index; ++i)
        costNew = costNew + CostFigure[i];
    float& depreciated = Figure(report, fields::kCostDepreciatedImprovements);
    depreciated = costNew - Figure(report, fields::kCostTotalDepreciation);
    Figure(report, fields::kCostIndicatedValue) =
        (depreciated + Figure(report, fields::kCostSiteValue)) +
        Figure(report, fields::kCostSiteImprovements);
}

double WholeAmount(float value) {
    // Halves away from zero, so that a rate of 12.5 shows as 13.
    double whole = std::round(static_cast<double>(value));
    // An overflowed product shows as the largest number the program writes (the number text
    // does the same); a figure that is no number at all shows as 0.
    if (std::isnan(whole)) whole = 0.0;
    if (std::isinf(whole)) whole = whole < 0 ? -1.701412e38 : 1.701412e38;
    return whole;
}

std::string AmountUsing(std::string_view mask, float value) {
    return FormatUsing(mask, WholeAmount(value));
}

}  // namespace vedo
