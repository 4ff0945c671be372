// The report as JSON, for getting an office's data out to other programs and back: the form's
// version and an object per section, each keyed by its fields' names in the catalogue
// (`{"subject": {"owner": ...}, "sales": {"comparable[2].price": ...}}`), texts in UTF-8, numbers
// and codes as numbers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/report.h"

namespace vedo {

// The whole report, every field of the catalogue in its order, indented by two.
std::string ReportToJson(const Report& report);

// The JSON Schema (draft 2020-12) of what ReportToJson writes, made from the catalogue: each
// field with its caption as description, its type from its kind, a code's answers as its range.
std::string ReportJsonSchema();

// A report from JSON, in the form ReportToJson writes or in the earlier one keyed by the
// report's element names (`"SubjectText": [...]`), which has no version member. Keys that are
// missing keep the values a start gives. What the report file could not hold as it stands is
// refused, each refusal as "KEY: reason" (the field's name; in the earlier form the element's
// key): unknown keys, values of the wrong type or shape, characters with no code page 437 form,
// numbers beyond single precision, texts that would not read back as written (a comma in a bare
// item, a double quote, a line end, blanks in front of a bare item) and values of elements the
// file does not keep. The load's own rules apply to the rest: the figures it derives are derived
// again.
struct JsonImport {
    Report report;
    std::vector<std::string> refusals;  // empty: `report` is good to write
};
JsonImport ReportFromJson(std::string_view json);

}  // namespace vedo
