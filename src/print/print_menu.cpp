#include "print/print_menu.h"

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_text.h"
#include "print/document_info.h"
#include "print/preview.h"
#include "print/side_one.h"
#include "print/side_page.h"
#include "print/side_print.h"
#include "print/side_two.h"
#include "print/uad_findings.h"
#include "printing/printer_sinks.h"
#include "printing/uad_request.h"
#include "report/name.h"
#include "report/report_format.h"
#include "storage/files.h"
#include "ui/boxes.h"
#include "ui/dialog_box.h"
#include "ui/entry.h"
#include "ui/locations.h"
#include "ui/palette.h"

namespace vedo {

namespace {

constexpr std::string_view kMenuKeys = "M12BLAVUm12blavu";

// PrintChoice values.
enum Choice {
    None = 0,
    ToMainMenu = 1,
    SideOne = 2,
    SideTwo = 3,
    BothSides = 4,
    LineFeed = 5,
    Alignment = 6,
    Preview = 7,
    Xml = 8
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
    ScreenColours(con);
    ui.ReadKey();
    con.Clear();
    PrintStatusBox(ui, "  Printing...   ");
}

constexpr std::string_view kPrinterWaiting = "The printer is not taking the text yet.  F8 stops.";
constexpr std::string_view kFormReading = "Reading the blank form.  F8 stops.";
// A wait shorter than this is a printer at work, not one to tell the user about.
constexpr std::chrono::milliseconds kWaitWorthSaying{500};

// What the print box shows while the destination does not take the text (or the form is read).
struct PrinterWaitBox {
    std::string_view saying = kPrinterWaiting;
    bool shown = false;
    std::string status;  // the box it replaced
};

bool IsTrappedKey(const Key& key) {
    return key.IsExtended() && (key.scan == keys::F1 || key.scan == keys::F8 ||
                                key.scan == keys::F9 || key.scan == keys::F10);
}

// Reading the keys while the destination does not take the text: after a moment the print box
// says so and names F8; the trapped keys act as they do between print steps (F8 stops the run,
// F10 goes to the main menu, F1 shows help), and other keys are dropped, as the box offers none.
// This is also where the program notices that it is asked to end from outside, as it does at
// every key wait, so a printer that never takes the text cannot hold that up either.
void WaitForPrinter(Program& p, PrinterWaitBox& box, const PrinterWait& wait) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    if (wait.over) {
        if (!box.shown) return;
        box.shown = false;
        con.Clear();
        PrintStatusBox(ui, box.status);
        return;
    }
    if (!box.shown && wait.waited >= kWaitWorthSaying) {
        box.shown = true;
        box.status = ui.MessageText;
        ScreenColours(con);
        con.Clear();
        PrintStatusBox(ui, box.saying);
    }
    for (std::optional<Key> key = ui.io.PeekKey(con); key; key = ui.io.PeekKey(con)) {
        if (IsTrappedKey(*key)) {
            ui.CheckTraps();  // acts on it: throws, or shows help and comes back
            if (ui.io.PeekKey(con) == key) ui.io.ReadKey(con);  // a trap not in force here
        } else {
            ui.io.ReadKey(con);
        }
    }
}

// Ends a run that F8, F10 or a failure cut short; nothing may come of it but the end.
void CancelRun(Program& p) {
    try {
        if (p.printerSink) p.printerSink->CancelRun();
    } catch (...) {
    }
}

// The keys read for as long as it lives whenever the destination keeps the program waiting.
class KeysWhileWaiting {
  public:
    KeysWhileWaiting(Program& p, std::string_view saying) : p_(p) {
        box_.saying = saying;
        if (p.printerSink)
            p.printerSink->SetWaitHook(
                [this](const PrinterWait& wait) { WaitForPrinter(p_, box_, wait); });
    }
    ~KeysWhileWaiting() {
        if (p_.printerSink) p_.printerSink->SetWaitHook({});
    }
    KeysWhileWaiting(const KeysWhileWaiting&) = delete;
    KeysWhileWaiting& operator=(const KeysWhileWaiting&) = delete;

