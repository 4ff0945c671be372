// The cost approach's arithmetic, shared by screen S, the side-two layout and the tests: the
// rounding and totals of the cost figures, and amounts laid out by a print mask.
#pragma once

#include <string>
#include <string_view>

#include "report/report.h"

namespace vedo {

// Makes every CostFigure(1..18) whole (floor of x + 0.5, in single precision, in index order),
// then forms the totals: (9) = (1) + ... + (7), (11) = (9) - (10), (13) = (11) + (12) + (8).
// Elements 1, 2, 7 and 10 are formed by the screen's entry steps, not here.
void RecomputeCostFigures(Report& report);

// An amount as the masks show it: rounded to a whole number with halves away from zero; an
// overflowed product as the largest number the program writes, a figure that is no number as 0.
double WholeAmount(float value);

// An amount laid out by a print mask of "#" positions (commas allowed), rounded to a whole number
// with halves away from zero; too wide for the mask it is written in full behind "%".
std::string AmountUsing(std::string_view mask, float value);

}  // namespace vedo
