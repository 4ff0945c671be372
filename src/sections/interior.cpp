#include "sections/sections.h"

namespace vedo {

Destination SectionK(Program&) { return Destination::To(Place::SelectorNext); }
Destination SectionL(Program&) { return Destination::To(Place::SelectorNext); }
Destination SectionM(Program&) { return Destination::To(Place::SelectorNext); }
Destination SectionN(Program&) { return Destination::To(Place::SelectorNext); }
Destination SectionO(Program&) { return Destination::To(Place::SelectorNext); }
Destination SectionP(Program&) { return Destination::To(Place::SelectorNext); }

}  // namespace vedo
