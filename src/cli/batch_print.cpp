#include "cli/batch_print.h"

#include <sys/stat.h>

#include <map>
#include <ostream>

#include "cli/batch_stop.h"
#include "cli/failure_text.h"
#include "cli/report_elements.h"
#include "commands/settings.h"
#include "print/document_info.h"
#include "print/side_one.h"
#include "print/side_page.h"
#include "print/side_two.h"
#include "printing/page_sinks.h"
#include "printing/print_setup.h"
#include "printing/printer_sinks.h"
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

// "-": the printed text on standard output, each run as it comes.
class StreamSink : public PrinterSink {
  public:
    explicit StreamSink(std::ostream& out) : out_(out) {}
    void Write(std::string_view bytes) override {
        out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out_) throw PlatformError(failure::PrinterFault, "standard output");
    }
    void EndRun() override {
        out_.flush();
        if (!out_) throw PlatformError(failure::PrinterFault, "standard output");
    }

  private:
    std::ostream& out_;
};

// The destination, with "-" and "pdf:-" standing for standard output where there is one. The
// PDF goes out in pieces as the helper makes it.
std::unique_ptr<PrinterSink> MakeDestination(const std::string& to, const fs::path& cwd,
                                             std::ostream* out) {
    if (out && to == "-") return std::make_unique<StreamSink>(*out);
    if (out && to == "pdf:-")
        return MakePdfSink(
            [out](std::string_view pdf) {
                out->write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
                out->flush();
                if (!*out) throw PlatformError(failure::PrinterFault, "standard output");
            },
            cwd);
    return MakePrinterSink(to, cwd);
}

// A report that is not printed, with the reason.
struct NotPrinted {
    std::string reason;
};

// The command was told to end (batch_stop).
struct Stopped {};

// The destination with the reason of its last failure kept: a failing print step reaches the
// layouts' caller only as its failure code.
class ReasonKeeping : public PrinterSink {
  public:
    explicit ReasonKeeping(std::unique_ptr<PrinterSink> inner) : inner_(std::move(inner)) {}
    void BeginRun() override {
        reason_.clear();
        Kept([&] { inner_->BeginRun(); });
    }
    void BeginSide(int side) override {
        Kept([&] { inner_->BeginSide(side); });
    }
    void Write(std::string_view bytes) override {
        Kept([&] { inner_->Write(bytes); });
    }
    void EndRun() override {
        Kept([&] { inner_->EndRun(); });
    }
    void CancelRun() override {
        Kept([&] { inner_->CancelRun(); });
    }
    std::string FormProblem(int side) override { return inner_->FormProblem(side); }
    void LeaveOutFormOnce(int side) override { inner_->LeaveOutFormOnce(side); }
    void SetDocumentInfo(const DocumentInfo& info) override { inner_->SetDocumentInfo(info); }
    std::vector<std::string> NewSetupNotes() override { return inner_->NewSetupNotes(); }
    std::uint8_t PrintedAs(std::uint8_t cp437) const override { return inner_->PrintedAs(cp437); }
    std::string LastJob() const override { return inner_->LastJob(); }
    PrinterSink& Inner() { return *inner_; }
    const std::string& Reason() const { return reason_; }

  private:
    template <class Step>
    void Kept(Step&& step) {
        try {
            step();
        } catch (const PlatformError& e) {
            reason_ = e.what();
            throw;
        }
    }

    std::unique_ptr<PrinterSink> inner_;
    std::string reason_;
};

// The words of a failed print: what the destination says happened (with the system's reason in
// it where there is one), then the print menu's words and number for it, for those who know them:
// "the folder out does not exist (Printer Off Line, error 25)".
std::string PrintFailure(int code, const std::string& reason) {
    std::string words = FailureText(code);  // "Printer Off Line (error 25)"
    if (reason.empty() || reason == "platform failure" || reason == "no error handler installed")
        return words;
    const std::size_t open = words.find(" (");
    if (open != std::string::npos && words.back() == ')')
        words = words.substr(0, open) + ", " + words.substr(open + 2, words.size() - open - 3);
    return reason + " (" + words + ")";
}

// The report as a start and a load of it leave the program, as the print menu would find it.
// Gives the modification time of its file (the time of its last save).
std::optional<std::int64_t> LoadForPrinting(Program& p, const std::string& path,
                                            const std::string& appraiser) {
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
        throw NotPrinted{"cannot be read: " + FailureReason(e)};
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
    struct stat st {};
    if (::stat(p.ui.files.Resolve(path).c_str(), &st) != 0) return std::nullopt;
    return static_cast<std::int64_t>(st.st_mtime);
}

std::vector<int> SidesOf(Sides sides) {
    std::vector<int> printed;
    if (sides != Sides::Two) printed.push_back(1);
    if (sides != Sides::One) printed.push_back(2);
    return printed;
}

