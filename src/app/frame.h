// The spine of the program: start-up, the main menu, the section selector, the general error
// handler, Quit, Restart and the command shell, and the one dispatch loop that runs them.
#pragma once

#include <stdexcept>
#include <string>

#include "program/program.h"
#include "ui/destination.h"

namespace vedo {

// Start-up could not read a screen image or the definitions file: the program ends with this.
struct StartupFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Destination Startup(Program& p);
Destination MainMenu(Program& p);
Destination SectionSelector(Program& p);  // the "next" entry
Destination Quit(Program& p);
Destination Restart(Program& p);
Destination Shell(Program& p);

// The general error handler: shows the failure and returns (disk not ready: the caller goes on)
// or abandons to the main menu (file not found) or the selector offering Z (anything else).
void GeneralErrorHandler(Program& p, int code, int location);
void InstallGeneralErrorHandler(Program& p);
// "Error # 53 In Line  117"
std::string ErrorMessage(int code, int location, std::string_view middle = " In Line ");

// Runs one screen or command and returns where to go next; abandoned work and failures that
// escaped a screen end here.
Destination Run(Program& p, Destination d);
// The dispatch loop from start-up until Quit.
void RunProgram(Program& p, Destination from = Destination::To(Place::Startup));

}  // namespace vedo
