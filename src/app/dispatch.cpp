#include "app/frame.h"
#include "app/menu_commands.h"
#include "print/print_menu.h"
#include "sections/sections.h"
#include "ui/locations.h"

namespace vedo {

namespace {

// The main menu's commands run from their table; what is left are the places no menu entry
// leads to.
Destination RunOnce(Program& p, Destination d) {
    if (const MenuCommand* command = MenuCommandFor(d.place)) {
        LightMenuEntry(p.ui.console, d.place);
        return command->run(p);
    }
    switch (d.place) {
        case Place::Startup:
            return Startup(p);
        case Place::MainMenu:
            return MainMenu(p);
        case Place::Section:
            return RunSection(p, d.section);
        case Place::PrintMenu:
            return PrintMenu(p);
        case Place::End:
            return d;
        default:
            break;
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
    if (const MenuCommand* command = MenuCommandFor(d.place)) return command->location;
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
