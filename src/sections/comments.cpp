#include "sections/sections.h"

namespace vedo {

Destination SectionQ(Program&) { return Destination::To(Place::SelectorNext); }
Destination SectionR(Program&) { return Destination::To(Place::SelectorNext); }

}  // namespace vedo
