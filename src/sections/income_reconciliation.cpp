#include "sections/sections.h"

namespace vedo {

Destination SectionU(Program&) { return Destination::To(Place::SelectorNext); }
Destination SectionV(Program&) { return Destination::To(Place::SelectorNext); }
Destination SectionW(Program&) { return Destination::To(Place::SelectorNext); }
Destination SectionX(Program&) { return Destination::To(Place::SelectorNext); }
Destination SectionY(Program&) { return Destination::To(Place::MainMenu); }

}  // namespace vedo