int ChoiceOf(Sides sides) {
    return sides == Sides::One ? 2 : sides == Sides::Two ? 3 : 4;
}

// What the print menu's screen would have asked before the side went out. Texts longer than
// their places are printed cut, as the user may choose there, and named; a blank form that
// cannot be put under the text leaves the report unprinted, so no page goes out without the
// form it was meant to have. The forms are read once for all the reports (`forms`).
void SayWhatTheScreenWouldAsk(Program& p, Sides sides, const std::string& path,
                              std::map<int, std::string>& forms, std::ostream& err) {
    for (int side : SidesOf(sides)) {
        auto known = forms.find(side);
        if (known == forms.end()) {
            std::string problem;
            try {
                problem = p.printerSink->FormProblem(side);
            } catch (const PlatformError& e) {
                problem = e.what();
            }
            if (batch_stop::Requested()) throw Stopped{};
            known = forms.emplace(side, problem).first;
        }
        if (!known->second.empty())
            throw NotPrinted{std::string(side == 2 ? "side two" : "side one") +
                             "'s form: " + known->second};
    }
    for (int side : SidesOf(sides))
        for (const CutText& cut : TextsCutOnSide(p, side)) {
            const std::string where =
                cut.section.size() == 1 ? "section " + cut.section : cut.section;
            SayFailure(err, path,
                       std::string(side == 2 ? "side two" : "side one") + ", line " +
                           std::to_string(cut.line) + ": " + cut.field + " (" + where +
                           ") is longer than its place on the form and is cut");
        }
}

// The report's sides into the run that is open.
void PrintSides(Program& p, Sides sides) {
    p.PrintChoice = ChoiceOf(sides);
    if (sides == Sides::Two)
        SideTwoLayout(p);
    else
        SideOneLayout(p);  // goes on with side two for both sides
}

enum class State { Waiting, InRun, Printed, Failed };

struct Entry {
    std::string path;
    State state = State::Waiting;
    std::string job;  // the queue's name for its job
    std::optional<std::int64_t> time;
};

std::string Listed(const std::vector<const Entry*>& entries, bool withJobs) {
    std::string out;
    for (const Entry* e : entries) {
        if (!out.empty()) out += ", ";
        out += e->path;
        if (withJobs && !e->job.empty()) out += " (job " + e->job + ")";
    }
    return out;
}

// The line of a print that was told to end: which reports it printed and which not.
std::string StoppedLine(int sig, const std::vector<Entry>& entries, bool queue) {
    std::vector<const Entry*> printed, failed, left;
    for (const Entry& e : entries)
        (e.state == State::Printed  ? printed
         : e.state == State::Failed ? failed
                                    : left)
            .push_back(&e);
    std::string line = "ended by " + batch_stop::SignalName(sig) + ": ";
    line += queue ? "handed to the queue: " : "printed: ";
    line += printed.empty() ? std::string("none") : Listed(printed, queue);
    if (!left.empty()) line += "; not printed: " + Listed(left, false);
    if (!failed.empty()) line += "; failed as said above: " + Listed(failed, false);
    return line;
}

bool IsQueue(const std::string& to) {
    return to == "lp" || to.rfind("lp:", 0) == 0;
}

}  // namespace

