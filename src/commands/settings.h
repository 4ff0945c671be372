// Reading the settings file (setup.dat: the appraiser's name and the data path) and the definitions
// file (vedo.def: screen I's hints and captions) into the program, the default-settings command
// and the kill command.
#pragma once

#include "program/program.h"
#include "ui/destination.h"

namespace vedo {

// Reads vedo.def; throws PlatformError when it is missing or holds fewer than 55 items (start-up
// then ends with a message).
void ReadDefinitionsFile(Program& p);
// Reads setup.dat; throws PlatformError (53) when it is missing.
void ReadSettingsFile(Program& p);

Destination DefaultSettingsCommand(Program& p);  // main menu D
Destination KillCommand(Program& p);             // main menu K

}  // namespace vedo
