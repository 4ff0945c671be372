#include "app/frame.h"
#include "core/number_text.h"
#include "ui/boxes.h"
#include "ui/help.h"

namespace vedo {

namespace {

constexpr std::string_view kMenuKeys = "QLSCPDRKEqlscpdrke";
constexpr std::string_view kSectionLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

}  // namespace

Destination MainMenu(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    InstallGeneralErrorHandler(p);
    ui.f8Trapped = false;
    con.Color(7, 1, 1);
    con.Locate(1, 1);
    con.ShowCursor(false);
    con.CursorShape(0, 6);
    con.CopyPage(1, 0);
    StandardKeyLabels(ui);
    if (p.report.PropertyRightsCode != 0) StatusLine(ui, p.CurrentFileName);
    for (;;) {
        const Key key = ui.WaitKey();
        const std::size_t found = key.IsExtended() ? std::string_view::npos
                                                   : kMenuKeys.find(static_cast<char>(key.ch));
        if (found == std::string_view::npos) {
            ui.Tone(tone::WrongMenuKey);
            continue;
        }
        const int command = static_cast<int>(found % 9);
        con.Color(0, 7);
        for (int i = 0; i < 9; ++i) {
            con.Locate(8 + i, 31);
            con.PrintLine(std::string(1, kMenuKeys[static_cast<std::size_t>(i)]));
        }
        static constexpr Place commands[] = {Place::Quit,  Place::Load,   Place::Save,
                                             Place::SelectorNext, Place::PrintEntry,
                                             Place::DefaultSettings, Place::Restart,
                                             Place::Kill,  Place::Shell};
        return Destination::To(commands[command]);
    }
}

Destination SectionSelector(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    ui.f8Trapped = false;
    for (;;) {
        p.SavedFlag = 0;
        ++p.CurrentSection;
        if (p.CurrentSection >= 27 || p.CurrentSection < 1) p.CurrentSection = 1;
        for (;;) {
            const int offered = p.CurrentSection;
            const char defaultLetter = static_cast<char>(offered + 64);
            CentreBox(ui, "[ ]    Enter Report Section");
            con.Color(21);
            con.Locate(12, 30);
            con.Print(std::string(1, defaultLetter));
            con.Locate(12, 30);
            con.Color(4);
            Key key = ui.WaitKey();
            if (key.Is(keys::Enter)) key = Key::Char(static_cast<std::uint8_t>(defaultLetter));
            con.Locate(12, 30);
            if (!key.IsExtended()) con.Print(std::string(1, static_cast<char>(key.ch)));
            con.Color(7, 1, 1);
            StandardKeyLabels(ui);
            if (key.Is('?')) {
                HelpScreen(ui);
                p.CurrentSection = offered - 1;
                break;
            }
            const std::size_t found = key.IsExtended()
                                          ? std::string_view::npos
                                          : kSectionLetters.find(static_cast<char>(key.ch));
            if (found != std::string_view::npos) {
                p.CurrentSection = static_cast<int>(found % 26) + 1;
                if (p.CurrentSection == 26) return Destination::To(Place::MainMenu);
                return Destination::ToSection(p.CurrentSection);
            }
            ui.Tone(tone::WrongMenuKey);
            p.CurrentSection = offered;
        }
    }
}

}  // namespace vedo
