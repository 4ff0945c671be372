// The report as the data standard's appraisal report: a MESSAGE of UAD 3.6 in UTF-8, made with
// libxml2's tree, its elements put in the schema's order.
#pragma once

#include <string>

#include "report/report.h"

namespace vedo {

struct UadExportInput {
    const Report& report;
    std::string appraiser;  // the appraiser's name from the settings in force (CP437)
    std::string version;    // VEDO's, named as the software that made the file
    // The file name of the report's PDF, beside the XML (bytes as the system names the file);
    // empty: the document names no rendition.
    std::string view;
};

// The whole document. Throws std::runtime_error when libxml2 cannot make it.
std::string WriteUadDocument(const UadExportInput& input);

}  // namespace vedo
