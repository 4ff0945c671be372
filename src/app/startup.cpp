#include <filesystem>

#include "app/comps_upkeep.h"
#include "app/frame.h"
#include "app/recovery.h"
#include "commands/report_file.h"
#include "commands/settings.h"
#include "report/field_catalogue.h"
#include "ui/boxes.h"
#include "ui/locations.h"
#include "ui/palette.h"

namespace vedo {

namespace {

// Where the read-only data was looked for, for the message when it is not there.
std::string DataFolders(const Files& files) {
    std::string where = files.WorkingDirectory().string();
    if (!files.InstalledData().empty()) where += " or " + files.InstalledData().string();
    return where;
}

void LoadScreenImage(Program& p, int page, const char* name) {
    std::string bytes;
    try {
        bytes = p.ui.files.ReadData(name);
    } catch (const PlatformError& e) {
        throw StartupFailure(std::string("VEDO cannot start: the screen image ") + name +
                             " cannot be read from " + DataFolders(p.ui.files) + " (error " +
                             std::to_string(e.code) + ").");
    }
    if (!p.ui.console.LoadImage(page, bytes))
        throw StartupFailure(std::string("VEDO cannot start: ") + name + " is not a screen image.");
}

// The longest text a box holds on the 80 columns, with its edges and shadow.
constexpr std::size_t kLongestBoxText = 74;

// A file of the user's own that start-up needs and does not find, where the installation ships a
// default of it: the user is told and asked whether to make it from that default. Nothing is
// created without a yes. True when the file has been made; false leaves start-up to go on as it
// would without the file. A failure to make it goes to the error handler in force.
bool OfferShippedDefault(Program& p, const std::string& name, const char* shipped, int location) {
    Ui& ui = p.ui;
    namespace fs = std::filesystem;
    if (ui.files.InstalledData().empty()) return false;
    const Files installed(ui.files.InstalledData());
    if (!installed.Exists(shipped)) return false;
    // Only a file that is not there at all: one that is there but cannot be read is the user's
    // to mend, and one in a folder that does not exist is a data path to set right.
    const fs::path host = ui.files.Resolve(name);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(host, ec)) || !fs::is_directory(host.parent_path(), ec))
        return false;
    std::string missing = name + " Not Found";
    if (missing.size() > kLongestBoxText) missing = std::string(shipped) + " Not Found";
    ui.Beep();
    UpperBox(ui, missing);
    CentreBox(ui, "Make It From The Installed Default?  (Y/N)");
    const Key answer = ui.WaitKey();
    ScreenColours(ui.console);
    if (!answer.Is('y') && !answer.Is('Y')) return false;
    return ui.Guard(location, [&] { ui.files.CreateNew(name, installed.Read(shipped)); });
}

}  // namespace

Destination Startup(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    ScreenColours(con, kOpeningPalette);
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
    PutStartValues(p.report, Member::NeighborhoodRating);
    p.PrintMark[1] = "X";
    p.PrintMark[2] = " ";
    try {
        ReadDefinitionsFile(p);
    } catch (const PlatformError& e) {
        throw StartupFailure(
            "VEDO cannot start: the definitions file vedo.def is missing or incomplete in " +
            DataFolders(ui.files) + " (error " + std::to_string(e.code) + ").");
    }
    p.BarString = std::string(10, '|');
    ScreenColours(con);
    StandardKeyLabels(ui);
    InstallGeneralErrorHandler(p);
    OfferShippedDefault(p, "setup.dat", "setup.dat", location::StartupMakeSettings);
    if (!ui.Guard(location::StartupSettings, [&] { ReadSettingsFile(p); }))
        return Destination::To(Place::MainMenu);
    PutStartValues(p.report, Member::SubjectMarketColumn);
    ScreenColours(con);
    p.CurrentSection = 0;
    p.CurrentFileName = "DEFAULT.RPT";
    StartupPause(ui);
    con.Keys().shown = true;
    OfferShippedDefault(p, p.DataPath + "DEFAULT.RPT", "DEFAULT.RPT",
                        location::StartupMakeDefaultReport);
    try {
        ui.Guard(location::StartupDefaultReport, [&] { ReadReportFile(p); });
    } catch (const Abandon&) {
        // Also when the default report is missing.
        NoteStartingPoint(p);
        InstallWorkKeeping(p);
        InstallCompsUpkeep(p);
        AnnounceRecoveryFiles(p);
        throw;
    }
    NoteStartingPoint(p);
    InstallWorkKeeping(p);
    InstallCompsUpkeep(p);
    AnnounceRecoveryFiles(p);
    return Destination::To(Place::MainMenu);
}

}  // namespace vedo
