// The sides going to the printer: the print step both sides are made of, and the choice of side.
#pragma once

#include "print/side_table.h"
#include "program/program.h"

namespace vedo {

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

// Lays out side 1 or 2 of `report` line by line. Side two marks empty comparable cells "Equal"
// in `report` as it goes; `p` gives the print marks and the appraiser's name.
void LaySide(int side, Report& report, const Program& p, SideOutput& out);

// Prints side 1 or 2 of the program's report, one print step a line.
void PrintSide(Program& p, int side);

}  // namespace vedo
