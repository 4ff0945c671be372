// The report as the data standard's XML, made by the helper vedo-uad: the XML library lives in
// that program alone, so vedo never loads it.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "printing/uad_request.h"
#include "report/report.h"
#include "storage/files.h"

namespace vedo {

// The appraiser's name of the settings in force: setup.dat in the working folder, as a print
// finds it. When it cannot be read that is said on `err` ("vedo: setup.dat: ...; the XML names
// no appraiser") and the name is empty.
std::string AppraiserOfSettings(const Files& files, std::ostream& err);

// The XML of the report; `pdf` names its PDF beside the XML file, where there is one. A helper
// that cannot run, fails or takes longer than a minute throws PlatformError (25) with the reason.
std::string ReportToUad(const Report& report, const std::string& appraiser,
                        const std::string& pdf = {});

// Where the XML leaves the schema at `schema` (a path), one line each; empty when it follows it.
// Validation runs in the helper. A schema that cannot be read, or a helper that fails, throws
// PlatformError (25) with the reason.
std::vector<std::string> UadSchemaProblems(const std::string& xml, const std::string& schema);

// The report file of a report in the data standard's XML, and a line for each free row of the
// sales grid the import filled. A document that cannot be read (not well-formed, a document type
// declaration, too large or too deep, not a MESSAGE) throws PlatformError (25) with the reason.
struct UadImported {
    std::string reportFile;
    std::string notes;
};
UadImported ReportFileFromUad(const std::string& xml);

}  // namespace vedo
