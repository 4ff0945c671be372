/*
 * Evaluates the rules as of today and turns the fatal results into text, in the order they come.
 */
#include "print/uad_findings.h"

#include "report/written_date.h"
#include "uad/uad_rules.h"

namespace vedo {

std::vector<std::string> UadFatalFindings(const Report& report, const std::string&) {
    std::vector<std::string> lines;
    // Findings of other severities are dropped, so an empty list does not mean nothing was found.
    for (const UadFinding& f : EvaluateUadRules({report, TodaysDate()}))
        if (f.severity == UadSeverity::Fatal) lines.push_back(std::string(f.id) + ": " + f.message);
    return lines;
}

}  // namespace vedo
