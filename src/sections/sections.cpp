/*
 * Runs a section's screen by its number, through a table of functions.
 */
#include "sections/sections.h"

#include <iterator>

#include "ui/section_letters.h"

namespace vedo {

Destination RunSection(Program& p, int n) {
    using Screen = Destination (*)(Program&);
    static constexpr Screen screens[] = {
        SectionA, SectionB, SectionC, SectionD, SectionE, SectionF, SectionG, SectionH, SectionI,
        SectionJ, SectionK, SectionL, SectionM, SectionN, SectionO, SectionP, SectionQ, SectionR,
        SectionS, SectionT, SectionU, SectionV, SectionW, SectionX, SectionY};
    // The table's order is the numbering: n = 4 takes entry 3, SectionD. The count is checked at
    // compile time, the order is not.
    static_assert(std::size(screens) == kSectionCount);
    if (n < 1 || n > kSectionCount) return Destination::To(Place::SelectorNext);
    return screens[n - 1](p);
}

}  // namespace vedo
