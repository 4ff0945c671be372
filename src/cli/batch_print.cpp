#include "cli/batch_print.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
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

// The state of every report given so far, kept as runs of one state: a run of many reports that
// all print alike keeps a few runs, whatever their number.
class States {
  public:
    std::size_t Size() const { return size_; }
    void Push(State s) {
        if (runs_.empty() || runs_.back().state != s) runs_.push_back({s, 0});
        ++runs_.back().count;
        ++size_;
    }
    // The reports from `first` on that are in `from` are in `to` from now on.
    void Change(std::size_t first, State from, State to) {
        std::vector<Run> out;
        std::size_t at = 0;
        auto add = [&out](State s, std::size_t n) {
            if (n == 0) return;
            if (!out.empty() && out.back().state == s)
                out.back().count += n;
            else
                out.push_back({s, n});
        };
        for (const Run& r : runs_) {
            const std::size_t before = first > at ? std::min(first - at, r.count) : 0;
            add(r.state, before);
            add(r.state == from ? to : r.state, r.count - before);
            at += r.count;
        }
        runs_ = std::move(out);
    }
    // Each report's state in order.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (const Run& r : runs_)
            for (std::size_t i = 0; i < r.count; ++i) visit(r.state);
    }

  private:
    struct Run {
        State state;
        std::size_t count;
    };
    std::vector<Run> runs_;
    std::size_t size_ = 0;
};

std::string Listed(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

std::string Reports(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " report" : " reports");
}

// The line of a print that was told to end: which reports it printed and which not, by name when
// the names can be had again, else by their numbers. `jobs`: the queue's name for the job of
// each report handed to it.
std::string StoppedLine(int sig, const States& states, ReportNames& names,
                        const std::vector<std::pair<std::size_t, std::string>>& jobs, bool queue) {
    std::string line = "ended by " + batch_stop::SignalName(sig) + ": ";
    line += queue ? "handed to the queue: " : "printed: ";
    if (!names.Rewind()) {
        std::size_t printed = 0, failed = 0, left = 0;
        states.ForEach([&](State s) {
            (s == State::Printed ? printed : s == State::Failed ? failed : left) += 1;
        });
        line += printed == 0 ? std::string("none") : Reports(printed);
        line += "; not printed: ";
        if (left > 0) line += Reports(left) + " read and ";
        line += "those after them not yet read";
        if (failed > 0) line += "; failed as said above: " + Reports(failed);
        return line;
    }
    std::vector<std::string> printed, failed, left;
    std::size_t i = 0;
    auto job = jobs.begin();
    std::string name;
    states.ForEach([&](State s) {
        if (!names.Next(name)) name = "?";
        if (s == State::Printed) {
            while (job != jobs.end() && job->first < i) ++job;
            if (queue && job != jobs.end() && job->first == i && !job->second.empty())
                name += " (job " + job->second + ")";
            printed.push_back(name);
        } else {
            (s == State::Failed ? failed : left).push_back(name);
        }
        ++i;
    });
    while (names.Next(name)) left.push_back(name);
    line += printed.empty() ? std::string("none") : Listed(printed);
    if (!left.empty()) line += "; not printed: " + Listed(left);
    if (!failed.empty()) line += "; failed as said above: " + Listed(failed);
    return line;
}

bool IsQueue(const std::string& to) {
    return to == "lp" || to.rfind("lp:", 0) == 0;
}

}  // namespace

bool ListedNames::Next(std::string& name) {
    if (next_ >= names_.size()) return false;
    name = names_[next_++];
    return true;
}

bool ListedNames::Rewind() {
    next_ = 0;
    return true;
}

namespace {

// No path the system takes is longer; a longer line is no name (and /dev/zero on standard input
// would otherwise be read for ever for the end of its first line).
constexpr std::size_t kLongestName = PATH_MAX;
constexpr std::size_t kNamesRead = 16384;  // bytes read at a time

}  // namespace

LineNames::LineNames(int fd, std::string source)
    : fd_(fd), source_(std::move(source)), start_(::lseek(fd, 0, SEEK_CUR)) {}

bool LineNames::Fill() {
    if (ended_) return false;
    buffer_.erase(0, at_);
    at_ = 0;
    const std::size_t kept = buffer_.size();
    buffer_.resize(kept + kNamesRead);
    ssize_t n;
    do {
        n = ::read(fd_, buffer_.data() + kept, kNamesRead);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        failure_ = std::string("cannot be read: ") + std::strerror(errno);
        buffer_.resize(kept);
        ended_ = true;
        return false;
    }
    buffer_.resize(kept + static_cast<std::size_t>(n));
    if (n == 0) ended_ = true;
    return n > 0;
}

bool LineNames::Next(std::string& name) {
    if (!failure_.empty()) return false;
    for (;;) {
        const std::size_t end = buffer_.find('\n', at_);
        const bool whole = end != std::string::npos;
        if (!whole && !ended_ && buffer_.size() - at_ <= kLongestName) {
            Fill();
            if (!failure_.empty()) return false;
            continue;
        }
        std::size_t to = whole ? end : buffer_.size();
        if (to == at_ && !whole) return false;  // the end
        ++line_;
        if (to - at_ > kLongestName + 1) {
            failure_ = "line " + std::to_string(line_) +
                       " is longer than any file name; it and the names after it are not read";
            return false;
        }
        name.assign(buffer_, at_, to - at_);
        at_ = whole ? end + 1 : to;
        if (!name.empty() && name.back() == '\r') name.pop_back();
        if (!name.empty()) return true;
    }
}

