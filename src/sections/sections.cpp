#include "sections/sections.h"

namespace vedo {

Destination RunSection(Program& p, int n) {
    using Screen = Destination (*)(Program&);
    static constexpr Screen screens[] = {
        SectionA, SectionB, SectionC, SectionD, SectionE, SectionF, SectionG, SectionH, SectionI,
        SectionJ, SectionK, SectionL, SectionM, SectionN, SectionO, SectionP, SectionQ, SectionR,
        SectionS, SectionT, SectionU, SectionV, SectionW, SectionX, SectionY};
    if (n < 1 || n > 25) return Destination::To(Place::SelectorNext);
    return screens[n - 1](p);
}

}  // namespace vedo
