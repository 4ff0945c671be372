#include "printing/page_sinks.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <system_error>

#include "console/cp437.h"
#include "console/failure.h"
#include "printing/pdf_document.h"
#include "printing/pdf_page.h"
#include "processes/child_processes.h"

namespace vedo {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fault(const std::string& why) {
    throw PlatformError(failure::PrinterFault, why);
}

// A full disk is the page printer's "out of paper"; everything else means the destination
// cannot take the pages.
[[noreturn]] void Fail(int hostErrno, const std::string& what) {
    const bool full = hostErrno == ENOSPC || hostErrno == EDQUOT || hostErrno == EFBIG;
    throw PlatformError(full ? failure::OutOfPaper : failure::PrinterFault,
                        what + ": " + std::strerror(hostErrno), hostErrno);
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    void Reset(int fd) {
        Close();
        fd_ = fd;
    }
    // Closing can be where a network file system reports the write that failed.
    int Close() {
        const int rc = fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        return rc;
    }

  private:
    int fd_;
};

using Writer = std::function<void(int fd)>;

// Writes into something that is not a plain file (a device, a FIFO): there is nothing to replace
// atomically, so the pages go straight in. A FIFO without a reader is refused rather than waited
// for.
void WriteIntoSpecial(const fs::path& target, const Writer& write) {
    FileDescriptor fd(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) Fail(errno, target.string());
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    write(fd.get());
    if (fd.Close() != 0) Fail(errno, target.string());
}

// The folder a file is to be made in, which must be there.
void NeedFolder(const fs::path& directory) {
    std::error_code ec;
    const fs::file_status status = fs::status(directory, ec);
    if (!fs::exists(status)) Fault("the folder " + directory.string() + " does not exist");
    if (!fs::is_directory(status)) Fault(directory.string() + " is not a folder");
}

// Makes the file through a new one in the same directory that takes its name only once it is
// complete, so a failed write leaves the old file (or none) and no half file, whatever ends the
// writing.
void WriteFileAtomically(fs::path target, const Writer& write) {
    std::error_code ec;
    // Through a link, the file it points at is the one to replace; the link stays.
    if (fs::is_symlink(target, ec)) target = fs::weakly_canonical(target, ec);
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) Fault(target.string() + " is a folder");
        WriteIntoSpecial(target, write);
        return;
    }
    const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
    NeedFolder(directory);
    const std::string stem =
        "." + target.filename().string() + ".vedo-" + std::to_string(::getpid());
    fs::path temp;
    FileDescriptor fd;
    for (int attempt = 0; attempt < 100 && fd.get() < 0; ++attempt) {
        temp = directory / (stem + "-" + std::to_string(attempt) + ".tmp");
        // 0666 so that the finished file gets the user's usual permissions through the umask.
        fd.Reset(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd.get() < 0 && errno != EEXIST) Fail(errno, target.string());
    }
    if (fd.get() < 0) Fail(EEXIST, target.string());
    UnfinishedFile unfinished(temp.string());
    try {
        write(fd.get());
        if (::fsync(fd.get()) != 0 && errno != EINVAL) Fail(errno, target.string());
        if (fd.Close() != 0) Fail(errno, target.string());
        if (::rename(temp.c_str(), target.c_str()) != 0) Fail(errno, target.string());
        unfinished.Done();
    } catch (...) {
        fd.Close();
        ::unlink(temp.c_str());
        throw;
    }
    // The new name on the disk too, as a save of a report makes sure of it.
    FileDescriptor folder(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0) ::fsync(folder.get());
}

PdfInfo InfoFor(const DocumentInfo& info) {
    return PdfInfo{Cp437ToUtf8(info.title), info.created};
}

// Collects a print run into pages and hands the finished document on at the end of the run.
class PageSink : public PrinterSink {
  public:
    PageSink(fs::path workingDirectory, bool formsOutsideSides)
        : directory_(std::move(workingDirectory)), formsOutsideSides_(formsOutsideSides) {}

