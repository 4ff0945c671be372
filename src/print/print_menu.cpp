#include "print/print_menu.h"

#include <string>
#include <string_view>

#include "core/number_text.h"
#include "platform/printer_sinks.h"
#include "print/side_one.h"
#include "print/side_two.h"
#include "ui/boxes.h"
#include "ui/locations.h"

namespace vedo {

namespace {

constexpr std::string_view kMenuKeys = "M12BLAm12bla";

// PrintChoice values.
enum Choice {
    None = 0,
    ToMainMenu = 1,
    SideOne = 2,
    SideTwo = 3,
    BothSides = 4,
    LineFeed = 5,
    Alignment = 6
};

struct AlignColumns {
    int left, right;
};
constexpr AlignColumns kAlignColumns[] = {{0, 0}, {2, 76}, {3, 75}, {4, 74}};

// The printer's error handler: an off-line printer or one out of paper is reported and the run
// goes on with its next step once the user has seen to it; anything else ends at the print menu.
void PrinterErrorHandler(Program& p, int code, int location) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    PrintStatusBox(ui, "Error #" + NumberStoredText(static_cast<float>(code)) + " in line # " +
                           NumberStoredText(static_cast<float>(location)));
    ui.WaitKey();
    if (code != failure::PrinterFault && code != failure::OutOfPaper)
        throw Abandon{Destination::To(Place::PrintMenu)};
    PrintStatusBox(ui, code == failure::PrinterFault ? "Printer Off Line" : "Out Of Paper");
    con.Color(7, 1, 1);
    ui.ReadKey();
    con.Clear();
    PrintStatusBox(ui, "  Printing...   ");
}

// One print run (a side, both sides, the alignment line, a line feed) framed for the sink, so
// that a destination that makes pages or jobs sees where a run begins and ends, also when F8 or
// F10 cuts it short. True when its beginning and end went through.
template <class Body>
bool PrintRun(Program& p, Body&& body) {
    const bool begun =
        PrintStep(p, location::PrintRunBegin, [&](Printer&) { SinkOf(p).BeginRun(); });
    try {
        body();
    } catch (const Abandon&) {
        p.ui.Guard(location::PrintRunEnd, [&] { SinkOf(p).EndRun(); });
        throw;
    } catch (...) {
        try {
            if (p.printerSink) p.printerSink->EndRun();
        } catch (...) {
        }
        throw;
    }
    const bool ended = p.ui.Guard(location::PrintRunEnd, [&] { SinkOf(p).EndRun(); });
    return begun && ended;
}

// Ready prompt for keys 1, 2 and B, then the side or sides.
Destination PrintSides(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    std::string_view prompt, status;
    switch (p.PrintChoice) {
        case SideOne:
            prompt = "Ready Side One.  When Ready, Press <P>";
            status = "Printing Side One.";
            break;
        case SideTwo:
            prompt = "Ready Side Two.  When Ready, Press <P>";
            status = "Printing Side Two.";
            break;
        default:
            prompt = "Ready Both Sides.  When Ready, Press <P>";
            status = "Printing Both Sides.";
            break;
    }
    con.Clear();
    PromptBox(ui, prompt);
    const Key key = ui.WaitKey();
    con.Color(7, 1, 1);
    if (!key.Is('P') && !key.Is('p')) return Destination::To(Place::PrintMenu);
    con.Clear();
    PrintStatusBox(ui, status);
    PrintRun(p, [&] {
        if (p.PrintChoice == SideTwo)
            SideTwoLayout(p);
        else
            SideOneLayout(p);  // goes on with side two for both sides
    });
    return Destination::To(Place::PrintMenu);
}

// The alignment loop: two X marks on one line, at columns that move inwards by one with every
// try, until the user leaves for the menu.
Destination AlignPaper(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    for (;;) {
        con.Color(7, 1, 1);
        con.Clear();
        if (p.AlignPosition < 1 || p.AlignPosition > 3) p.AlignPosition = 1;
        const AlignColumns columns = kAlignColumns[p.AlignPosition];
        PrintRun(p, [&] {
            PrintStep(p, location::PrintAlignment, [&](Printer& lp) {
                lp.At(columns.left, "X"), lp.At(columns.right, "X"), lp.EndLine();
            });
        });
        PromptBox(ui, "To align again, press <A>.  Press <RETURN> for MENU");
        const Key key = ui.WaitKey();
        if (!key.Is('A') && !key.Is('a')) return Destination::To(Place::PrintMenu);
        con.Color(7, 1);
        con.Clear();
        PromptBox(ui, "Turn paper back one line and press any key.");
        p.AlignPosition = p.AlignPosition % 3 + 1;
        ui.WaitKey();
    }
}

}  // namespace

Destination PrintEntry(Program& p) {
    p.ui.errorHandler = [&p](int code, int location) { PrinterErrorHandler(p, code, location); };
    p.ui.console.Color(7);
    p.AlignPosition = 1;
    p.PrintMark[1] = "X";
    p.PrintMark[2] = " ";
    if (!p.printerSink) p.printerSink = MakePrinterSink(p.ui.files.WorkingDirectory());
    return Destination::To(Place::PrintMenu);
}

Destination PrintMenu(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    con.Color(7, 1, 1);
    con.CopyPage(2, 0);
    PrintKeyLabels(ui);
    con.Color(3, 1);
    StatusLine(ui, p.CurrentFileName);
    for (;;) {
        const Key key = ui.WaitKey();
        const std::size_t found =
            key.IsExtended() ? std::string_view::npos : kMenuKeys.find(static_cast<char>(key.ch));
        p.PrintChoice = found == std::string_view::npos ? None : static_cast<int>(found % 6) + 1;
        const bool menuKey = key.Is('M') || key.Is('m');
        if (p.report.PropertyRightsCode == 0 && !menuKey && p.PrintChoice != None) {
            ui.Beep();
            PrintStatusBox(ui, "No File In Memory");
            con.Color(7, 1, 1);
            ui.io.Idle(con, 5000);
            return Destination::To(Place::PrintMenu);
        }
        if (key.Is(keys::Esc)) p.PrintChoice = ToMainMenu;
        switch (p.PrintChoice) {
            case ToMainMenu:
                return Destination::To(Place::MainMenu);
            case SideOne:
            case SideTwo:
            case BothSides:
                return PrintSides(p);
            case LineFeed: {
                bool fed = false;
                const bool framed = PrintRun(p, [&] {
                    fed = PrintStep(p, location::PrintLineFeed, [](Printer& lp) { lp.EndLine(); });
                });
                // A failed feed has cleared the screen for its messages: bring the menu back.
                if (!framed || !fed) return Destination::To(Place::PrintMenu);
                break;
            }
            case Alignment:
                return AlignPaper(p);
            default:
                break;
        }
    }
}

}  // namespace vedo
