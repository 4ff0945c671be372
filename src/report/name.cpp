/*
 * Turns typed report names into upper-case file names and tests names for path parts and the
 * default report.
 */
#include "report/name.h"

#include "core/number_text.h"

namespace vedo {

std::optional<std::string> NormaliseReportName(std::string_view typed, NameUse use) {
    std::string name(typed);
    const std::string_view last4 =
        name.size() >= 4 ? std::string_view(name).substr(name.size() - 4) : std::string_view{};
    // last4 points into name, so it must not be read after this append.
    if (last4 != ".RPT" && last4 != ".rpt") name += ".rpt";
    if (name == (use == NameUse::Save ? ".rpt" : ".RPT")) return std::nullopt;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Index 8 is the first to cut: LONGREPORT.rpt has its dot at 10 and becomes LONGREPO.RPT.
        if (name[i] == '.' && i + 1 > 8) {
            name = name.substr(0, 8) + ".RPT";
            break;
        }
    }
    return UpperCase(name);
}

bool NamesAFileInDataPath(std::string_view name) {
    if (name == "." || name == "..") return false;
    return name.find_first_of("\\/:") == std::string_view::npos;
}

bool IsDefaultReportName(std::string_view name) {
    // Matches the ending only, so a leading path is accepted.
    return name.size() >= 11 && name.substr(name.size() - 11) == "DEFAULT.RPT";
}

}  // namespace vedo
