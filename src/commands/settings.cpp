#include "commands/settings.h"

#include <string>
#include <string_view>
#include <utility>

#include "core/number_text.h"
#include "report/settings_files.h"
#include "ui/boxes.h"
#include "ui/entry.h"
#include "ui/locations.h"
#include "ui/palette.h"

namespace vedo {

namespace {

constexpr const char* kSettingsFile = "setup.dat";
constexpr const char* kDefinitionsFile = "vedo.def";
constexpr int kSettingsBoxWidth = 52;

// One entry of the settings screen: the label in black, the value in force in blue after it, and
// a whole line typed in red over the value. An empty line keeps the value.
void TakeSetting(Ui& ui, int row, std::string_view label, std::string& value) {
    Console& con = ui.console;
    con.Color(kDialogPalette.Prompt, kDialogPalette.Background);
    con.Locate(row, 1);
    con.Print(label);
    con.Color(kDialogPalette.Value, kDialogPalette.Background);
    con.Print(value);
    con.Color(kDialogPalette.Entry, kDialogPalette.Background);
    con.Locate(row, 28);
    const std::string typed = WholeLineEntry(ui);
    if (!typed.empty()) value = typed;
}

}  // namespace

void ReadDefinitionsFile(Program& p) {
    const std::string bytes = p.ui.files.ReadData(kDefinitionsFile);
    ReadDefinitionsText(bytes, p.ImprovementChoice, p.ImprovementCaption);
}

void ReadSettingsFile(Program& p) {
    const std::string bytes = p.ui.files.Read(kSettingsFile);
    SettingsLines lines = ReadSettingsText(bytes);
    p.AppraiserName = std::move(lines.AppraiserName);
    p.DataPath = std::move(lines.DataPath);
}

Destination DefaultSettingsCommand(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    DialogFrame(con, kSettingsBoxWidth, 7);
    TakeSetting(ui, 2, "  Enter Appraiser's Name  :", p.AppraiserName);
    const std::string pathBefore = p.DataPath;
    TakeSetting(ui, 3, "  Enter Default Data Path :", p.DataPath);
    // An empty path means the working directory; turned into "\" it would send every save and load
    // to the root of the file system. It stays empty unless the user types a path.
    if (!(pathBefore.empty() && p.DataPath.empty())) {
        p.DataPath = UpperCase(p.DataPath);
        if (p.DataPath.empty() || p.DataPath.back() != '\\') p.DataPath += '\\';
    }
    // The path in force, as it will be used, in place of what was typed over the old one.
    con.Color(kDialogPalette.Value, kDialogPalette.Background);
    con.Locate(3, 28);
    con.Print(std::string(kSettingsBoxWidth - 27, ' '));
    con.Locate(3, 28);
    con.Print(p.DataPath);
    con.Color(kDialogPalette.Prompt, kDialogPalette.Background);
    con.Locate(5, 1);
    con.Print("  Enter (S) to save this data.");
    con.Locate(6, 1);
    con.Print("  Any other key to exit. ");
    con.Color(kDialogPalette.Entry, kDialogPalette.Background);
    const std::string answer = WholeLineEntry(ui);
    if (answer == "s" || answer == "S") {
        const std::string text = p.AppraiserName + "\r\n" + p.DataPath + "\r\n";
        ui.Guard(location::SettingsWrite, [&] { ui.files.Write(kSettingsFile, text); });
    }
    return Destination::To(Place::MainMenu);
}

}  // namespace vedo
