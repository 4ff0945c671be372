/*
 * Derives figures from a Report's stored prices, adjustments and area texts and writes them back
 * into it, except for two functions that only return a result. The derived figures are stored
 * copies, so a changed input shows in them only after the matching refresh runs again.
 */
#include "sections/market_figures.h"

#include "core/number_text.h"
#include "report/field_catalogue.h"
#include "report/fields.h"

namespace vedo {

// Does no range check on the column; RefreshAdjustedValue checks it before calling.
float NetAdjustment(const Report& report, int column) {
    const auto c = static_cast<std::size_t>(column);
    float sum = 0.0f;
    // Both ends are included, so every row indexed between these two catalogue entries counts.
    for (std::size_t k = fields::kSalesComparableSalesConcessions1Adjustment.index;
         k <= fields::kSalesComparableOther2Adjustment.index; ++k)
        sum = sum + report.CompAdjustment[k][c];
    return sum;
}

void RefreshAdjustedValue(Report& report, int column) {
    if (column < 0 || column > 4) return;
    const auto c = static_cast<std::size_t>(column);
    report.CompNetAdjustment[c] = NetAdjustment(report, column);
    // Reads the net stored just above, so the order matters: price 100000 and net -2500 give
    // 97500.
    report.CompAdjustedValue[c] = report.CompPrice[c] + report.CompNetAdjustment[c];
}

void RefreshCompFigure(Report& report, int column) {
    if (column < 0 || column > 3) return;
    const std::string& area = column == 0
                                  ? Text(report, {&fields::kSalesSubjectLivingArea, 0})
                                  : Text(report, {&fields::kSalesComparableLivingArea, column});
    const FieldRef figure = column == 0 ? FieldRef{&fields::kSubjectLivingArea, 0}
                                        : FieldRef{&fields::kCompLivingArea, column};
    Number(report, figure) = static_cast<float>(NumericValue(area));
}

void RefreshCompFigures(Report& report) {
    for (int c = 0; c <= 3; ++c) RefreshCompFigure(report, c);
}

std::string EstimatedValueFromMarket(float IndicatedMarketValue) {
    return " " + NumberStoredText(IndicatedMarketValue);
}

}  // namespace vedo
