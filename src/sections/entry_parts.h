// Small drawing pieces shared by the screens I to R: the title row with the file indicator, and
// the underscore fill that shows how much room a field has left.
#pragma once

#include <string>
#include <string_view>

#include "report/program.h"

namespace vedo {

// Clears the screen, writes the title at row 1 in bright white with the status line beside it,
// and leaves the cursor at row 2, column 1 in white.
void SectionTitle(Program& p, std::string_view title);

// `count` underscores; none when a stored text is already as long as its field or longer (a text
// loaded from a file may be).
std::string Underscores(int count);

// The length of a text as a screen column count.
inline int Length(std::string_view text) {
    return static_cast<int>(text.size());
}

}  // namespace vedo
