#include "sections/sections.h"

namespace vedo {

Destination SectionB(Program&) { return Destination::To(Place::SelectorNext); }
Destination SectionC(Program&) { return Destination::To(Place::SelectorNext); }

}  // namespace vedo
