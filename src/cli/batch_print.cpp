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

namespace {

// One `vedo print`: the program it prints with, the destination and what became of each report.
class PrintRun {
  public:
    PrintRun(const BatchPrint& job, std::ostream& err, NoTerminal& terminal)
        : job_(job),
          err_(err),
          p_(terminal, job.workingDirectory),
          cwd_(p_.ui.files.WorkingDirectory()),
          to_(job.destination),
          names_(*job.reports),
          count_(names_.Count()),
          queue_(IsQueue(to_)),
          progress_(job.progress && (!count_ || *count_ >= kProgressFrom)) {
        // Without a terminal no handler shows a box: a failing print step throws to the caller.
        p_.ui.errorHandler = nullptr;
    }

    int Run();

  private:
    bool Prepare();
    void PrintOne(const std::string& path);
    void ShowProgress();
    int Stop();

    std::unique_ptr<ReasonKeeping> MakeSink(const std::string& setting) {
        auto sink =
            std::make_unique<ReasonKeeping>(MakeDestination(setting, cwd_, job_.standardOutput));
        sink->Inner().SetWaitHook([](const PrinterWait&) {
            if (batch_stop::Requested()) throw Stopped{};
        });
        return sink;
    }
    void UseSink(const std::string& setting) {
        p_.printerSink = MakeSink(setting);
        sink_ = static_cast<ReasonKeeping*>(p_.printerSink.get());
    }
    // Of names read one by one, how many there are is known only at their end: the progress line
    // comes once as many as make it worth while are done.
    bool ShowsProgress() const { return progress_ && (count_ || done_ >= kProgressFrom); }
    void ClearProgress() {
        if (ShowsProgress()) err_ << "\r\033[K";
    }
    void Fail(const std::string& path, const std::string& reason) {
        ++failed_;
        ClearProgress();
        SayFailure(err_, path, "not printed: " + reason);
    }
    void FailRun(int code);
    void EndRun();
    // The line for the handler's own timer, should the command be held up where it cannot look.
    void PrepareStopLine() {
        batch_stop::SayOnStop("vedo: print: ended by ",
                              " while held up: " + std::to_string(done_) +
                                  (count_ ? " of " + std::to_string(*count_) : std::string()) +
                                  " reports were done, those not printed named above");
    }

