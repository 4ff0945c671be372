#include "sections/sections.h"

namespace vedo {

Destination SectionJ(Program&) { return Destination::To(Place::SelectorNext); }

}  // namespace vedo