  private:
    Program& p_;
    PrinterWaitBox box_;
};

// One print run (a side, both sides, the alignment line, a line feed) framed for the sink, so
// that a destination that makes pages or jobs sees where a run begins and ends, also when F8 or
// F10 cuts it short. The keys are read while the destination keeps the run waiting. True when
// its beginning and end went through.
template <class Body>
bool PrintRun(Program& p, Body&& body) {
    const KeysWhileWaiting keys(p, kPrinterWaiting);
    const bool begun =
        PrintStep(p, location::PrintRunBegin, [&](Printer&) { SinkOf(p).BeginRun(); });
    bool ended = false;
    try {
        body();
        ended = p.ui.Guard(location::PrintRunEnd, [&] { SinkOf(p).EndRun(); });
    } catch (const Abandon&) {
        // What the destination has by then still ends as a run; a failure to end it is told.
        p.ui.Guard(location::PrintRunEnd, [&] { SinkOf(p).CancelRun(); });
        throw;
    } catch (...) {
        CancelRun(p);
        throw;
    }
    return begun && ended;
}

// A box of several lines in the style of the message boxes: red top edge, white body, black
// shadow, blue text.
void ListBox(Ui& ui, std::vector<std::string> lines) {
    Console& con = ui.console;
    // The widest text whose box and shadow still end inside the screen. A longer one (a form's
    // file name, a helper's message) loses its middle, so its start and its reason both show.
    constexpr std::size_t kWidest = 72;
    for (std::string& l : lines)
        if (l.size() > kWidest) {
            const std::size_t head = (kWidest - 3) / 2;
            l = l.substr(0, head) + "..." + l.substr(l.size() - (kWidest - 3 - head));
        }
    std::size_t width = 0;
    for (const std::string& l : lines) width = std::max(width, l.size());
    const int top = std::max(2, 12 - static_cast<int>(lines.size() + 2) / 2);
    // The rows under the lines: one blank row closes the box.
    const DialogBox box{.top = top,
                        .column = BoxColumn(static_cast<int>(width)),
                        .width = static_cast<int>(width) + 4,
                        .rows = static_cast<int>(lines.size()) + 1,
                        .shadow = 1};
    box.Draw(con, lines);
    ScreenColours(con);
}

// Before the first line goes out: the texts that will not fit their places on the form. True
// when there are none, or the user prints anyway with P.
bool ConfirmCuts(Program& p, const std::vector<CutText>& cuts) {
    if (cuts.empty()) return true;
    Ui& ui = p.ui;
    constexpr std::size_t kShown = 12;
    std::vector<std::string> lines{"These texts are longer than their places on the form",
                                   "and will be cut:", ""};
    for (std::size_t i = 0; i < cuts.size() && i < kShown; ++i) {
        const CutText& c = cuts[i];
        const std::string where = c.section.size() == 1 ? "section " + c.section : c.section;
        lines.push_back(std::string(c.side == 2 ? "Side two" : "Side one") + ", line " +
                        std::to_string(c.line) + ":  " + c.field + " (" + where + ")");
    }
    if (cuts.size() > kShown)
        lines.push_back("... and " + std::to_string(cuts.size() - kShown) + " more");
    lines.push_back("");
    lines.push_back("Press <P> to print anyway, any other key for the print menu.");
    ScreenColours(ui.console);
    ui.console.Clear();
    ListBox(ui, lines);
    ui.MessageText = lines.front();
    const Key key = ui.WaitKey();
    ScreenColours(ui.console);
    return key.Is('P') || key.Is('p');
}

// Before the first line goes out: a blank form set for the pages that cannot be used, named
// with the reason. True when every form can be used (or none is set), or the user prints
// without the bad ones with P. Side 0 is the alignment line on side one's form.
bool ConfirmForms(Program& p, std::initializer_list<int> sides) {
    if (!p.printerSink) return true;
    std::vector<std::string> lines{"The blank form cannot be put under the text:", ""};
    std::vector<int> bad;
    for (int side : sides) {
        std::string problem;
        try {
            // Reading a form can take a moment: the keys act meanwhile, F8 gives up on it.
            const KeysWhileWaiting keys(p, kFormReading);
            problem = p.printerSink->FormProblem(side);
        } catch (const std::exception& e) {
            problem = e.what();
        }
        if (problem.empty()) continue;
        bad.push_back(side);
        lines.push_back(std::string(side == 2 ? "Side two" : "Side one") + ":  " + problem);
    }
    if (bad.empty()) return true;
    lines.push_back("");
    lines.push_back(bad.size() > 1 ? "Press <P> to print without them, any other key for the "
                                     "print menu."
                                   : "Press <P> to print without it, any other key for the "
                                     "print menu.");
    Ui& ui = p.ui;
    ui.Beep();
    ScreenColours(ui.console);
    ui.console.Clear();
    ListBox(ui, lines);
    ui.MessageText = lines[2];
    const Key key = ui.WaitKey();
    ScreenColours(ui.console);
    if (!key.Is('P') && !key.Is('p')) return false;
    for (int side : bad) p.printerSink->LeaveOutFormOnce(side);
    return true;
}

// At the first print that reads the printer's settings file: the lines of it that are passed
// over, each named once in the program's life, in a box; any key goes on with the print, those
// settings keeping their defaults.
void NameSetupNotes(Program& p) {
    if (!p.printerSink) return;
    std::vector<std::string> notes;
    try {
        notes = p.printerSink->NewSetupNotes();
    } catch (const std::exception&) {
        return;
    }
    if (notes.empty()) return;
    constexpr std::size_t kShown = 12;
    std::vector<std::string> lines{"These lines of printer.dat are not understood and are passed",
                                   "over; their settings keep their defaults:", ""};
    // A note longer than the box's line goes on in the next line, from a blank, rather than
    // losing its middle (the key it suggests is at its end).
    constexpr std::size_t kLine = 72;
    for (std::size_t i = 0; i < notes.size() && i < kShown; ++i) {
        std::string_view rest = notes[i];
        std::string indent;
        while (indent.size() + rest.size() > kLine) {
            const std::size_t room = kLine - indent.size();
            std::size_t cut = rest.rfind(' ', room);
            if (cut == std::string_view::npos || cut == 0) cut = room;
            lines.push_back(indent + std::string(rest.substr(0, cut)));
            rest.remove_prefix(cut);
            while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
            indent = "    ";
        }
        lines.push_back(indent + std::string(rest));
    }
    if (notes.size() > kShown)
        lines.push_back("... and " + std::to_string(notes.size() - kShown) + " more");
    lines.push_back("");
    lines.push_back("Press any key to go on.");
    Ui& ui = p.ui;
    ScreenColours(ui.console);
    ui.console.Clear();
    ListBox(ui, lines);
    ui.MessageText = notes.front();
    ui.WaitKey();
    ScreenColours(ui.console);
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
    ScreenColours(con);
    if (!key.Is('P') && !key.Is('p')) return Destination::To(Place::PrintMenu);
    NameSetupNotes(p);
    std::vector<CutText> cuts;
    if (p.PrintChoice != SideTwo) cuts = TextsCutOnSide(p, 1);
    if (p.PrintChoice != SideOne) {
        const std::vector<CutText> two = TextsCutOnSide(p, 2);
        cuts.insert(cuts.end(), two.begin(), two.end());
    }
    if (!ConfirmCuts(p, cuts)) return Destination::To(Place::PrintMenu);
    const bool formsUsable = p.PrintChoice == SideOne   ? ConfirmForms(p, {1})
                             : p.PrintChoice == SideTwo ? ConfirmForms(p, {2})
                                                        : ConfirmForms(p, {1, 2});
    if (!formsUsable) return Destination::To(Place::PrintMenu);
    con.Clear();
    PrintStatusBox(ui, status);
    if (p.printerSink)
        p.printerSink->SetDocumentInfo(
            DocumentInfoFor(DocumentTitle({p.CurrentFileName}, p.PrintChoice), ReportFileTime(p)));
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
        ScreenColours(con);
        con.Clear();
        if (p.AlignPosition < 1 || p.AlignPosition > 3) p.AlignPosition = 1;
        const AlignColumns columns = kAlignColumns[p.AlignPosition];
        NameSetupNotes(p);
        if (!ConfirmForms(p, {0})) return Destination::To(Place::PrintMenu);
        ScreenColours(con);
        con.Clear();
        if (p.printerSink)
            p.printerSink->SetDocumentInfo(
                DocumentInfoFor(DocumentTitle({p.CurrentFileName}, Alignment), ReportFileTime(p)));
        PrintRun(p, [&] {
            PrintStep(p, location::PrintAlignment, [&](Printer& lp) {
                lp.At(columns.left, "X"), lp.At(columns.right, "X"), lp.EndLine();
            });
        });
        PromptBox(ui, "To align again, press <A>.  Press <RETURN> for MENU");
        const Key key = ui.WaitKey();
        if (!key.Is('A') && !key.Is('a')) return Destination::To(Place::PrintMenu);
        con.Color(kScreenPalette.Cleared, kScreenPalette.Screen);
        con.Clear();
        PromptBox(ui, "Turn paper back one line and press any key.");
        p.AlignPosition = p.AlignPosition % 3 + 1;
        ui.WaitKey();
    }
}

