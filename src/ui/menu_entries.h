// The main menu's nine entries in the order of their rows on the menu page: the hot key, the
// command it leads to and the title the command lights over its entry when it starts. The menu
// page (data/screens/menu1.txt) shows them in this order from row 8, column 31.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/console.h"
#include "ui/destination.h"
#include "ui/palette.h"

namespace vedo {

struct MenuEntry {
    char key;  // upper case; the lower-case letter works the same
    Place place;
    std::string_view title;  // empty: the command lights nothing
};

inline constexpr std::array<MenuEntry, 9> kMenuEntries = {{
    {'Q', Place::Quit, "QUIT"},
    {'L', Place::Load, "LOAD FILE"},
    {'S', Place::Save, "SAVE FILE"},
    {'C', Place::SelectorNext, ""},
    {'P', Place::PrintEntry, ""},
    {'D', Place::DefaultSettings, "DEFAULT SETTINGS"},
    {'R', Place::Restart, "RESTART PROGRAM"},
    {'K', Place::Kill, "KILL FILE"},
    {'E', Place::Shell, "EXIT TO DOS SHELL"},
}};

inline constexpr int kMenuFirstRow = 8;
inline constexpr int kMenuColumn = 31;

// The row of the entry that leads to `place`; 0 when no entry does.
constexpr int MenuRow(Place place) {
    for (std::size_t i = 0; i < kMenuEntries.size(); ++i)
        if (kMenuEntries[i].place == place) return kMenuFirstRow + static_cast<int>(i);
    return 0;
}

constexpr const MenuEntry* MenuEntryFor(Place place) {
    for (const MenuEntry& e : kMenuEntries)
        if (e.place == place) return &e;
    return nullptr;
}

// What a command does first: its title in red on white over its entry of the menu page.
inline void LightMenuEntry(Console& con, Place place) {
    const MenuEntry* entry = MenuEntryFor(place);
    if (entry == nullptr || entry->title.empty()) return;
    con.Color(kMenuPalette.Lit, kMenuPalette.Background);
    con.Locate(MenuRow(place), kMenuColumn);
    con.PrintLine(entry->title);
}

}  // namespace vedo
