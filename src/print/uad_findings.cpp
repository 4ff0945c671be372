#include "print/uad_findings.h"

namespace vedo {

std::vector<std::string> UadFatalFindings(const Report&, const std::string&) {
    return {};
}

}  // namespace vedo