// The XML key: the report in memory as the data standard's XML, made by the helper vedo-uad (the
// program itself never loads the XML library), in a file of the data path.

constexpr int kXmlDialogWidth = 46;
constexpr std::string_view kXmlWriting = "Writing the XML.  F8 stops.";

// The name offered for the XML: the report's with ".XML" in place of its ending.
std::string OfferedXmlName(const std::string& reportName) {
    std::string stem = reportName.empty() ? std::string("REPORT") : reportName;
    const auto dot = stem.rfind('.');
    if (dot != std::string::npos && dot > 0) stem.erase(dot);
    return stem + ".XML";
}

// A typed name as the file's: upper case, and ".XML" when it has no ending of its own.
std::string NormaliseXmlName(std::string name) {
    while (!name.empty() && name.back() == ' ') name.pop_back();
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!name.empty() && name.find('.') == std::string::npos) name += ".XML";
    return name;
}

// A key that can start a name: a printable character.
bool StartsXmlName(Key key) {
    return !key.IsExtended() && key.ch >= 32;
}

// The dialog for the XML's name, as the save command's: Enter takes the name offered, a
// printable key starts another, Esc goes back. Nothing when there is no name to write to.
std::optional<std::string> XmlNameDialog(Program& p, const std::string& offered) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    const std::string prompt = "  XML Filename:  ";
    DialogFrame(con, kXmlDialogWidth, 3);
    con.Color(kDialogPalette.Prompt, kDialogPalette.Background);
    con.Locate(2, 2);
    con.Print(prompt);
    con.Color(kDialogPalette.Value, kDialogPalette.Background);
    con.Print(p.DataPath + offered);
    con.Locate(2, 19);
    con.ShowCursor(true);
    Key key = ui.ReadKey();
    while (!key.Is(keys::Enter) && !key.Is(keys::Esc) && !StartsXmlName(key)) {
        if (key.IsScan(keys::NotInCodePage)) ui.Tone(tone::Refused);
        key = ui.ReadKey();
    }
    if (key.Is(keys::Esc)) {
        con.ShowCursor(false);
        return std::nullopt;
    }
    std::string typed = offered;
    if (!key.Is(keys::Enter)) {
        // The old name is blanked before the new one is typed over it.
        con.Color(kDialogPalette.Prompt, kDialogPalette.Background);
        con.Locate(2, 1);
        con.Print(std::string(kXmlDialogWidth, ' '));
        con.Locate(2, 2);
        con.Print(prompt);
        con.Color(kDialogPalette.Value, kDialogPalette.Background);
        const std::string first(1, static_cast<char>(key.ch));
        con.Print(first);
        typed = NormaliseXmlName(first + WholeLineEntry(ui));
    }
    con.ShowCursor(false);
    if (typed.empty()) return std::nullopt;
    return typed;
}

