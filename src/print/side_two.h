// Side two of the appraisal form (cost approach, warranty and FHA/VA marks, the sales comparison
// grid, income approach, requirements, reconciliation, date and appraiser): 83 printer lines.
#pragma once

#include "print/side_table.h"
#include "program/program.h"

namespace vedo {

// Prints side two. An empty comparable cell of grid rows 4 to 26 becomes "Equal" in the report
// as it is printed, so screen T and a later save show it too.
void SideTwoLayout(Program& p);

// Lays out side two of `report` (marking its empty cells "Equal") for `out`.
void LaySideTwo(Report& report, const Program& p, SideOutput& out);

// The print-time marks, worked out afresh on every print: 1, 2, or 0 for none.
int WarrantyMark(const Report& r);
int ConformsMark(const Report& r);

}  // namespace vedo
