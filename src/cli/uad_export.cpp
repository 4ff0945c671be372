#include "cli/uad_export.h"

#include <vector>

#include "cli/failure_text.h"
#include "console/failure.h"
#include "report/report_format.h"
#include "report/settings_files.h"

namespace vedo {

std::string AppraiserOfSettings(const Files& files, std::ostream& err) {
    try {
        return ReadSettingsText(files.Read("setup.dat")).AppraiserName;
    } catch (const PlatformError& e) {
        SayFailure(err, "setup.dat", FailureReason(e) + "; the XML names no appraiser");
        return {};
    }
}

namespace {

// The helper's output when it ends well (or with `alsoGood`), else a fault with its status and
// the first line it said.
UadHelperOutput RunHelper(std::vector<std::string> args, const std::string& input, int alsoGood = 0,
                          int* exitStatus = nullptr) {
    return RunUadHelper(std::move(args), input, {}, alsoGood, exitStatus);
}

}  // namespace

std::string ReportToUad(const Report& report, const std::string& appraiser,
                        const std::string& pdf) {
    std::vector<std::string> args{"export", appraiser};
    if (!pdf.empty()) args.push_back(pdf);
    return RunHelper(std::move(args), WriteReportText(report)).out;
}

std::vector<std::string> UadSchemaProblems(const std::string& xml, const std::string& schema) {
    // The helper's status for a document it read that does not follow the schema.
    constexpr int kLeavesSchema = 3;
    int status = 0;
    const UadHelperOutput o = RunHelper({"validate", schema}, xml, kLeavesSchema, &status);
    std::vector<std::string> problems;
    std::size_t from = 0;
    while (from < o.out.size()) {
        std::size_t end = o.out.find('\n', from);
        if (end == std::string::npos) end = o.out.size();
        if (end > from) problems.push_back(o.out.substr(from, end - from));
        from = end + 1;
    }
    if (status == kLeavesSchema && problems.empty())
        problems.push_back("the document does not follow the schema");
    return problems;
}

UadImported ReportFileFromUad(const std::string& xml) {
    UadHelperOutput o = RunHelper({"import"}, xml);
    return {std::move(o.out), std::move(o.err)};
}

}  // namespace vedo
