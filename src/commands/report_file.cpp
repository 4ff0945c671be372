#include "commands/report_file.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "commands/directory_listing.h"
#include "commands/report_lock.h"
#include "console/cp437.h"
#include "report/name.h"
#include "report/report_format.h"
#include "ui/boxes.h"
#include "ui/entry.h"
#include "ui/locations.h"
#include "ui/palette.h"

namespace vedo {

namespace {

constexpr int kDialogWidth = 46;

std::string PaddedTo(std::string text, std::size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

// The file name shown in the dialog once it is settled, with the cursor hidden.
void ShowSettledName(Console& con, const std::string& path) {
    con.Color(kDialogPalette.Value, kDialogPalette.Background);
    con.ShowCursor(false);
    con.Locate(2, 19);
    con.Print(PaddedTo(path, 28));
}

// A key that can start a name: a printable character. Control characters and the extended keys
// that no trap takes would only put unreadable bytes into the name.
bool StartsName(Key key) {
    return !key.IsExtended() && key.ch >= 32;
}

// The file-name dialog of the save and load commands: the file name typed (or the current one)
// when there is a file to go on with; nothing sends the command back to the main menu. A name
// that leads out of the data path goes to the error handler as a bad file name, as in the kill.
std::optional<std::string> FileNameDialog(Program& p, NameUse use) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    const bool save = use == NameUse::Save;
    const std::string prompt = save ? "  Save Filename: " : "  Load Filename: ";
    bool afterListing = false;
    for (;;) {
        if (!afterListing) CentreBox(ui, "Enter  ?  For File Directory");
        DialogFrame(con, kDialogWidth, 3);
        con.Color(kDialogPalette.Prompt, kDialogPalette.Background);
        con.Locate(2, 2);
        con.Print(prompt);
        con.Color(kDialogPalette.Value, kDialogPalette.Background);
        con.Print(p.DataPath + p.CurrentFileName);
        con.Locate(2, 19);
        con.ShowCursor(true);
        Key key = ui.ReadKey();
        while (!key.Is(keys::Enter) && !key.Is(keys::Esc) && !StartsName(key)) {
            if (key.IsScan(keys::NotInCodePage)) ui.Tone(tone::Refused);
            key = ui.ReadKey();
        }

        std::string typed;
        if (key.Is(keys::Enter)) {
            typed = p.CurrentFileName;
        } else if (key.Is(keys::Esc)) {
            return std::nullopt;
        } else if (key.Is('?')) {
            con.Color(kScreenPalette.Cleared, kScreenPalette.Screen);
            con.Clear();
            con.Color(kDialogPalette.Listing, kScreenPalette.Screen);
            ui.Guard(save ? location::SaveListing : location::LoadListing,
                     [&] { DirectoryListing(ui, p.DataPath + "*.rpt"); });
            afterListing = true;
            continue;
        } else {
            con.Color(kDialogPalette.Prompt, kDialogPalette.Background);
            con.Locate(2, 1);
            con.Print(std::string(kDialogWidth, ' '));
            con.Locate(2, 2);
            con.Print(prompt);
            con.Color(kDialogPalette.Value, kDialogPalette.Background);
            const std::string first(1, static_cast<char>(key.ch));
            con.Print(first);
            typed = first + WholeLineEntry(ui);
        }
        if (!NamesAFileInDataPath(typed)) {
            ui.Fail(failure::BadFileName, save ? location::SaveName : location::LoadName);
            return std::nullopt;
        }
        return NormaliseReportName(typed, use);
    }
}

// The question before a save replaces a file. It names the file that will be replaced: for a
// link, the link's target, which the save writes through to.
std::string OverwriteQuestion(const Files& files, const std::string& path) {
    const std::string tail = " Exists.  Overwrite It? ";
    const std::filesystem::path target = files.WriteTarget(path);
    if (target == files.Resolve(path)) return path + tail;
    std::string shown = Cp437FromHostName(target.string());
    // A long target keeps its end, where its name is, so that the box stays on the screen.
    const std::size_t fixed = path.size() + 4 + tail.size();
    constexpr std::size_t kWidest = Console::kColumns - 6;
    if (fixed + shown.size() > kWidest && fixed + 10 <= kWidest)
        shown = "..." + shown.substr(shown.size() - (kWidest - fixed - 3));
    return path + " -> " + shown + tail;
}

// Reads a report file into a copy of the report in memory and gives it back once the whole file
// has been read; a failure (thrown as PlatformError) leaves the program as it was.
// The copy is on the heap: a report is 17 KB, and a stack's pages, once touched, stay with the
// process for good.
std::unique_ptr<Report> ReadIntoScratchReport(Program& p, const std::string& fileName) {
    const std::string path = p.DataPath + fileName;
    const std::string bytes = p.ui.files.Read(path);
    if (!IsDefaultReportName(fileName)) UpperBox(p.ui, "Loading " + path);
    // Elements that are not in the file keep the values they had in memory.
    auto scratch = std::make_unique<Report>(p.report);
    ReadReportText(bytes, *scratch);
    RecomputeAfterLoad(*scratch, p.BarString);
    RememberReportOnDisk(p, fileName, bytes);
    return scratch;
}

}  // namespace

Destination SaveCommand(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    const std::optional<std::string> name = FileNameDialog(p, NameUse::Save);
    if (!name) return Destination::To(Place::MainMenu);
    p.CurrentFileName = *name;
    const std::string path = p.DataPath + p.CurrentFileName;
    std::optional<LockClaim> claim = ClearToSave(p, p.CurrentFileName);
    if (!claim) return Destination::To(Place::MainMenu);
    if (ui.files.SomethingExists(path)) {
        ui.Beep();
        con.ShowCursor(false);
        CentreBox(ui, OverwriteQuestion(ui.files, path));
        const Key answer = ui.ReadKey();
        if (!answer.Is('y') && !answer.Is('Y')) return Destination::To(Place::MainMenu);
    }
    ShowSettledName(con, path);
    // The default report is stored, and then stays in memory, without a property-rights code; a
    // save that fails leaves the report as it was.
    const bool asDefault = IsDefaultReportName(p.CurrentFileName);
    Report stored = p.report;
    if (asDefault) stored.PropertyRightsCode = 0;
    UpperBox(ui, "Saving " + path);
    const std::string text = WriteReportText(stored);
    // The file is written whole beside the old one and put in its place only when complete, so
    // a failure leaves the old file as it was.
    const bool written = ui.Guard(location::SaveWrite, [&] {
        ui.files.RefuseProtectedFile(path);
        ui.files.Write(path, text);
    });
    if (written) {
        if (asDefault) p.report.PropertyRightsCode = 0;
        p.SavedFlag = 1;
        SettleSave(p, p.CurrentFileName, *claim, text);
        if (p.reportSaved) p.reportSaved(ui.files.Resolve(path));
    }
    return Destination::To(Place::MainMenu);
}

Destination LoadCommand(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    const std::optional<std::string> name = FileNameDialog(p, NameUse::Load);
    if (!name) return Destination::To(Place::MainMenu);
    ShowSettledName(con, p.DataPath + *name);
    con.Color(kScreenPalette.Label, kScreenPalette.Screen);
    LockClaim claim = ClaimLockForLoad(p, *name);
    if (ui.Guard(location::LoadRead, [&] { LoadReportFile(p, *name); })) {
        claim.Keep();
        SayWhenOpenedWithoutLock(p, claim, *name);
    }
    return Destination::To(Place::MainMenu);
}

void LoadReportFile(Program& p, const std::string& fileName) {
    p.report = std::move(*ReadIntoScratchReport(p, fileName));
    p.CurrentFileName = fileName;
    p.SavedFlag = 1;
}

void ReadReportFile(Program& p) {
    LoadReportFile(p, p.CurrentFileName);
}

}  // namespace vedo
