// The "?" of the file dialogs: the names of the files that match a pattern, listed on the
// screen from row 5 on in the colours the caller has set.
#pragma once

#include <string_view>

#include "ui/ui.h"

namespace vedo {

// Lists the files matching `pattern` (for example DataPath + "*.rpt", matched without regard to
// case) five to a row in 16-column fields from row 5, column 1; every row written is filled to
// column 80, so the list stands clear over whatever the screen showed. A list longer than the
// screen scrolls it. Throws PlatformError 53 when no file matches, 76 when the directory is
// missing.
void DirectoryListing(Ui& ui, std::string_view pattern);

}  // namespace vedo
