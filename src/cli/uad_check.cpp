/*
 * Runs one report through three stages and reports on each: it is read and turned into XML, the
 * XML is validated against a schema if one is found, and the agencies' rules are evaluated on the
 * report itself. A failure to read, export or validate goes to `err` and ends the check at once
 * with the failed status. Schema problems and Fatal findings are results instead: they go to
 * `out`, and the later stages still run. Both feed one flag that decides the exit status.
 */
#include "cli/uad_check.h"

#include <cstdlib>
#include <ctime>
#include <ostream>
#include <system_error>

#include "cli/batch_stop.h"
#include "cli/command_input.h"
#include "cli/command_line.h"
#include "cli/failure_text.h"
#include "cli/report_elements.h"
#include "cli/uad_export.h"
#include "console/failure.h"
#include "uad/uad_rules.h"

namespace vedo {

namespace fs = std::filesystem;

namespace {

// The schema named on the command line, else the one in the agencies' folder where that is
// named and holds it; empty when there is none.
fs::path SchemaToUse(const std::string& given, const Files& files) {
    if (!given.empty()) return files.Resolve(given);
    const char* folder = std::getenv(kUadFolderVariable);
    if (!folder || !*folder) return {};
    const fs::path path = files.Resolve((fs::path(folder) / kUadSchemaInFolder).string());
    // With the error code, a path that cannot be examined counts as no schema instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(path, ec) ? path : fs::path();
}

}  // namespace

int CheckUadReport(const std::string& path, const std::string& schema, const Files& files,
                   UadCheckStreams s) {
    const std::string name = path == kStandardStream ? std::string(kStandardInputName) : path;
    // Set before the read, so that a stop while input is still arriving is also reported under
    // this name.
    batch_stop::SayOnStop("vedo: check: ended by ", ": " + name + " was not checked whole");
    Report report;
    try {
        report = LoadedReport(ReadCommandInput(files, path, s.in));
    } catch (const PlatformError& e) {
        // Input that ends too early is told apart from input that cannot be read at all.
        if (e.code == failure::InputPastEnd)
            SayFailure(s.err, name, std::string("is not a whole report: ") + e.what());
        else
            SayFailure(s.err, name, "cannot be read: " + InputFailureReason(e));
        return kExitFailed;
    }
    // The XML is made even where no schema is found: an export that cannot be made is the first
    // thing delivery would meet.
    std::string xml;
    try {
        xml = ReportToUad(report, AppraiserOfSettings(files, s.err));
    } catch (const PlatformError& e) {
        // What is already on `out` goes first, so the two streams keep their order when they share
        // a terminal.
        s.out.flush();
        SayFailure(s.err, name, std::string("cannot be exported as XML: ") + e.what());
        return kExitFailed;
    }
    bool fatal = false;
    const fs::path schemaPath = SchemaToUse(schema, files);
    if (schemaPath.empty()) {
        s.out << name
              << ": the structure was not validated: no schema was found (--schema FILE, or "
              << kUadFolderVariable << " naming the agencies' folder)\n";
    } else {
        try {
            const std::vector<std::string> problems = UadSchemaProblems(xml, schemaPath.string());
            if (problems.empty()) {
                s.out << name << ": the XML follows the schema " << schemaPath.string() << '\n';
            } else {
                // No return here: the rules look at the report and not at the XML, so their
                // findings are still worth listing.
                fatal = true;
                s.out << name << ": the XML does not follow the schema " << schemaPath.string()
                      << ":\n";
                for (const std::string& p : problems) s.out << name << ": schema: " << p << '\n';
            }
        } catch (const PlatformError& e) {
            s.out.flush();
            SayFailure(s.err, name, std::string("cannot be validated: ") + e.what());
            return kExitFailed;
        }
    }
    const std::vector<UadFinding> findings = EvaluateUadRules({report, TodaysDate()});
    int fatals = 0;
    for (const UadFinding& f : findings) {
        if (f.severity == UadSeverity::Fatal) ++fatals;
        s.out << name << ": " << f.id << ' ' << SeverityName(f.severity) << ": " << f.message
              << '\n';
    }
    fatal = fatal || fatals > 0;
    // Whatever is not Fatal is counted as a Warning: 5 findings with 2 Fatal give "2 Fatal, 3
    // Warning". The first number is the rules in the table, not the findings.
    s.out << name << ": " << UadRules().size() << " of the agencies' rules checked: " << fatals
          << " Fatal, " << findings.size() - static_cast<std::size_t>(fatals) << " Warning\n";
    // Printed whatever the outcome; these lines do not affect the status.
    s.out << name << ": delivery also asks for what this form does not hold:\n";
    for (const std::string_view gap : UadDeliveryGaps()) s.out << name << ":   " << gap << '\n';
    s.out.flush();
    return fatal ? kExitFailed : kExitDone;
}

}  // namespace vedo