    // The settings file is read at every run, so an offset changed between two test prints is
    // in force at the next one without restarting the program.
    void BeginRun() override {
        run_.emplace(ReadPrintSetup(directory_));
        run_->PutFormsUnder(formsOutsideSides_);
        for (int side : {1, 2})
            if (leaveOut_[side - 1]) run_->LeaveOutForm(side);
        leaveOut_ = {};
    }
    std::string FormProblem(int side) override {
        if (side == 0 && !formsOutsideSides_) return {};
        return vedo::FormProblem(ReadPrintSetup(directory_).FormFor(side),
                                 [&](std::chrono::milliseconds w) { Waiting(w); });
    }
    void LeaveOutFormOnce(int side) override { leaveOut_[side == 2 ? 1 : 0] = true; }
    void SetDocumentInfo(const DocumentInfo& info) override { info_ = info; }
    std::vector<std::string> NewSetupNotes() override {
        std::vector<std::string> notes, fresh;
        ReadPrintSetup(directory_, &notes);
        for (std::string& note : notes)
            if (named_.insert(note).second) fresh.push_back(std::move(note));
        return fresh;
    }
    std::uint8_t PrintedAs(std::uint8_t cp437) const override { return Cp437ForPage(cp437); }
    void BeginSide(int side) override { Run().BeginSide(side); }
    void Write(std::string_view bytes) override { Run().Write(bytes); }
    void EndRun() override {
        if (!run_) return;
        const PageRenderer pages = std::move(*run_);
        run_.reset();
        Deliver(pages);
    }

  protected:
    virtual void Deliver(const PageRenderer& pages) = 0;
    const fs::path& Directory() const { return directory_; }
    PdfInfo Info() const { return InfoFor(info_); }
    void WriteDocument(const PageRenderer& pages, int fd) {
        pages.WritePdf(fd, Info(), [&](std::chrono::milliseconds w) { Waiting(w); });
    }
    void WriteDocument(const PageRenderer& pages,
                       const std::function<void(std::string_view)>& out) {
        pages.WritePdf(out, Info(), [&](std::chrono::milliseconds w) { Waiting(w); });
    }

  private:
    // Bytes that come without BeginRun still belong to a run, never to nothing.
    PageRenderer& Run() {
        if (!run_) BeginRun();
        return *run_;
    }

    fs::path directory_;
    bool formsOutsideSides_;
    std::array<bool, 2> leaveOut_{};
    std::optional<PageRenderer> run_;
    DocumentInfo info_;
    std::set<std::string> named_;
};

class PdfSink : public PageSink {
  public:
    PdfSink(fs::path target, fs::path workingDirectory)
        : PageSink(std::move(workingDirectory), /*formsOutsideSides=*/true),
          target_(std::move(target)) {}

  protected:
    void Deliver(const PageRenderer& pages) override {
        fs::path target = target_;
        if (target.empty()) Fault("no PDF file named");
        if (target == "-") {
            // Standard output, for a pipe or a file the shell opened.
            if (::isatty(STDOUT_FILENO) == 1)
                Fault("standard output is a terminal, not a place for a PDF");
            WriteDocument(pages, STDOUT_FILENO);
            return;
        }
        if (target.is_relative() && !Directory().empty()) target = Directory() / target;
        WriteFileAtomically(target, [&](int fd) { WriteDocument(pages, fd); });
    }

  private:
    fs::path target_;
};

// "pdf:-" on the command line: the document handed on in pieces as the helper makes it.
class PdfStreamSink : public PageSink {
  public:
    PdfStreamSink(std::function<void(std::string_view)> deliver, fs::path workingDirectory)
        : PageSink(std::move(workingDirectory), /*formsOutsideSides=*/true),
          deliver_(std::move(deliver)) {}

  protected:
    void Deliver(const PageRenderer& pages) override { WriteDocument(pages, deliver_); }

  private:
    std::function<void(std::string_view)> deliver_;
};

// A queue name goes into lp's arguments as it stands; one that lp could take for an option, or
// that holds blanks or control characters, is refused before anything runs.
bool AcceptableQueue(const std::string& queue) {
    if (queue.empty()) return true;
    if (queue[0] == '-') return false;
    for (const char ch : queue) {
        const auto b = static_cast<unsigned char>(ch);
        if (b <= ' ' || b == 127) return false;
    }
    return true;
}

// How long lp may take to hand the job to the spooler once it has the whole document.
constexpr std::chrono::seconds kLpLimit{120};

// The job lp names on its output: "request id is Office-42 (0 file(s))".
std::string JobNamed(const std::string& said) {
    const std::string lead = "request id is ";
    const std::size_t at = said.find(lead);
    if (at == std::string::npos) return {};
    const std::size_t start = at + lead.size();
    std::size_t end = start;
    while (end < said.size() && said[end] != ' ' && said[end] != '\n') ++end;
    return said.substr(start, end - start);
}

std::string FirstLine(std::string text) {
    const std::size_t nl = text.find('\n');
    if (nl != std::string::npos) text.resize(nl);
    return text;
}

class LpSink : public PageSink {
  public:
    LpSink(std::string queue, fs::path workingDirectory)
        : PageSink(std::move(workingDirectory), /*formsOutsideSides=*/false),
          queue_(std::move(queue)) {}

