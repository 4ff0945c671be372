// What a PDF of a print run says of itself: a title naming the reports and the sides it holds,
// and the date it was made, which is that of the report rather than of the printing, so that
// the same report and form give the same bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "printing/printer_sink.h"
#include "program/program.h"

namespace vedo {

// "SMITH.RPT, both sides"; for several reports "A.RPT, B.RPT and C.RPT, both sides each" (the
// first few named, then how many more). `choice` as the print menu's PrintChoice (side one, side
// two, both sides, the alignment line).
std::string DocumentTitle(const std::vector<std::string>& reports, int choice);

// When the report's file was last saved or loaded by this run (its modification time then), in
// seconds since the epoch; none for a report that was neither.
std::optional<std::int64_t> ReportFileTime(const Program& p);

// SOURCE_DATE_EPOCH when it is set, else `reportTime`.
DocumentInfo DocumentInfoFor(std::string title, std::optional<std::int64_t> reportTime);

}  // namespace vedo
