// Side one of the appraisal form (subject, neighbourhood, site, improvements, rooms, interior,
// car storage, property rating, comments): 85 printer lines filled in from the report.
#pragma once

#include "print/side_table.h"
#include "program/program.h"

namespace vedo {

// Lays out side one of `report` for `out`.
void LaySideOne(const Report& report, const Program& p, SideOutput& out);

// Prints side one. When PrintChoice is 4 (both sides), side two follows directly after its
// last line.
void SideOneLayout(Program& p);

}  // namespace vedo