int PrintReports(const BatchPrint& job, std::ostream& err) {
    batch_stop::EndByItself(true);
    struct EndsAtOnceAgain {
        ~EndsAtOnceAgain() { batch_stop::EndByItself(false); }
    } endsAtOnceAgain;
    NoTerminal terminal;
    Program p(terminal, job.workingDirectory);
    const fs::path cwd = p.ui.files.WorkingDirectory();
    // Without a terminal no handler shows a box: a failing print step throws to the caller.
    p.ui.errorHandler = nullptr;

    std::string appraiser;
    try {
        ReadSettingsFile(p);
        appraiser = p.AppraiserName;
    } catch (const PlatformError& e) {
        SayFailure(err, "setup.dat",
                   FailureReason(e) + "; side two is printed without the appraiser's name");
    }

    // "pdf:FOLDER/": a PDF of each report in FOLDER, named after the report.
    const std::string& to = job.destination;
    const bool pdfFolder = to.rfind("pdf:", 0) == 0 && to.size() > 4 && to.back() == '/';
    fs::path folder;
    if (pdfFolder) {
        folder = fs::path(to.substr(4));
        if (folder.is_relative()) folder = cwd / folder;
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) {
            SayFailure(err, to.substr(4), "is not a folder");
            return 1;
        }
    }
    // A destination that each run makes anew (a PDF file, a print command) takes all the reports
    // in one run, or it would keep only the last; the others take a run for each report, so that
    // each one that is done is done (a text file or device, the queue's jobs, a PDF each).
    const bool oneRun = !pdfFolder && OneRunForAll(to);
    const auto hook = [](const PrinterWait&) {
        if (batch_stop::Requested()) throw Stopped{};
    };
    auto makeSink = [&](const std::string& setting) {
        auto sink =
            std::make_unique<ReasonKeeping>(MakeDestination(setting, cwd, job.standardOutput));
        sink->Inner().SetWaitHook(hook);
        return sink;
    };
    ReasonKeeping* sink = nullptr;
    if (!pdfFolder) {
        p.printerSink = makeSink(to);
        sink = static_cast<ReasonKeeping*>(p.printerSink.get());
    }
    // The lines of printer.dat that are passed over, named once for the whole run.
    std::vector<std::string> notes;
    if (sink)
        notes = sink->NewSetupNotes();
    else
        ReadPrintSetup(cwd, &notes);
    for (const std::string& note : notes) err << "vedo: " << note << '\n';

    std::vector<Entry> entries;
    for (const std::string& path : job.reports) {
        Entry entry;
        entry.path = path;
        entries.push_back(entry);
    }
    std::vector<std::size_t> inRun;
    std::map<std::string, std::string> pdfMadeFrom;
    std::map<int, std::string> forms;
    std::size_t done = 0, failed = 0;
    const bool progress = job.progress && job.reports.size() >= kProgressFrom;
    auto clearProgress = [&] {
        if (progress) err << "\r\033[K";
    };
    auto fail = [&](std::size_t i, const std::string& reason) {
        entries[i].state = State::Failed;
        ++failed;
        clearProgress();
        SayFailure(err, entries[i].path, "not printed: " + reason);
    };
    // The reports of the run that failed are not printed, whatever of them went out.
    auto failRun = [&](int code) {
        const std::string reason = PrintFailure(code, sink->Reason());
        try {
            sink->CancelRun();
        } catch (const PlatformError&) {
        }
        for (std::size_t i : inRun) fail(i, reason);
        inRun.clear();
    };
    auto endRun = [&] {
        if (inRun.empty()) return;
        std::vector<std::string> names;
        std::optional<std::int64_t> newest;
        for (std::size_t i : inRun) {
            names.push_back(fs::path(entries[i].path).filename().string());
            if (entries[i].time && (!newest || *entries[i].time > *newest))
                newest = entries[i].time;
        }
        sink->SetDocumentInfo(DocumentInfoFor(DocumentTitle(names, ChoiceOf(job.sides)), newest));
        try {
            sink->EndRun();
        } catch (const PlatformError& e) {
            if (batch_stop::Requested()) throw Stopped{};
            failRun(e.code);
            return;
        }
        for (std::size_t i : inRun) {
            entries[i].state = State::Printed;
            entries[i].job = sink->LastJob();
        }
        inRun.clear();
    };

    // The line for the handler's own timer, should the command be held up where it cannot look.
    auto prepareStopLine = [&] {
        batch_stop::SayOnStop("vedo: print: ended by ",
                              " while held up: " + std::to_string(done) + " of " +
                                  std::to_string(entries.size()) +
                                  " reports were done, those not printed named above");
    };
    try {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            prepareStopLine();
            if (batch_stop::Requested()) throw Stopped{};
            const std::string& path = entries[i].path;
            try {
                entries[i].time = LoadForPrinting(p, path, appraiser);
                if (pdfFolder) {
                    const std::string pdf = (folder / fs::path(path).stem()).string() + ".pdf";
                    const auto [it, isNew] = pdfMadeFrom.emplace(pdf, path);
                    if (!isNew) throw NotPrinted{"its PDF " + pdf + " is made from " + it->second};
                    p.printerSink = makeSink("pdf:" + pdf);
                    sink = static_cast<ReasonKeeping*>(p.printerSink.get());
                }
                SayWhatTheScreenWouldAsk(p, job.sides, path, forms, err);
                try {
                    if (inRun.empty()) sink->BeginRun();
                    inRun.push_back(i);
                    entries[i].state = State::InRun;
                    PrintSides(p, job.sides);
                } catch (const PlatformError& e) {
                    if (batch_stop::Requested()) throw Stopped{};
                    failRun(e.code);
                }
                if (!oneRun) endRun();
            } catch (const NotPrinted& e) {
                fail(i, e.reason);
            }
            ++done;
            if (progress)
                err << "\rvedo print: " << done << " of " << job.reports.size() << " (" << failed
                    << " not printed)" << std::flush;
        }
        endRun();
    } catch (const Stopped&) {
        // What is still running goes with its destination: a command or lp is ended, no half
        // file is left (a PDF is renamed into place only when whole).
        p.printerSink.reset();
        for (Entry& e : entries)
            if (e.state == State::InRun) e.state = State::Waiting;
        clearProgress();
        const int sig = batch_stop::Requested();
        SayFailure(err, "print", StoppedLine(sig, entries, IsQueue(to)));
        return 128 + sig;
    }
    clearProgress();
    return failed == 0 ? 0 : 1;
}

}  // namespace vedo
