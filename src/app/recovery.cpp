#include "app/recovery.h"

#include <cstdio>

#include "platform/files.h"
#include "report/report_format.h"
#include "ui/boxes.h"

namespace vedo {

std::string WriteRecoveryFile(Program& p) {
    if (p.SavedFlag != 0) return "";
    const std::string text = WriteReportText(p.report);
    for (int n = 1; n <= 999; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "RECOV%03d.RPT", n);
        try {
            p.ui.files.CreateNew(p.DataPath + name, text);
            return name;
        } catch (const PlatformError& e) {
            if (e.code != failure::FileExists) break;
        }
    }
    // The data directory cannot take it: the working directory is the last resort.
    for (int n = 1; n <= 999 && !p.DataPath.empty(); ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "RECOV%03d.RPT", n);
        try {
            p.ui.files.CreateNew(name, text);
            return name;
        } catch (const PlatformError& e) {
            if (e.code != failure::FileExists) break;
        }
    }
    return "";
}

std::vector<std::string> RecoveryFiles(const Program& p) {
    try {
        return p.ui.files.List(p.DataPath + "RECOV???.RPT");
    } catch (const PlatformError&) {
        return {};
    }
}

void AnnounceRecoveryFiles(Program& p) {
    const std::vector<std::string> waiting = RecoveryFiles(p);
    if (waiting.empty()) return;
    std::string names = waiting.front();
    if (waiting.size() > 1) names += " and " + std::to_string(waiting.size() - 1) + " more";
    p.ui.Beep();
    CentreBox(p.ui, "Press <L> and load " + waiting.front() + " to carry on with that work.");
    UpperBox(p.ui, "Unsaved work was kept in " + names);
    p.ui.WaitKey();
    p.ui.console.Color(7, 1, 1);
}

}  // namespace vedo
