/*
 * Ends, restarts or suspends the program at the user's word, and turns a failure code into a
 * message box and a next place to go. Quit, Restart and Shell run from the main menu's command
 * table: each asks in a box, waits for one key and returns a Destination, which is the main menu
 * unless Quit or Restart is confirmed. GeneralErrorHandler leaves by throwing Abandon, which the
 * dispatch loop turns into the next place; it returns only when a disk is not ready.
 */
#include "app/frame.h"
#include "app/recovery.h"
#include "core/number_text.h"
#include "ui/boxes.h"
#include "ui/entry.h"
#include "ui/palette.h"
#include "ui/section_letters.h"

namespace vedo {

std::string ErrorMessage(int code, int location, std::string_view middle) {
    return "Error #" + NumberStoredText(static_cast<float>(code)) + std::string(middle) +
           NumberStoredText(static_cast<float>(location));
}

void GeneralErrorHandler(Program& p, int code, int location) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    ui.Beep();
    switch (code) {
        case failure::DiskNotReady:
            UpperBox(ui, "No Disk In Drive " + p.DataPath);
            ui.WaitKey();
            con.NewLine();
            ValueEntryText(ui, "Press <ENTER> when ready.....");
            ScreenColours(con);
            con.Clear();
            return;
        case failure::FileNotFound:
            UpperBox(ui, "File Not Found");
            ui.WaitKey();
            con.Color(kScreenPalette.Label);
            throw Abandon{Destination::To(Place::MainMenu)};
        default:
            UpperBox(ui, ErrorMessage(code, location));
            ui.WaitKey();
            // SectionSelector adds one before it offers a letter, so this is the number just
            // before the one wanted.
            p.CurrentSection = kSectionCount;  // the selector offers Z
            throw Abandon{Destination::To(Place::SelectorNext)};
    }
}

void InstallGeneralErrorHandler(Program& p) {
    p.ui.errorHandler = [&p](int code, int location) { GeneralErrorHandler(p, code, location); };
}

Destination Quit(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    con.Color(kScreenPalette.Label, kScreenPalette.Screen);
    // SectionSelector zeroes SavedFlag too, so opening the selector is enough to bring this
    // warning.
    if (p.SavedFlag == 0) {
        CentreBox(ui, "This File Has Not Been Saved Since Last Changes.  Ready To Quit? y/N?");
        ui.Beep();
        UpperBox(ui, "WARNING");
    } else {
        CentreBox(ui, "Ready to Quit? (y/N)");
    }
    const Key key = ui.WaitKey();
    if (key.Is('y') || key.Is('Y')) {
        // Done only after the confirming key, because it gives up this run's recovery file and the
        // report's lock; a refused Quit keeps both.
        LeaveReport(p);
        ScreenColours(con, kHandBackPalette);
        con.Clear();
        return Destination::To(Place::End);
    }
    return Destination::To(Place::MainMenu);
}

Destination Restart(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    con.Color(kScreenPalette.Label, kScreenPalette.Screen);
    ui.Beep();
    UpperBox(ui, "Restart Selected. Your Data Will Be Lost. Press <R> to Restart.");
    const Key key = ui.WaitKey();
    if (key.Is('r') || key.Is('R')) {
        LeaveReport(p);
        p.ClearAllData();
        return Destination::To(Place::Startup);
    }
    return Destination::To(Place::MainMenu);
}

Destination Shell(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    CentreBox(ui, "Entering DOS Shell.  Type EXIT To Return To VEDO.");
    UpperBox(ui, "<D> for DOS Shell.  Any Other Key For Main Menu");
    const Key key = ui.WaitKey();
    if (key.Is('d') || key.Is('D')) {
        ScreenColours(con, kHandBackPalette);
        // Hidden before the clear, so that the key line is off the screen while the shell has it.
        con.Keys().shown = false;
        con.Clear();
        ui.io.RunShell();
        con.Keys().shown = true;
    }
    return Destination::To(Place::MainMenu);
}

}  // namespace vedo
