// The Fatal findings of the data standard's rules on the report in memory, which the print
// menu's XML key shows before it writes. The rules are evaluated by `vedo check --uad`'s code;
// until the menu is joined to it this names none, and the XML is written without a list.
#pragma once

#include <string>
#include <vector>

#include "report/report.h"

namespace vedo {

// One line a finding: the rule's id and what is wrong, as the check says it.
std::vector<std::string> UadFatalFindings(const Report& report, const std::string& appraiser);

}  // namespace vedo