// A box that names what went wrong; any key goes back to the print menu.
void XmlFailureBox(Program& p, const std::string& reason) {
    Ui& ui = p.ui;
    ui.Beep();
    ScreenColours(ui.console);
    ui.console.Clear();
    ListBox(ui, {"The XML was not written:", reason, "", "Press any key for the print menu."});
    ui.MessageText = "The XML was not written: " + reason;
    ui.WaitKey();
    ScreenColours(ui.console);
}

// The findings that stand in the way of delivery, a page at a time (Up, Down, PgUp, PgDn move
// it); W writes the XML anyway, any other key goes back. True to write.
bool ConfirmFindings(Program& p, const std::vector<std::string>& findings) {
    if (findings.empty()) return true;
    Ui& ui = p.ui;
    constexpr std::size_t kShown = 12;
    std::size_t first = 0;
    for (;;) {
        std::vector<std::string> lines{"Fatal findings list: the agencies would refuse this XML",
                                       ""};
        for (std::size_t i = first; i < findings.size() && i < first + kShown; ++i)
            lines.push_back(findings[i]);
        lines.push_back("");
        lines.push_back(findings.size() > kShown
                            ? "Up/Down/PgUp/PgDn move.  <W> writes it anyway, any other key goes "
                              "back."
                            : "Press <W> to write it anyway, any other key for the print menu.");
        ScreenColours(ui.console);
        ui.console.Clear();
        ListBox(ui, lines);
        ui.MessageText = lines.front();
        const Key key = ui.WaitKey();
        const std::size_t last = findings.size() > kShown ? findings.size() - kShown : 0;
        if (key.IsScan(keys::Down) && first < last) {
            ++first;
        } else if (key.IsScan(keys::Up) && first > 0) {
            --first;
        } else if (key.IsScan(keys::PgDn)) {
            first = std::min(last, first + kShown);
        } else if (key.IsScan(keys::PgUp)) {
            first = first > kShown ? first - kShown : 0;
        } else if (!(key.IsScan(keys::Down) || key.IsScan(keys::Up))) {
            ScreenColours(ui.console);
            return key.Is('W') || key.Is('w');
        }
    }
}

