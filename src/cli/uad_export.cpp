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

// The helper's output when it ends well, else a fault with its status and the first line it said.
UadHelperOutput RunHelper(std::vector<std::string> args, const std::string& input) {
    return RunUadHelper(std::move(args), input);
}

}  // namespace

std::string ReportToUad(const Report& report, const std::string& appraiser,
                        const std::string& pdf) {
    std::vector<std::string> args{"export", appraiser};
    if (!pdf.empty()) args.push_back(pdf);
    return RunHelper(std::move(args), WriteReportText(report)).out;
}

UadImported ReportFileFromUad(const std::string& xml) {
    UadHelperOutput o = RunHelper({"import"}, xml);
    return {std::move(o.out), std::move(o.err)};
}

}  // namespace vedo
