#include "cli/batch_print.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <ostream>

#include "cli/failure_text.h"
#include "cli/report_elements.h"
#include "commands/settings.h"
#include "platform/printer_sinks.h"
#include "print/side_one.h"
#include "print/side_page.h"
#include "print/side_two.h"
#include "program/program.h"
#include "report/report_format.h"

namespace vedo {

namespace fs = std::filesystem;

namespace {

// Below this many reports the run is over before a progress line would help.
constexpr std::size_t kProgressFrom = 10;

// The print layouts run on a program; without a terminal nobody types, so no key ever comes.
class NoTerminal : public Backend {
  public:
    void Present(const Console&) override {}
    std::optional<Key> PeekKey(const Console&) override { return std::nullopt; }
    Key ReadKey(const Console&) override {
        throw std::logic_error("a key was asked for while printing without a terminal");
    }
    void Tone(int, int) override {}
    void Beep() override {}
    void Idle(const Console&, int) override {}
    void RunShell() override {}
};

// A report that is not printed, with the reason.
struct NotPrinted {
    std::string reason;
};

// The report as a start and a load of it leave the program, as the print menu would find it.
void LoadForPrinting(Program& p, const std::string& path, const std::string& appraiser) {
    p.ClearAllData();
    p.report = StartReport();
    p.BlankLine = std::string(79, ' ');
    p.BarString = kBarString;
    p.PrintMark[1] = "X";
    p.PrintMark[2] = " ";
    p.AppraiserName = appraiser;
    p.CurrentFileName = fs::path(path).filename().string();
    std::string bytes;
    try {
        bytes = p.ui.files.Read(path);
    } catch (const PlatformError& e) {
        throw NotPrinted{"cannot be read: " + FailureText(e.code)};
    }
    try {
        ReadReportText(bytes, p.report);
    } catch (const PlatformError& e) {
        throw NotPrinted{"is not a whole report: " + std::string(e.what())};
    }
    p.SavedFlag = 1;
    RecomputeAfterLoad(p.report, p.BarString);
    if (p.report.PropertyRightsCode == 0)
        throw NotPrinted{"No File In Memory: it has no property-rights code (section A)"};
}

// What the print menu's screen would have asked before the side went out. Texts longer than
// their places are printed cut, as the user may choose there, and named; a blank form that
// cannot be put under the text leaves the report unprinted, so no page goes out without the
// form it was meant to have.
void SayWhatTheScreenWouldAsk(Program& p, Sides sides, const std::string& path, std::ostream& err) {
    std::vector<int> printed;
    if (sides != Sides::Two) printed.push_back(1);
    if (sides != Sides::One) printed.push_back(2);
    for (int side : printed) {
        std::string problem;
        try {
            problem = p.printerSink->FormProblem(side);
        } catch (const std::exception& e) {
            problem = e.what();
        }
        if (!problem.empty())
            throw NotPrinted{std::string(side == 2 ? "side two" : "side one") +
                             "'s form: " + problem};
    }
    for (int side : printed)
        for (const CutText& cut : TextsCutOnSide(p, side)) {
            const std::string where =
                cut.section.size() == 1 ? "section " + cut.section : cut.section;
            err << "vedo print: " << path << ": " << (side == 2 ? "side two" : "side one")
                << ", line " << cut.line << ": " << cut.field << " (" << where
                << ") is longer than its place on the form and is cut\n";
        }
}

void PrintOne(Program& p, Sides sides) {
    p.PrintChoice = sides == Sides::One ? 2 : sides == Sides::Two ? 3 : 4;
    PrinterSink& sink = *p.printerSink;
    try {
        sink.BeginRun();
        if (sides == Sides::Two)
            SideTwoLayout(p);
        else
            SideOneLayout(p);  // goes on with side two for both sides
        sink.EndRun();
    } catch (const PlatformError& e) {
        try {
            sink.EndRun();
        } catch (const PlatformError&) {
        }
        if (e.code == failure::PrinterFault) throw NotPrinted{"Printer Off Line"};
        if (e.code == failure::OutOfPaper) throw NotPrinted{"Out Of Paper"};
        throw NotPrinted{FailureText(e.code)};
    }
}

// The reports whose PDFs in one folder would have one name, known by the first of them given:
// found by sorting, so that a run of many reports keeps a number for each, not the names of
// their PDFs. The first of them to be printed makes the PDF; the others are refused.
class PdfNames {
  public:
    // Nothing is kept unless `needed`.
    PdfNames(const std::vector<std::string>& reports, bool needed) {
        if (!needed) return;
        group_.resize(reports.size());
        maker_.assign(reports.size(), kNone);
        const auto stem = [&reports](std::uint32_t i) {
            return fs::path(reports[i]).stem().string();
        };
        std::vector<std::uint32_t> order(reports.size());
        std::iota(order.begin(), order.end(), 0u);
        // Stable: among the reports of one name the first given comes first.
        std::stable_sort(order.begin(), order.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return stem(a) < stem(b); });
        for (std::size_t k = 0; k < order.size(); ++k)
            group_[order[k]] =
                k > 0 && stem(order[k]) == stem(order[k - 1]) ? group_[order[k - 1]] : order[k];
    }
    // The report that made the PDF report `i` would have, or `i` when it may make it now.
    std::uint32_t Claim(std::uint32_t i) {
        std::uint32_t& maker = maker_[group_[i]];
        if (maker == kNone) maker = i;
        return maker;
    }

