// The report as the data standard's XML, made by the helper vedo-uad: the XML library lives in
// that program alone, so vedo never loads it.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "report/report.h"
#include "storage/files.h"

namespace vedo {

// The environment variable that names the helper to run instead of the installed one (for
// development); it must be an absolute path.
inline constexpr const char* kUadHelperVariable = "VEDO_UAD_HELPER";

// The helper: VEDO_UAD_HELPER when it is set, else beside the program, else in ../libexec/vedo/
// of the program's folder; never on PATH, never in the working folder. Throws PlatformError
// (25) "vedo-uad is missing (looked in ...)" when none is there.
std::filesystem::path UadHelperProgram();

// The appraiser's name of the settings in force: setup.dat in the working folder, as a print
// finds it. When it cannot be read that is said on `err` ("vedo: setup.dat: ...; the XML names
// no appraiser") and the name is empty.
std::string AppraiserOfSettings(const Files& files, std::ostream& err);

// The XML of the report. A helper that cannot run, fails or takes longer than a minute throws
// PlatformError (25) with the reason.
std::string ReportToUad(const Report& report, const std::string& appraiser);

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
