#include "sections/sections.h"

namespace vedo {

Destination SectionT(Program&) { return Destination::To(Place::SelectorNext); }

}  // namespace vedo