    const BatchPrint& job_;
    std::ostream& err_;
    Program p_;
    const fs::path cwd_;
    const std::string& to_;
    std::string appraiser_;
    bool pdfFolder_ = false;
    fs::path folder_;
    bool oneRun_ = false;
    ReasonKeeping* sink_ = nullptr;
    ReportNames& names_;
    const std::optional<std::size_t> count_;
    // What became of each report, and the queue's name for each job handed to it.
    States states_;
    std::vector<std::pair<std::size_t, std::string>> jobs_;
    const bool queue_;
    // The reports of the run that is open, by number and name: a run that fails names each.
    std::vector<std::pair<std::size_t, std::string>> inRun_;
    std::map<std::string, std::string> pdfMadeFrom_;
    std::map<int, std::string> forms_;
    std::optional<std::int64_t> newest_;  // the latest save among the reports of the run
    std::size_t done_ = 0, failed_ = 0;
    const bool progress_;
};

// The settings, the destination and printer.dat's notes; false when the destination is none.
bool PrintRun::Prepare() {
    try {
        ReadSettingsFile(p_);
        appraiser_ = p_.AppraiserName;
    } catch (const PlatformError& e) {
        SayFailure(err_, "setup.dat",
                   FailureReason(e) + "; side two is printed without the appraiser's name");
    }
    // "pdf:FOLDER/": a PDF of each report in FOLDER, named after the report.
    pdfFolder_ = to_.rfind("pdf:", 0) == 0 && to_.size() > 4 && to_.back() == '/';
    if (pdfFolder_) {
        folder_ = fs::path(to_.substr(4));
        if (folder_.is_relative()) folder_ = cwd_ / folder_;
        std::error_code ec;
        if (!fs::is_directory(folder_, ec)) {
            SayFailure(err_, to_.substr(4), "is not a folder");
            return false;
        }
    }
    // A destination that each run makes anew (a PDF file, a print command) takes all the reports
    // in one run, or it would keep only the last; the others take a run for each report, so that
    // each one that is done is done (a text file or device, the queue's jobs, a PDF each).
    oneRun_ = !pdfFolder_ && OneRunForAll(to_);
    if (!pdfFolder_) UseSink(to_);
    // The lines of printer.dat that are passed over, named once for the whole run.
    std::vector<std::string> notes;
    if (sink_)
        notes = sink_->NewSetupNotes();
    else
        ReadPrintSetup(cwd_, &notes);
    for (const std::string& note : notes) err_ << "vedo: " << note << '\n';
    return true;
}

// The reports of the run that failed are not printed, whatever of them went out.
void PrintRun::FailRun(int code) {
    const std::string reason = PrintFailure(code, sink_->Reason());
    try {
        sink_->CancelRun();
    } catch (const PlatformError&) {
    }
    if (!inRun_.empty()) states_.Change(inRun_.front().first, State::InRun, State::Failed);
    for (const auto& [i, path] : inRun_) Fail(path, reason);
    inRun_.clear();
}

void PrintRun::EndRun() {
    if (inRun_.empty()) return;
    std::vector<std::string> runNames;
    for (const auto& [i, path] : inRun_) runNames.push_back(fs::path(path).filename().string());
    sink_->SetDocumentInfo(DocumentInfoFor(DocumentTitle(runNames, ChoiceOf(job_.sides)), newest_));
    try {
        sink_->EndRun();
    } catch (const PlatformError& e) {
        if (batch_stop::Requested()) throw Stopped{};
        FailRun(e.code);
        return;
    }
    states_.Change(inRun_.front().first, State::InRun, State::Printed);
    if (queue_) jobs_.emplace_back(inRun_.front().first, sink_->LastJob());
    inRun_.clear();
    newest_.reset();
}

void PrintRun::PrintOne(const std::string& path) {
    const std::size_t i = states_.Size();
    states_.Push(State::Waiting);
    try {
        if (path.find('\0') != std::string::npos)
            throw NotPrinted{"is not a file name: it has a NUL byte in it"};
        const std::optional<std::int64_t> time = LoadForPrinting(p_, path, appraiser_);
        if (pdfFolder_) {
            const std::string pdf = (folder_ / fs::path(path).stem()).string() + ".pdf";
            const auto [it, isNew] = pdfMadeFrom_.emplace(pdf, path);
            if (!isNew) throw NotPrinted{"its PDF " + pdf + " is made from " + it->second};
            UseSink("pdf:" + pdf);
        }
        SayWhatTheScreenWouldAsk(p_, job_.sides, path, forms_, err_);
        try {
            if (inRun_.empty()) sink_->BeginRun();
            inRun_.emplace_back(i, path);
            states_.Change(i, State::Waiting, State::InRun);
            if (time && (!newest_ || *time > *newest_)) newest_ = time;
            PrintSides(p_, job_.sides);
        } catch (const PlatformError& e) {
            if (batch_stop::Requested()) throw Stopped{};
            FailRun(e.code);
        }
        if (!oneRun_) EndRun();
    } catch (const NotPrinted& e) {
        states_.Change(i, State::Waiting, State::Failed);
        Fail(path, e.reason);
    }
}

void PrintRun::ShowProgress() {
    if (!ShowsProgress()) return;
    err_ << "\rvedo print: " << done_;
    if (count_) err_ << " of " << *count_;
    err_ << " (" << failed_ << " not printed)" << std::flush;
}

// What is still running goes with its destination: a command or lp is ended, no half file is left
// (a PDF is renamed into place only when whole).
int PrintRun::Stop() {
    p_.printerSink.reset();
    if (!inRun_.empty()) states_.Change(inRun_.front().first, State::InRun, State::Waiting);
    ClearProgress();
    const int sig = batch_stop::Requested();
    SayFailure(err_, "print", StoppedLine(sig, states_, names_, jobs_, queue_));
    return 128 + sig;
}

int PrintRun::Run() {
    if (!Prepare()) return 1;
    std::string path;
    try {
        for (;;) {
            PrepareStopLine();
            if (batch_stop::Requested()) throw Stopped{};
            if (!names_.Next(path)) break;
            PrintOne(path);
            ++done_;
            ShowProgress();
        }
        EndRun();
    } catch (const Stopped&) {
        return Stop();
    }
    ClearProgress();
    if (const std::string why = names_.Failure(); !why.empty()) {
        SayFailure(err_, names_.Source(), why);
        return 1;
    }
    return failed_ == 0 ? 0 : 1;
}

}  // namespace

int PrintReports(const BatchPrint& job, std::ostream& err) {
    batch_stop::EndByItself(true);
    struct EndsAtOnceAgain {
        ~EndsAtOnceAgain() { batch_stop::EndByItself(false); }
    } endsAtOnceAgain;
    NoTerminal terminal;
    PrintRun run(job, err, terminal);
    return run.Run();
}

}  // namespace vedo
