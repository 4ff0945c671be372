#include "sections/sections.h"

namespace vedo {

Destination SectionS(Program&) { return Destination::To(Place::SelectorNext); }

}  // namespace vedo
