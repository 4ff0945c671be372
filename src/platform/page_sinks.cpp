#include "platform/page_sinks.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <system_error>

#include "platform/failure.h"
#include "platform/pdf_document.h"
#include "platform/pdf_page.h"

namespace vedo {

namespace fs = std::filesystem;

namespace {

// A full disk is the page printer's "out of paper"; everything else means the destination
// cannot take the pages.
[[noreturn]] void Fail(int hostErrno, const std::string& what) {
    const bool full = hostErrno == ENOSPC
#ifdef EDQUOT
                      || hostErrno == EDQUOT
#endif
        ;
    throw PlatformError(full ? failure::OutOfPaper : failure::PrinterFault, what, hostErrno);
}

void WriteAll(int fd, std::string_view bytes, const std::string& what) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(errno, what);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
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

// Writes into something that is not a plain file (a device, a pipe): there is nothing to replace
// atomically, so the pages go straight in. A pipe without a reader is refused rather than waited
// for.
void WriteIntoSpecial(const fs::path& target, std::string_view bytes) {
    FileDescriptor fd(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) Fail(errno, target.string());
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    WriteAll(fd.get(), bytes, target.string());
    if (fd.Close() != 0) Fail(errno, target.string());
}

// Writes the file through a new one in the same directory that takes its name only once it is
// complete, so a failed write leaves the old file (or none) and no half file.
void WriteFileAtomically(fs::path target, std::string_view bytes) {
    std::error_code ec;
    // Through a link, the file it points at is the one to replace; the link stays.
    if (fs::is_symlink(target, ec)) target = fs::weakly_canonical(target, ec);
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) throw PlatformError(failure::PrinterFault, target.string());
        WriteIntoSpecial(target, bytes);
        return;
    }
    const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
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
    try {
        WriteAll(fd.get(), bytes, target.string());
        if (::fsync(fd.get()) != 0 && errno != EINVAL) Fail(errno, target.string());
        if (fd.Close() != 0) Fail(errno, target.string());
        if (::rename(temp.c_str(), target.c_str()) != 0) Fail(errno, target.string());
    } catch (...) {
        fd.Close();
        ::unlink(temp.c_str());
        throw;
    }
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
        return vedo::FormProblem(ReadPrintSetup(directory_).FormFor(side));
    }
    void LeaveOutFormOnce(int side) override { leaveOut_[side == 2 ? 1 : 0] = true; }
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
        if (target.empty()) throw PlatformError(failure::PrinterFault, "no PDF file named");
        if (target.is_relative() && !Directory().empty()) target = Directory() / target;
        WriteFileAtomically(target, pages.Pdf([&](std::chrono::milliseconds w) { Waiting(w); }));
    }

  private:
    fs::path target_;
};

// "pdf:-" on the command line: the document handed on whole at the end of each run.
class PdfStreamSink : public PageSink {
  public:
    PdfStreamSink(std::function<void(std::string_view)> deliver, fs::path workingDirectory)
        : PageSink(std::move(workingDirectory), /*formsOutsideSides=*/true),
          deliver_(std::move(deliver)) {}

  protected:
    void Deliver(const PageRenderer& pages) override {
        deliver_(pages.Pdf([&](std::chrono::milliseconds w) { Waiting(w); }));
    }

  private:
    std::function<void(std::string_view)> deliver_;
};

// The temporary copy of the pages that lp reads; gone again whatever happens.
class TemporaryPdf {
  public:
    explicit TemporaryPdf(std::string_view bytes) {
        const char* tmp = std::getenv("TMPDIR");
        std::string dir = tmp && tmp[0] == '/' ? tmp : "/tmp";
        std::string name = dir + "/vedo-print-XXXXXX.pdf";
        FileDescriptor fd(::mkstemps(name.data(), 4));
        if (fd.get() < 0) Fail(errno, name);
        path_ = name;
        try {
            WriteAll(fd.get(), bytes, name);
            if (fd.Close() != 0) Fail(errno, name);
        } catch (...) {
            ::unlink(path_.c_str());
            throw;
        }
    }
    ~TemporaryPdf() { ::unlink(path_.c_str()); }
    TemporaryPdf(const TemporaryPdf&) = delete;
    TemporaryPdf& operator=(const TemporaryPdf&) = delete;
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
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

// Runs lp with the argument vector (no shell, so nothing in the names is interpreted), its
// input and output on /dev/null so that it cannot write over the screen. Returns normally only
// when lp accepted the job.
void RunLp(const std::vector<std::string>& args,
           const std::function<void(std::chrono::milliseconds)>& wait) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // The child reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) Fail(errno, "lp");
    const pid_t pid = ::fork();
    if (pid < 0) {
        const int e = errno;
        ::close(report[0]);
        ::close(report[1]);
        Fail(e, "lp");
    }
    if (pid == 0) {
        ::close(report[0]);
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
            if (null > 2) ::close(null);
        }
        // lp starts with the signals as any command expects them, whatever the terminal
        // backend has set for itself (an ignored signal would stay ignored across exec).
        for (const int s :
             {SIGPIPE, SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGCHLD, SIGTSTP, SIGTTIN, SIGTTOU})
            ::signal(s, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execvp(argv[0], argv.data());
        const int e = errno;
        [[maybe_unused]] const ssize_t n = ::write(report[1], &e, sizeof e);
        ::_exit(127);
    }
    ::close(report[1]);
    int execErrno = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &execErrno, sizeof execErrno);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);

    // lp hands the file to the spooler and ends; one that hangs (a spooler that does not answer)
    // must not hang the program with it.
    constexpr int kWaitMilliseconds = 120 * 1000;
    int status = 0;
    bool ended = false;
    for (int waited = 0; waited <= kWaitMilliseconds; waited += 20) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            ended = true;
            break;
        }
        if (r < 0 && errno != EINTR) break;
        const timespec step{0, 20 * 1000 * 1000};
        ::nanosleep(&step, nullptr);
        // The keys are read meanwhile: F8 there gives up on the job.
        if (waited > 0 && waited % 100 == 0) {
            try {
                wait(std::chrono::milliseconds(waited));
            } catch (...) {
                ::kill(pid, SIGKILL);
                while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
                }
                throw;
            }
        }
    }
    if (!ended) {
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        throw PlatformError(failure::PrinterFault, "lp did not finish");
    }
    if (got == static_cast<ssize_t>(sizeof execErrno))
        throw PlatformError(failure::PrinterFault, "lp could not be started");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw PlatformError(failure::PrinterFault, "lp refused the job");
}

class LpSink : public PageSink {
  public:
    LpSink(std::string queue, fs::path workingDirectory)
        : PageSink(std::move(workingDirectory), /*formsOutsideSides=*/false),
          queue_(std::move(queue)) {}

  protected:
    void Deliver(const PageRenderer& pages) override {
        if (!pages.HasInk()) return;
        if (!AcceptableQueue(queue_)) throw PlatformError(failure::PrinterFault, "bad queue name");
        const TemporaryPdf file(pages.Pdf([&](std::chrono::milliseconds w) { Waiting(w); }));
        RunLp(LpArguments(queue_, pages.Setup().paper, file.Path()),
              [&](std::chrono::milliseconds waited) { Waiting(waited); });
    }

  private:
    std::string queue_;
};

}  // namespace

std::vector<std::string> LpArguments(const std::string& queue, Paper paper,
                                     const std::string& file) {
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
    args.push_back("VEDO appraisal form");
    args.push_back(file);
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
