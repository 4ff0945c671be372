// Side one of the appraisal form (subject, neighbourhood, site, improvements, rooms, interior,
// car storage, property rating, comments): 85 printer lines filled in from the report, and the
// print step that both sides are made of.
#pragma once

#include <cmath>
#include <utility>

#include "print/form_line.h"
#include "program/program.h"

namespace vedo {

// A stored code as a whole number. Codes come from report files too, so any value may arrive;
// one far out of range lands beyond the last column, where the print head stops.
inline int CodeOf(float code) {
    if (!std::isfinite(code) || std::fabs(code) > 1000.0f) return 1000;
    return static_cast<int>(std::lround(code));
}

// The program's destination, failing as a printer that is off line when there is none.
PrinterSink& SinkOf(Program& p);
// The print head, attached to the program's destination.
Printer& PrinterOf(Program& p);

// One print step. Trapped keys are acted on first, so F8 stops a run between two steps; then
// `lay` lays out the step's text on the print head and it goes to the printer. A failure goes
// to the handler in force, which returns (the run goes on with the next step, the failed step's
// text is lost) or abandons the run. True when the step went out.
template <class Lay>
bool PrintStep(Program& p, int location, Lay&& lay) {
    p.ui.CheckTraps();
    Printer& head = PrinterOf(p);
    head.Discard();
    return p.ui.Guard(location, [&] {
        lay(head);
        head.Flush();
    });
}

// Where the lines of a side go: the printer, one print step a line, or a page kept in memory
// (the preview, the list of what will be cut).
class SideOutput {
  public:
    virtual ~SideOutput() = default;
    virtual void BeginSide(int side) = 0;
    virtual void Line(int side, int lineNumber, const FormLine& line) = 0;
};

// Lays out side 1 or 2 of `report` line by line. Side two marks empty comparable cells "Equal"
// in `report` as it goes; `p` gives the print marks and the appraiser's name.
void LaySide(int side, Report& report, const Program& p, SideOutput& out);

// Prints side 1 or 2 of the program's report, one print step a line.
void PrintSide(Program& p, int side);

// Prints side one. When PrintChoice is 4 (both sides), side two follows directly after its
// last line.
void SideOneLayout(Program& p);

}  // namespace vedo
