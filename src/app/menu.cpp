/*
 * Lets the user pick where to go next, a command by its hot key or a report section by its letter.
 * MainMenu only returns the chosen place; the dispatch loop then lights the title and runs the
 * command. SectionSelector is one of those commands, and the general error handler also sends
 * failures to it. It counts CurrentSection up on entry, so the number left there beforehand
 * decides which letter is offered.
 */
#include "app/frame.h"
#include "app/menu_commands.h"
#include "core/number_text.h"
#include "ui/boxes.h"
#include "ui/help.h"
#include "ui/section_letters.h"

namespace vedo {

Destination MainMenu(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    // Each entry to the menu puts the general handler back in force, whatever handler was set
    // before.
    InstallGeneralErrorHandler(p);
    ui.f8Trapped = false;
    ScreenColours(con);
    con.Locate(1, 1);
    con.ShowCursor(false);
    con.CursorShape(0, 6);
    con.CopyPage(1, 0);
    StandardKeyLabels(ui);
    if (p.report.PropertyRightsCode != 0) StatusLine(ui, p.CurrentFileName);
    for (;;) {
        const Key key = ui.WaitKey();
        const MenuCommand* chosen = MenuCommandOfKey(key);
        if (chosen == nullptr) {
            ui.Tone(tone::WrongMenuKey);
            continue;
        }
        con.Color(kMenuPalette.HotKey, kMenuPalette.Background);
        // The table is in the order of the entries, so Q lands on row 8 and E, the ninth, on row
        // 16.
        int row = kMenuFirstRow;
        for (const MenuCommand& c : kMenuCommands) {
            con.Locate(row++, kMenuColumn);
            con.PrintLine(std::string(1, c.key));
        }
        return Destination::To(chosen->place);
    }
}

Destination SectionSelector(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    ui.f8Trapped = false;
    for (;;) {
        p.SavedFlag = 0;
        ++p.CurrentSection;
        // If the main menu's own letter was chosen last time, the count is now past
        // kMainMenuSection and starts again at 1.
        if (p.CurrentSection > kMainMenuSection || p.CurrentSection < 1) p.CurrentSection = 1;
        for (;;) {
            const int offered = p.CurrentSection;
            const char defaultLetter = SectionLetter(offered);
            CentreBox(ui, "[ ]    Enter Report Section");
            con.Color(kDialogPalette.Key);
            con.Locate(12, 30);
            con.Print(std::string(1, defaultLetter));
            con.Locate(12, 30);
            con.Color(kDialogPalette.Entry);
            Key key = ui.WaitKey();
            // Enter becomes the offered letter here, so the echo and the lookup below treat it as
            // typed.
            if (key.Is(keys::Enter)) key = Key::Char(static_cast<std::uint8_t>(defaultLetter));
            con.Locate(12, 30);
            if (!key.IsExtended()) con.Print(std::string(1, static_cast<char>(key.ch)));
            ScreenColours(con);
            StandardKeyLabels(ui);
            if (key.Is('?')) {
                HelpScreen(ui);
                // One less, because the outer loop adds it back: help asked for at 3 sets 2, and 3
                // is offered again.
                p.CurrentSection = offered - 1;
                break;
            }
            const int chosen = key.IsExtended() ? 0 : SectionNumber(static_cast<char>(key.ch));
            if (chosen != 0) {
                p.CurrentSection = chosen;
                if (chosen == kMainMenuSection) return Destination::To(Place::MainMenu);
                return Destination::ToSection(chosen);
            }
            ui.Tone(tone::WrongMenuKey);
            p.CurrentSection = offered;
        }
    }
}

}  // namespace vedo
