/*
 * Builds a report by laying the file's text over the start values.
 */
#include "cli/report_elements.h"

#include "report/field_catalogue.h"
#include "report/report_format.h"

namespace vedo {

Report StartReport() {
    Report r;
    PutStartValues(r);
    return r;
}

Report LoadedReport(std::string_view text) {
    Report r = StartReport();
    ReadReportText(text, r);
    // Comes last because it derives values from the lines just read.
    RecomputeAfterLoad(r, kBarString);
    return r;
}

}  // namespace vedo
