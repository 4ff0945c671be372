#include "app/frame.h"
#include "commands/report_file.h"
#include "commands/settings.h"
#include "print/print_menu.h"
#include "sections/sections.h"
#include "ui/locations.h"

namespace vedo {

namespace {

Destination RunOnce(Program& p, Destination d) {
    switch (d.place) {
        case Place::Startup:
            return Startup(p);
        case Place::MainMenu:
            return MainMenu(p);
        case Place::SelectorNext:
            return SectionSelector(p);
        case Place::Section:
            return RunSection(p, d.section);
        case Place::Save:
            return SaveCommand(p);
        case Place::Load:
            return LoadCommand(p);
        case Place::DefaultSettings:
            return DefaultSettingsCommand(p);
        case Place::Kill:
            return KillCommand(p);
        case Place::Quit:
            return Quit(p);
        case Place::Restart:
            return Restart(p);
        case Place::Shell:
            return Shell(p);
        case Place::PrintEntry:
            return PrintEntry(p);
        case Place::PrintMenu:
            return PrintMenu(p);
        case Place::End:
            return d;
    }
    return Destination::To(Place::MainMenu);
}

// A failure that no step guarded: the handler in force reports it where it arose.
Destination Recover(Program& p, int code, int location) {
    try {
        p.ui.Fail(code, location);
    } catch (const Abandon& a) {
        return a.to;
    }
    return Destination::To(Place::MainMenu);
}

int LocationOf(Destination d) {
    return d.place == Place::Section ? 1000 + 100 * d.section
                                     : location::DispatchBase + static_cast<int>(d.place);
}

}  // namespace

Destination Run(Program& p, Destination d) {
    try {
        return RunOnce(p, d);
    } catch (const Abandon& a) {
        return a.to;
    } catch (const ScriptExhausted&) {
        throw;
    } catch (const StartupFailure&) {
        throw;
    } catch (const PlatformError& e) {
        return Recover(p, e.code, LocationOf(d));
    } catch (const std::bad_alloc&) {
        return Recover(p, 7, LocationOf(d));  // out of memory
    } catch (const std::exception&) {
        return Recover(p, 5, LocationOf(d));  // illegal function call
    }
}

void RunProgram(Program& p, Destination from) {
    Destination d = from;
    while (d.place != Place::End) d = Run(p, d);
}

}  // namespace vedo
