// The one object of a run: the report, the frame's working values, the definitions of screen I
// and the platform behind the screen. No globals, so a test can build as many as it likes.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "console/backend.h"
#include "printing/printer.h"
#include "printing/printer_sink.h"
#include "report/kept_files.h"
#include "report/report.h"
#include "ui/ui.h"

namespace vedo {

struct Program {
    explicit Program(Backend& backend, std::filesystem::path workingDirectory = {})
        : ui(backend, Files(std::move(workingDirectory))) {
        keeping.guard = &guard;
    }

    Ui ui;
    Report report;

    // The frame's working values.
    int CurrentSection = 0;  // 1 = A .. 25 = Y, 26 = Z (the main menu)
    int SavedFlag = 0;       // 1 after a load or save until the selector's next entry
    std::string CurrentFileName;
    std::string DataPath;  // directory in front of report names, ends in "\"
    std::string AppraiserName;
    std::string BlankLine;  // 79 spaces from start-up, 80 once section A's rights step ran
    std::string BarString;  // ten "|"
    std::array<std::string, 3> PrintMark{};  // (1) "X", (2) " "

    // Screen I's texts from the definitions file: [row 1..9][column 1..5] and captions 1..10.
    std::array<std::array<std::string, 6>, 10> ImprovementChoice{};
    std::array<std::string, 11> ImprovementCaption{};

    // Printing.
    int PrintChoice = 0;
    int AlignPosition = 1;
    // The destination (made from VEDO_PRINTER by the first print entry unless one is set) and the
    // print head that the layouts drive; both outlive a restart, as the printer would.
    std::unique_ptr<PrinterSink> printerSink;
    Printer printer;

    // The lock on the report's file and what it looked like, then the recovery file of unsaved
    // work (in this order: the recovery file's lock is held in the guard's name).
    ReportGuard guard;
    RecoveryKeeping keeping;

    // Told the host path of each report saved, once it is written (the comparables store's
    // upkeep); it must neither fail nor wait.
    std::function<void(const std::filesystem::path&)> reportSaved;

    // Discards everything a run holds, as start-up and Restart do: every text empty, every
    // number 0. The console's pages and the platform stay.
    void ClearAllData();
};

inline void Program::ClearAllData() {
    // Made anew in place: a new report assigned over it would take a report's size of stack,
    // whose pages stay with the process for good.
    static_assert(std::is_nothrow_default_constructible_v<Report>);
    std::destroy_at(&report);
    std::construct_at(&report);
    CurrentSection = 0;
    SavedFlag = 0;
    CurrentFileName.clear();
    DataPath.clear();
    AppraiserName.clear();
    BlankLine.clear();
    BarString.clear();
    PrintMark = {};
    ImprovementChoice = {};
    ImprovementCaption = {};
    PrintChoice = 0;
    AlignPosition = 1;
    ui.LastKey.clear();
    ui.MessageText.clear();
}

}  // namespace vedo
