#include "sections/sections.h"

namespace vedo {

Destination SectionA(Program&) { return Destination::To(Place::SelectorNext); }

}  // namespace vedo
