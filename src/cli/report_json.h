// The report as JSON, for getting an office's data out to other programs and back: an object
// keyed by the report's element names, arrays as arrays (two-dimensional ones as arrays of rows),
// numbers as numbers and texts in UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/report.h"

namespace vedo {

// The whole report, every element, in the order of the data model, indented by two.
std::string ReportToJson(const Report& report);

// A report from JSON. Keys that are missing keep the values a start gives. What the report file
// could not hold as it stands is refused, each refusal as "KEY: reason": unknown keys, values of
// the wrong type or shape, characters with no code page 437 form, numbers beyond single
// precision, texts that would not read back as written (a comma in a bare item, a double quote,
// a line end, blanks in front of a bare item) and values of elements the file does not keep.
// The load's own rules apply to the rest: the figures it derives are derived again.
struct JsonImport {
    Report report;
    std::vector<std::string> refusals;  // empty: `report` is good to write
};
JsonImport ReportFromJson(std::string_view json);

}  // namespace vedo