  private:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    std::vector<std::uint32_t> group_, maker_;
};

}  // namespace

int PrintReports(const BatchPrint& job, std::ostream& err) {
    NoTerminal terminal;
    Program p(terminal, job.workingDirectory);
    const fs::path cwd = p.ui.files.WorkingDirectory();
    // Without a terminal no handler shows a box: a failing print step throws to PrintOne.
    p.ui.errorHandler = nullptr;

    std::string appraiser;
    try {
        ReadSettingsFile(p);
        appraiser = p.AppraiserName;
    } catch (const PlatformError& e) {
        err << "vedo print: setup.dat: " << FailureText(e.code)
            << ": side two is printed without the appraiser's name\n";
    }

    // "pdf:FOLDER/": a PDF of each report in FOLDER, named after the report.
    const std::string& to = job.destination;
    const bool pdfFolder = to.rfind("pdf:", 0) == 0 && to.size() > 4 && to.back() == '/';
    fs::path folder;
    std::unique_ptr<PrinterSink> shared;
    if (pdfFolder) {
        folder = fs::path(to.substr(4));
        if (folder.is_relative()) folder = cwd / folder;
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) {
            err << "vedo print: " << to.substr(4) << " is not a folder\n";
            return 1;
        }
    } else {
        shared = MakePrinterSink(to, cwd);
    }

    PdfNames pdfNames(job.reports, pdfFolder);
    std::size_t done = 0, failed = 0;
    const bool progress = job.progress && job.reports.size() >= kProgressFrom;
    auto clearProgress = [&] {
        if (progress) err << "\r\033[K";
    };
    for (const std::string& path : job.reports) {
        try {
            LoadForPrinting(p, path, appraiser);
            if (pdfFolder) {
                const std::string pdf = (folder / fs::path(path).stem()).string() + ".pdf";
                const auto i = static_cast<std::uint32_t>(done);
                if (const std::uint32_t maker = pdfNames.Claim(i); maker != i)
                    throw NotPrinted{"its PDF " + pdf + " is made from " + job.reports[maker]};
                p.printerSink = MakePrinterSink("pdf:" + pdf, cwd);
            } else {
                p.printerSink = std::move(shared);
            }
            // The one destination of all the reports goes back for the next, however this ends.
            struct GiveBack {
                std::unique_ptr<PrinterSink>& from;
                std::unique_ptr<PrinterSink>& to;
                bool shared;
                ~GiveBack() {
                    if (shared) to = std::move(from);
                }
            } giveBack{p.printerSink, shared, !pdfFolder};
            SayWhatTheScreenWouldAsk(p, job.sides, path, err);
            PrintOne(p, job.sides);
        } catch (const NotPrinted& e) {
            ++failed;
            clearProgress();
            err << "vedo print: " << path << ": not printed: " << e.reason << '\n';
        }
        ++done;
        if (progress)
            err << "\rvedo print: " << done << " of " << job.reports.size() << " (" << failed
                << " not printed)" << std::flush;
    }
    clearProgress();
    return failed == 0 ? 0 : 1;
}

}  // namespace vedo
