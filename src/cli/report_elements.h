// The report as a start and a load leave it, for the commands that take a report apart (check,
// export, import); the fields themselves are named by the catalogue (report/field_catalogue.h).
#pragma once

#include <string>

#include "report/report.h"

namespace vedo {

// The report as a start leaves it before the default report is loaded: everything empty or 0,
// the neighbourhood ratings 1 to 12 "Average" and the subject's two "Sls Con" cells "XXXXXXXX".
Report StartReport();

// The ten "|" that a load puts in the subject's "Sls Con" cells.
inline const std::string kBarString(10, '|');

// The report a load of `text` gives, started from StartReport() and with the load's derived
// values set. Throws PlatformError 62 when the text holds fewer than 218 lines.
Report LoadedReport(std::string_view text);

}  // namespace vedo
