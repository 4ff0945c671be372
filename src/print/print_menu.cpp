#include "print/print_menu.h"

namespace vedo {

Destination PrintEntry(Program&) { return Destination::To(Place::MainMenu); }
Destination PrintMenu(Program&) { return Destination::To(Place::MainMenu); }

}  // namespace vedo
