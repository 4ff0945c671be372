// The main menu's commands, one row each, in the order of their entries on the menu page
// (data/screens/menu1.txt, from row 8, column 31). The menu takes its hot keys from here, the
// dispatch loop the title to light, the location and the function; the help page's main menu
// topic names the same keys. A new command is a new row here (and its line on the two pages).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/frame.h"
#include "commands/report_file.h"
#include "commands/settings.h"
#include "console/console.h"
#include "console/key.h"
#include "print/print_menu.h"
#include "program/program.h"
#include "ui/destination.h"
#include "ui/palette.h"

namespace vedo {

struct MenuCommand {
    char key;  // upper case; the lower-case letter works the same
    Place place;
    std::string_view title;  // lit over the entry when the command starts; empty: nothing lit
    // The location a failure that no step of the command guarded is reported with. These numbers
    // are in the error messages users have written down, so they stay as they are.
    int location;
    Destination (*run)(Program&);
};

inline constexpr std::array<MenuCommand, 9> kMenuCommands = {{
    {'Q', Place::Quit, "QUIT", 198, Quit},
    {'L', Place::Load, "LOAD FILE", 195, LoadCommand},
    {'S', Place::Save, "SAVE FILE", 194, SaveCommand},
    {'C', Place::SelectorNext, "", 192, SectionSelector},
    {'P', Place::PrintEntry, "", 201, PrintEntry},
    {'D', Place::DefaultSettings, "DEFAULT SETTINGS", 196, DefaultSettingsCommand},
    {'R', Place::Restart, "RESTART PROGRAM", 199, Restart},
    {'K', Place::Kill, "KILL FILE", 197, KillCommand},
    {'E', Place::Shell, "EXIT TO DOS SHELL", 200, Shell},
}};

inline constexpr int kMenuFirstRow = 8;
inline constexpr int kMenuColumn = 31;

constexpr const MenuCommand* MenuCommandFor(Place place) {
    for (const MenuCommand& c : kMenuCommands)
        if (c.place == place) return &c;
    return nullptr;
}

// The command whose hot key `key` is, in either case; none for any other key.
constexpr const MenuCommand* MenuCommandOfKey(Key key) {
    if (key.IsExtended()) return nullptr;
    for (const MenuCommand& c : kMenuCommands)
        if (key.Is(static_cast<std::uint8_t>(c.key)) ||
            key.Is(static_cast<std::uint8_t>(c.key - 'A' + 'a')))
            return &c;
    return nullptr;
}

constexpr int MenuRow(const MenuCommand& command) {
    return kMenuFirstRow + static_cast<int>(&command - kMenuCommands.data());
}

// The row of the entry that leads to `place`; 0 when no entry does.
constexpr int MenuRow(Place place) {
    const MenuCommand* command = MenuCommandFor(place);
    return command == nullptr ? 0 : MenuRow(*command);
}

// What a command does first: its title in red on white over its entry of the menu page.
inline void LightMenuEntry(Console& con, Place place) {
    const MenuCommand* command = MenuCommandFor(place);
    if (command == nullptr || command->title.empty()) return;
    con.Color(kMenuPalette.Lit, kMenuPalette.Background);
    con.Locate(MenuRow(*command), kMenuColumn);
    con.PrintLine(command->title);
}

}  // namespace vedo
