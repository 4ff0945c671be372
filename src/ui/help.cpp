#include "ui/help.h"

#include "ui/boxes.h"
#include "ui/locations.h"
#include "ui/palette.h"

namespace vedo {

namespace {

constexpr std::string_view kHelpScratch = "HELP0.TMP";

// A scratch file that cannot be removed (a folder taken read-only meanwhile) costs nothing but
// the file: the help page is shown all the same.
void RemoveScratch(Ui& ui) {
    try {
        ui.files.Delete(kHelpScratch);
    } catch (const PlatformError&) {
    }
}

// Puts the menu page back into page 1, where the help keeps the screen it covers.
void ReloadMenuPage(Ui& ui) {
    ui.Guard(location::HelpReloadMenu, [&] {
        if (!ui.console.LoadImage(1, ui.files.ReadData("MENU1.SCR")))
            throw PlatformError(failure::BadFileName, "MENU1.SCR");
    });
}

}  // namespace

void HelpScreen(Ui& ui) {
    Console& con = ui.console;
    // The cursor and colours of the interrupted entry come back with the screen, so typing goes
    // on where it was.
    const int row = con.CursorRow(), column = con.CursorColumn();
    const bool cursorShown = con.CursorVisible();
    const int fg = con.Foreground(), bg = con.Background(), border = con.Border();
    // F2 to F7 are labelled only by a screen for keys of its own (T's F7), which work again once
    // the help is left: their labels come back with the screen. F8's is the print run's, which
    // the standard labels replace.
    const auto before = con.Keys().labels;

    if (!ui.Guard(location::HelpSave, [&] {
            // The working directory may be shared: whatever someone put at that name (a link to
            // another file, a FIFO) is replaced, never written through.
            ui.files.WriteScratch(kHelpScratch, con.SaveImage());
            // Gone again as soon as it is read back (or could not be), so that no way of ending
            // the program, a crash or a kill included, leaves it behind in the working folder.
            std::string image;
            try {
                image = ui.files.ReadScratch(kHelpScratch);
            } catch (const PlatformError&) {
                RemoveScratch(ui);
                throw;
            }
            RemoveScratch(ui);
            if (!con.LoadImage(1, image)) throw PlatformError(failure::BadFileName, "HELP0.TMP");
        }))
        return;

    con.Keys().shown = false;
    ScreenColours(con, kHelpPalette);
    con.Clear();
    con.CopyPage(3, 0);
    con.ShowCursor(false);
    StandardKeyLabels(ui);

    ui.inHelp = true;
    try {
        while (ui.ReadKey() != Key::Char(keys::Esc)) {
        }
    } catch (const Abandon&) {
        // F9 or F10 from the help page: the destination draws its own screen, but page 1 must
        // hold the menu again first.
        ui.inHelp = false;
        ReloadMenuPage(ui);
        con.Keys().shown = true;
        ScreenColours(con);
        throw;
    }
    ui.inHelp = false;

    ScreenColours(con);
    con.CopyPage(1, 0);
    ReloadMenuPage(ui);
    con.Keys().shown = true;
    StandardKeyLabels(ui);
    for (std::size_t key = 1; key <= 6; ++key) con.Keys().labels[key] = before[key];
    con.Color(fg, bg, border);
    con.Locate(row, column);
    con.ShowCursor(cursorShown);
}

}  // namespace vedo
