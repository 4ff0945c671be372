// Where control goes when a screen or command ends. Every screen returns one; abandoning work
// (Esc in an entry, F8, F9, F10, an error) throws Abandon with one, caught only by the dispatch
// loop.
#pragma once

namespace vedo {

enum class Place {
    Startup,  // start-up from its first step (also Restart, after the data is discarded)
    MainMenu,
    SelectorNext,  // the section selector's "next" entry
    Section,       // a section screen: Destination::section is 1 (A) .. 25 (Y)
    Save,
    Load,
    DefaultSettings,
    Kill,
    Quit,
    Restart,
    Shell,
    PrintEntry,  // the main menu's P
    PrintMenu,   // the print menu display (F8, the end of a side, the prompts)
    End,         // the program ends
};

struct Destination {
    Place place = Place::MainMenu;
    int section = 0;

    static constexpr Destination To(Place p) { return Destination{p, 0}; }
    static constexpr Destination ToSection(int n) { return Destination{Place::Section, n}; }
    friend constexpr bool operator==(Destination, Destination) = default;
};

// Abandons the running work for a destination. Only the dispatch loop catches it.
struct Abandon {
    Destination to;
};

}  // namespace vedo
