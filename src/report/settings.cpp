/*
 * Sends both of its commands back to the main menu, leaving the program untouched.
 */
#include "report/settings.h"

namespace vedo {

void ReadDefinitionsFile(Program&) {}
void ReadSettingsFile(Program&) {}
Destination DefaultSettingsCommand(Program&) { return Destination::To(Place::MainMenu); }
Destination KillCommand(Program&) { return Destination::To(Place::MainMenu); }

}  // namespace vedo
