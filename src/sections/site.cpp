#include "sections/sections.h"

namespace vedo {

Destination SectionD(Program&) { return Destination::To(Place::SelectorNext); }
Destination SectionE(Program&) { return Destination::To(Place::SelectorNext); }
Destination SectionF(Program&) { return Destination::To(Place::SelectorNext); }
Destination SectionG(Program&) { return Destination::To(Place::SelectorNext); }
Destination SectionH(Program&) { return Destination::To(Place::SelectorNext); }

}  // namespace vedo