Destination WriteXml(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    const Destination back = Destination::To(Place::PrintMenu);
    std::string name = OfferedXmlName(p.CurrentFileName);
    // A report with no name of its own, or changed since it was saved, is named by the user.
    if (p.CurrentFileName.empty() || IsDefaultReportName(p.CurrentFileName) || p.SavedFlag != 1) {
        const std::optional<std::string> typed = XmlNameDialog(p, name);
        if (!typed) return back;
        name = *typed;
    }
    if (!NamesAFileInDataPath(name)) {
        XmlFailureBox(p, name + " is not a file name of the data path");
        return back;
    }
    const std::string path = p.DataPath + name;
    if (ui.files.SomethingExists(path)) {
        ui.Beep();
        con.ShowCursor(false);
        CentreBox(ui, path + " Exists.  Overwrite It? ");
        const Key answer = ui.ReadKey();
        if (!answer.Is('y') && !answer.Is('Y')) return back;
    }
    if (!ConfirmFindings(p, UadFatalFindings(p.report, p.AppraiserName))) return back;
    ScreenColours(con);
    con.Clear();
    PrintStatusBox(ui, "Writing " + path);
    std::string xml;
    try {
        PrinterWaitBox box;
        box.saying = kXmlWriting;
        xml = RunUadHelper({"export", p.AppraiserName}, WriteReportText(p.report),
                           [&](std::chrono::milliseconds waited) {
                               if (waited >= kWaitWorthSaying) {
                                   WaitForPrinter(p, box, PrinterWait{waited, false});
                                   return;
                               }
                               // A moment's work: keys typed ahead are kept for what follows;
                               // only a trap at their head acts now.
                               const std::optional<Key> key = ui.io.PeekKey(con);
                               if (!key || !IsTrappedKey(*key)) return;
                               ui.CheckTraps();
                               if (ui.io.PeekKey(con) == key) ui.io.ReadKey(con);
                           })
                  .out;
        ui.files.RefuseProtectedFile(path);
        ui.files.Write(path, xml);
    } catch (const PlatformError& e) {
        XmlFailureBox(p, e.what());
        return back;
    } catch (const std::exception& e) {
        XmlFailureBox(p, e.what());
        return back;
    }
    ScreenColours(con);
    return back;
}

}  // namespace

Destination PrintEntry(Program& p) {
    p.ui.errorHandler = [&p](int code, int location) { PrinterErrorHandler(p, code, location); };
    p.ui.console.Color(kScreenPalette.Label);
    p.AlignPosition = 1;
    p.PrintMark[1] = "X";
    p.PrintMark[2] = " ";
    if (!p.printerSink) p.printerSink = MakePrinterSink(p.ui.files.WorkingDirectory());
    return Destination::To(Place::PrintMenu);
}

Destination PrintMenu(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    ScreenColours(con);
    con.CopyPage(2, 0);
    PrintKeyLabels(ui);
    con.Color(kScreenPalette.FileCaption, kScreenPalette.Screen);
    StatusLine(ui, p.CurrentFileName);
    for (;;) {
        const Key key = ui.WaitKey();
        const std::size_t found =
            key.IsExtended() ? std::string_view::npos : kMenuKeys.find(static_cast<char>(key.ch));
        p.PrintChoice = found == std::string_view::npos ? None : static_cast<int>(found % 8) + 1;
        const bool menuKey = key.Is('M') || key.Is('m');
        // Property rights 0 is a template's: no report has been loaded.
        const bool loaded = Number(p.report, side::Of(fields::kPropertyRights)) != 0;
        if (!loaded && !menuKey && p.PrintChoice != None) {
            ui.Beep();
            PrintStatusBox(ui, "No File In Memory");
            ScreenColours(con);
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
            case Preview:
                return PreviewSides(p);
            case Xml:
                return WriteXml(p);
            default:
                break;
        }
    }
}

}  // namespace vedo
