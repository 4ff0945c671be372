// The Fatal findings of the data standard's rules on the report in memory, which the print
// menu's XML key shows before it writes: the rules `vedo check --uad` decides, on the same day.
#pragma once

#include <string>
#include <vector>

#include "report/report.h"

namespace vedo {

// One line a finding: the rule's id and what is wrong, as the check says it.
std::vector<std::string> UadFatalFindings(const Report& report, const std::string& appraiser);

}  // namespace vedo
