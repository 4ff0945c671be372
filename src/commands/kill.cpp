/*
 * Asks for a report's name, confirms, and deletes the file together with its lock. A "?" lists the
 * reports and asks again; an empty entry, a bad name, a refusal or a failed delete goes back to
 * the main menu with the file left in place. The lock is consulted only after K is pressed, so a
 * second question may follow.
 */
#include <string>

#include "commands/directory_listing.h"
#include "commands/report_lock.h"
#include "commands/settings.h"
#include "core/number_text.h"
#include "report/name.h"
#include "ui/boxes.h"
#include "ui/entry.h"
#include "ui/locations.h"
#include "ui/palette.h"

namespace vedo {

namespace {

constexpr int kPromptWidth = 46;

}  // namespace

Destination KillCommand(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    std::string name;
    for (;;) {
        DialogFrame(con, kPromptWidth, 3);
        con.Color(kDialogPalette.Prompt, kDialogPalette.Background);
        con.Locate(2, 3);
        con.Print("Enter Name of File To Delete ");
        con.Color(kDialogPalette.Entry, kDialogPalette.Background);
        name = ValueEntryText(ui, "");
        if (name.empty()) return Destination::To(Place::MainMenu);
        if (name != "?") break;
        con.Color(kScreenPalette.Label, kScreenPalette.Screen);
        // The result is not needed: listed or not, the loop draws the prompt again.
        ui.Guard(location::KillListing, [&] { DirectoryListing(ui, p.DataPath + "*.RPT"); });
    }
    name = UpperCase(name);
    // Checked before the name is joined to the data path, so a name leading out of that folder
    // never reaches the delete.
    if (!NamesAFileInDataPath(name)) {
        ui.Fail(failure::BadFileName, location::KillName);
        return Destination::To(Place::MainMenu);
    }
    const std::string path = p.DataPath + name;
    // The entry typed on row 2 is longer than what replaces it: clear the row first so that no
    // part of it stays standing behind the question.
    con.Color(kDialogPalette.Text, kDialogPalette.Background);
    con.Locate(2, 1);
    con.Print(std::string(kPromptWidth, ' '));
    con.Locate(2, 3);
    con.Color(kDialogPalette.Question, kDialogPalette.Background);
    con.Print("Press <");
    con.Color(kDialogPalette.Key, kDialogPalette.Background);
    con.Print("K");
    con.Color(kDialogPalette.Question, kDialogPalette.Background);
    con.Print("> to Kill ");
    con.Color(kDialogPalette.Value, kDialogPalette.Background);
    con.Print(path + "  ");
    const Key answer = ui.ReadKey();
    if (!answer.Is('k') && !answer.Is('K')) return Destination::To(Place::MainMenu);
    if (!ClearToKill(p, name)) return Destination::To(Place::MainMenu);
    // Worked out before the delete, because it depends on the file's real path, which may resolve
    // differently once the file is gone.
    const std::filesystem::path lock = ReportLockOf(p, name);
    // A failed delete returns before the lock is touched, so a report that still exists keeps its
    // lock.
    if (!ui.Guard(location::KillDelete, [&] { ui.files.Delete(path); }))
        return Destination::To(Place::MainMenu);
    RemoveKilledReportLock(p, lock);
    UpperBox(ui, name + " Has Been Deleted");
    ui.WaitKey();
    return Destination::To(Place::MainMenu);
}

}  // namespace vedo
