#include "app/frame.h"
#include "app/recovery.h"
#include "report/report_file.h"
#include "report/settings.h"
#include "ui/boxes.h"
#include "ui/locations.h"

namespace vedo {

namespace {

void LoadScreenImage(Program& p, int page, const char* name) {
    std::string bytes;
    try {
        bytes = p.ui.files.Read(name);
    } catch (const PlatformError& e) {
        throw StartupFailure(std::string("VEDO cannot start: the screen image ") + name +
                             " cannot be read from " + p.ui.files.WorkingDirectory().string() +
                             " (error " + std::to_string(e.code) + ").");
    }
    if (!p.ui.console.LoadImage(page, bytes))
        throw StartupFailure(std::string("VEDO cannot start: ") + name + " is not a screen image.");
}

}  // namespace

Destination Startup(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    con.Color(12, 1, 1);
    con.Keys().shown = false;
    p.ClearAllData();
    ui.standardTraps = false;
    ui.f8Trapped = false;
    ui.errorHandler = nullptr;
    p.CurrentSection = 1;
    con.Clear();
    con.Locate(1, 1);
    con.ShowCursor(false);
    con.CursorShape(0, 6);
    LoadScreenImage(p, 1, "opening.scr");
    con.CopyPage(1, 0);
    LoadScreenImage(p, 1, "menu1.scr");
    LoadScreenImage(p, 2, "menu2.scr");
    LoadScreenImage(p, 3, "HELP.SCR");
    p.BlankLine = std::string(79, ' ');
    for (int i = 1; i <= 12; ++i) p.report.NeighborhoodRating[static_cast<std::size_t>(i)] = 2;
    p.PrintMark[1] = "X";
    p.PrintMark[2] = " ";
    try {
        ReadDefinitionsFile(p);
    } catch (const PlatformError& e) {
        throw StartupFailure(
            "VEDO cannot start: the definitions file vedo.def is missing or incomplete in " +
            ui.files.WorkingDirectory().string() + " (error " + std::to_string(e.code) + ").");
    }
    p.BarString = std::string(10, '|');
    con.Color(7, 1, 1);
    StandardKeyLabels(ui);
    InstallGeneralErrorHandler(p);
    if (!ui.Guard(location::StartupSettings, [&] { ReadSettingsFile(p); }))
        return Destination::To(Place::MainMenu);
    p.report.SubjectMarketColumn[4] = "XXXXXXXX";
    p.report.SubjectMarketColumn[5] = "XXXXXXXX";
    con.Color(7, 1, 1);
    p.CurrentSection = 0;
    p.CurrentFileName = "DEFAULT.RPT";
    StartupPause(ui);
    con.Keys().shown = true;
    try {
        ui.Guard(location::StartupDefaultReport, [&] { ReadReportFile(p); });
    } catch (const Abandon&) {
        // Also when the default report is missing.
        NoteStartingPoint(p);
        InstallWorkKeeping(p);
        AnnounceRecoveryFiles(p);
        throw;
    }
    NoteStartingPoint(p);
    InstallWorkKeeping(p);
    AnnounceRecoveryFiles(p);
    return Destination::To(Place::MainMenu);
}

}  // namespace vedo
