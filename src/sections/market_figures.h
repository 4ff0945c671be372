// The sales comparison grid's arithmetic, shared by screen T, the side-two layout, the report
// file and the tests: net adjustments, adjusted values, the living-area figures and the estimated
// value text that the grid's summary writes.
#pragma once

#include <string>

#include "report/report.h"

namespace vedo {

// The sum of CompAdjustment(4..26, column), added in row order in single precision.
float NetAdjustment(const Report& report, int column);

// Forms CompNetAdjustment(column) and CompAdjustedValue(column) = CompPrice + net adjustment,
// for that column only (0 to 4; 0 and 4 are the subject's and the spare element).
void RefreshAdjustedValue(Report& report, int column);

// CompFigure(column) from the leading number of the column's "Area" row (row 14): the subject's
// text for column 0, the comparable's for 1 to 3. A text that does not start with a number gives 0.
void RefreshCompFigure(Report& report, int column);
void RefreshCompFigures(Report& report);  // columns 0 to 3

// The text the summary puts into EstimatedValueText: a space and the stored number text of the
// indicated market value (two leading spaces for a value that is not negative).
std::string EstimatedValueFromMarket(float IndicatedMarketValue);

}  // namespace vedo
