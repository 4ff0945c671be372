// Turning a typed report name into the file name the save and load commands use: ".RPT" added
// when missing, a name part cut to eight characters, upper case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vedo {

enum class NameUse { Save, Load };

// The file name for a typed name (or the current one), or nothing when the name stands for no
// file at all and the command goes back to the main menu: for the save an empty name, for the
// load a typed ".RPT". A name already ending in ".RPT" or ".rpt" keeps its ending; any other gets
// ".rpt" (so x.Rpt becomes X.RPT.RPT). The first "." beyond the eighth character cuts the name to
// its first eight characters and ".RPT". Letters a-z become upper case; other characters stay.
std::optional<std::string> NormaliseReportName(std::string_view name, NameUse use);

// Whether a typed name names a file in the data path itself: no directory separator ("\" or
// "/"), no drive (":"), and not one of the names that stand for a directory. The save, the load
// and the kill refuse any other name.
bool NamesAFileInDataPath(std::string_view name);

// Whether the name is the default report's (its last 11 characters are "DEFAULT.RPT").
bool IsDefaultReportName(std::string_view name);

}  // namespace vedo
