#include "sections/sections.h"

namespace vedo {

Destination SectionI(Program&) { return Destination::To(Place::SelectorNext); }

}  // namespace vedo
