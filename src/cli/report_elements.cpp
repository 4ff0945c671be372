#include "cli/report_elements.h"

#include "report/report_format.h"

namespace vedo {

Report StartReport() {
    Report r;
    for (std::size_t i = 1; i <= 12; ++i) r.NeighborhoodRating[i] = 2;
    r.SubjectMarketColumn[4] = "XXXXXXXX";
    r.SubjectMarketColumn[5] = "XXXXXXXX";
    return r;
}

Report LoadedReport(std::string_view text) {
    Report r = StartReport();
    ReadReportText(text, r);
    RecomputeAfterLoad(r, kBarString);
    return r;
}

}  // namespace vedo
