/*
 * Sends a side to the printer. PrintSide walks the side's rows through LaySide into PrinterOutput,
 * which makes the start of the side and each line a print step of its own.
 */
#include "print/side_print.h"

#include "console/failure.h"
#include "print/side_one.h"
#include "print/side_two.h"
#include "ui/locations.h"

namespace vedo {

PrinterSink& SinkOf(Program& p) {
    if (!p.printerSink) throw PlatformError(failure::PrinterFault, "no printer");
    return *p.printerSink;
}

Printer& PrinterOf(Program& p) {
    p.printer.Attach(p.printerSink.get());
    return p.printer;
}

namespace {

// The lines of a side go to the printer, one print step each.
class PrinterOutput : public SideOutput {
  public:
    explicit PrinterOutput(Program& p) : p_(p) {}
    void BeginSide(int side) override {
        // SinkOf is called inside the step, so a missing printer reaches the handler in force like
        // other print failures.
        PrintStep(p_, Base(side), [&](Printer&) { SinkOf(p_).BeginSide(side); });
    }
    void Line(int side, int lineNumber, const FormLine& line) override {
        // Lines count from 1, so the base location alone stands for the start of the side.
        PrintStep(p_, Base(side) + lineNumber, [&](Printer& lp) {
            line.Render(lp, lineNumber, nullptr);
            lp.EndLine();
        });
    }

  private:
    static int Base(int side) { return side == 2 ? location::SideTwoLine : location::SideOneLine; }
    Program& p_;
};

}  // namespace

void LaySide(int side, Report& report, const Program& p, SideOutput& out) {
    if (side == 2)
        LaySideTwo(report, p, out);
    else
        LaySideOne(report, p, out);
}

void PrintSide(Program& p, int side) {
    PrinterOutput out(p);
    // The program's own report is passed, so side two's "Equal" marks stay in it after printing.
    LaySide(side, p.report, p, out);
}

void SideOneLayout(Program& p) {
    PrintSide(p, 1);
    if (p.PrintChoice == 4) SideTwoLayout(p);
}

void SideTwoLayout(Program& p) {
    PrintSide(p, 2);
}

}  // namespace vedo