bool LineNames::Rewind() {
    if (start_ < 0 || ::lseek(fd_, static_cast<off_t>(start_), SEEK_SET) < 0) return false;
    buffer_.clear();
    at_ = 0;
    ended_ = false;
    line_ = 0;
    failure_.clear();
    return true;
}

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

    ReportNames& names = *job.reports;
    const std::optional<std::size_t> count = names.Count();
    // What became of each report, and the queue's name for each job handed to it.
    States states;
    std::vector<std::pair<std::size_t, std::string>> jobs;
    const bool queue = IsQueue(to);
    // The reports of the run that is open, by number and name: a run that fails names each.
    std::vector<std::pair<std::size_t, std::string>> inRun;
    std::map<std::string, std::string> pdfMadeFrom;
    std::map<int, std::string> forms;
    std::optional<std::int64_t> newest;  // the latest save among the reports of the run
    std::size_t done = 0, failed = 0;
    // Of names read one by one, how many there are is known only at their end: the progress line
    // comes once as many as make it worth while are done.
    const bool progress = job.progress && (!count || *count >= kProgressFrom);
    auto showsProgress = [&] { return progress && (count || done >= kProgressFrom); };
    auto clearProgress = [&] {
        if (showsProgress()) err << "\r\033[K";
    };
    auto fail = [&](const std::string& path, const std::string& reason) {
        ++failed;
        clearProgress();
        SayFailure(err, path, "not printed: " + reason);
    };
    // The reports of the run that failed are not printed, whatever of them went out.
    auto failRun = [&](int code) {
        const std::string reason = PrintFailure(code, sink->Reason());
        try {
            sink->CancelRun();
        } catch (const PlatformError&) {
        }
        if (!inRun.empty()) states.Change(inRun.front().first, State::InRun, State::Failed);
        for (const auto& [i, path] : inRun) fail(path, reason);
        inRun.clear();
    };
    auto endRun = [&] {
        if (inRun.empty()) return;
        std::vector<std::string> runNames;
        for (const auto& [i, path] : inRun) runNames.push_back(fs::path(path).filename().string());
        sink->SetDocumentInfo(
            DocumentInfoFor(DocumentTitle(runNames, ChoiceOf(job.sides)), newest));
        try {
            sink->EndRun();
        } catch (const PlatformError& e) {
            if (batch_stop::Requested()) throw Stopped{};
            failRun(e.code);
            return;
        }
        states.Change(inRun.front().first, State::InRun, State::Printed);
        if (queue) jobs.emplace_back(inRun.front().first, sink->LastJob());
        inRun.clear();
        newest.reset();
    };

    // The line for the handler's own timer, should the command be held up where it cannot look.
    auto prepareStopLine = [&] {
        batch_stop::SayOnStop("vedo: print: ended by ",
                              " while held up: " + std::to_string(done) +
                                  (count ? " of " + std::to_string(*count) : std::string()) +
                                  " reports were done, those not printed named above");
    };
    std::string path;
    try {
        for (;;) {
            prepareStopLine();
            if (batch_stop::Requested()) throw Stopped{};
            if (!names.Next(path)) break;
            const std::size_t i = states.Size();
            states.Push(State::Waiting);
            try {
                if (path.find('\0') != std::string::npos)
                    throw NotPrinted{"is not a file name: it has a NUL byte in it"};
                const std::optional<std::int64_t> time = LoadForPrinting(p, path, appraiser);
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
                    inRun.emplace_back(i, path);
                    states.Change(i, State::Waiting, State::InRun);
                    if (time && (!newest || *time > *newest)) newest = time;
                    PrintSides(p, job.sides);
                } catch (const PlatformError& e) {
                    if (batch_stop::Requested()) throw Stopped{};
                    failRun(e.code);
                }
                if (!oneRun) endRun();
            } catch (const NotPrinted& e) {
                states.Change(i, State::Waiting, State::Failed);
                fail(path, e.reason);
            }
            ++done;
            if (showsProgress()) {
                err << "\rvedo print: " << done;
                if (count) err << " of " << *count;
                err << " (" << failed << " not printed)" << std::flush;
            }
        }
        endRun();
    } catch (const Stopped&) {
        // What is still running goes with its destination: a command or lp is ended, no half
        // file is left (a PDF is renamed into place only when whole).
        p.printerSink.reset();
        if (!inRun.empty()) states.Change(inRun.front().first, State::InRun, State::Waiting);
        clearProgress();
        const int sig = batch_stop::Requested();
        SayFailure(err, "print", StoppedLine(sig, states, names, jobs, queue));
        return 128 + sig;
    }
    clearProgress();
    if (const std::string why = names.Failure(); !why.empty()) {
        SayFailure(err, names.Source(), why);
        return 1;
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace vedo
