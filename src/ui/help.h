// The help page (page 3), shown over whatever is on the screen until Esc; the screen comes back
// exactly as it was.
#pragma once

#include "ui/ui.h"

namespace vedo {

void HelpScreen(Ui& ui);

}  // namespace vedo