    std::string LastJob() const override { return job_; }

  protected:
    // lp reads the document from a pipe as the helper makes it. It sees the end of its input
    // only once the helper has finished whole: a helper that fails leaves lp ended before it
    // could hand a cut document to the queue.
    void Deliver(const PageRenderer& pages) override {
        job_.clear();
        if (!pages.HasInk()) return;
        if (!AcceptableQueue(queue_)) Fault("the queue name " + queue_ + " cannot be given to lp");
        const std::string lp = FindOnPath("lp");
        if (lp.empty()) Fault("lp is missing (looked in the folders of PATH)");
        int toLp[2] = {-1, -1}, said[2] = {-1, -1};
        if (::pipe2(toLp, O_CLOEXEC) != 0) Fail(errno, "no pipe for lp");
        FileDescriptor input(toLp[0]), document(toLp[1]);
        if (::pipe2(said, O_CLOEXEC) != 0) Fail(errno, "no pipe for lp");
        FileDescriptor answer(said[0]), answerEnd(said[1]);
        const std::string title =
            Info().title.empty() ? std::string("VEDO appraisal form") : Info().title;
        std::vector<std::string> args = LpArguments(queue_, pages.Setup().paper, title);
        const pid_t pid = StartChild({lp, args, input.get(), answerEnd.get(), answerEnd.get()});
        input.Close();
        answerEnd.Close();
        ::fcntl(answer.get(), F_SETFL, ::fcntl(answer.get(), F_GETFL) | O_NONBLOCK);
        std::string chatter;
        auto listen = [&] {
            char buffer[4096];
            ssize_t n;
            while ((n = ::read(answer.get(), buffer, sizeof buffer)) > 0)
                if (chatter.size() < 4096) chatter.append(buffer, static_cast<std::size_t>(n));
        };
        std::optional<int> status;
        try {
            try {
                WriteDocument(pages, document.get());
            } catch (const PlatformError&) {
                // lp that ended first (it refused the queue) is the reason the helper could not
                // write, not the other way round.
                status = ChildEnded(pid);
                if (status && !(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)) {
                    listen();
                    Refused(*status, chatter);
                }
                throw;
            }
            document.Close();
            const Clock::time_point start = Clock::now();
            while (!(status = ChildEnded(pid))) {
                listen();
                const auto waited =
                    std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
                if (waited > kLpLimit)
                    Fault("lp did not finish within " + std::to_string(kLpLimit.count()) + " s");
                pollfd p{answer.get(), POLLIN, 0};
                ::poll(&p, 1, 50);
                Waiting(waited);
            }
        } catch (...) {
            if (!status) EndChild(pid);
            throw;
        }
        listen();
        if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) Refused(*status, chatter);
        job_ = JobNamed(chatter);
    }

  private:
    [[noreturn]] static void Refused(int status, const std::string& chatter) {
        std::string why = FirstLine(chatter);
        if (why.rfind("lp: ", 0) == 0) why.erase(0, 4);
        Fault("lp refused the job (" + DescribeWaitStatus(status) + ")" +
              (why.empty() ? "" : ": " + why));
    }

    std::string queue_;
    std::string job_;
};

}  // namespace

std::vector<std::string> LpArguments(const std::string& queue, Paper paper,
                                     const std::string& title) {
    std::vector<std::string> args{"lp"};
    if (!queue.empty()) {
        args.push_back("-d");
        args.push_back(queue);
    }
    // The form's boxes are at fixed places on the sheet: the page must come out at its own size,
    // neither fitted to the printable area nor scaled.
    for (const char* option : {paper == Paper::Letter ? "media=Letter" : "media=Legal",
                               "fit-to-page=false", "print-scaling=none"}) {
        args.push_back("-o");
        args.push_back(option);
    }
    args.push_back("-t");
    args.push_back(title);
    return args;
}

std::unique_ptr<PrinterSink> MakePdfSink(const std::string& path, fs::path workingDirectory) {
    return std::make_unique<PdfSink>(path, std::move(workingDirectory));
}

std::unique_ptr<PrinterSink> MakePdfSink(std::function<void(std::string_view)> deliver,
                                         fs::path workingDirectory) {
    return std::make_unique<PdfStreamSink>(std::move(deliver), std::move(workingDirectory));
}

std::unique_ptr<PrinterSink> MakeLpSink(const std::string& queue, fs::path workingDirectory) {
    return std::make_unique<LpSink>(queue, std::move(workingDirectory));
}

}  // namespace vedo
