#include "printing/pdf_document.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "console/failure.h"
#include "processes/child_processes.h"
#include "storage/installed_data.h"

namespace vedo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kHelperName = "vedo-pdf";
// What the program keeps of what the helper says: its reasons are one line.
constexpr std::size_t kKeptMessage = 4096;
constexpr int kStepMs = 50;

using Clock = std::chrono::steady_clock;

std::chrono::milliseconds Since(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

[[noreturn]] void Fault(const std::string& why) {
    throw PlatformError(failure::PrinterFault, why);
}

// A descriptor that becomes readable when the process ends (-1 where the system has none).
class ProcessEnd {
  public:
    explicit ProcessEnd(pid_t pid) : fd_(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0))) {}
    ~ProcessEnd() {
        if (fd_ >= 0) ::close(fd_);
    }
    ProcessEnd(const ProcessEnd&) = delete;
    ProcessEnd& operator=(const ProcessEnd&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// The helper did not finish within its limit.
struct HelperTimedOut : PlatformError {
    explicit HelperTimedOut(const std::string& why) : PlatformError(failure::PrinterFault, why) {}
};

std::string Seconds(std::chrono::milliseconds limit) {
    const long long tenths = (limit.count() + 50) / 100;
    return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "") +
           " s";
}

void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

void AppendKept(std::string& kept, const char* bytes, std::size_t n, std::size_t most) {
    if (kept.size() < most) kept.append(bytes, std::min(n, most - kept.size()));
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

struct HelperRun {
    const char* mode;
    const RequestParts& input;
    int out = -1;  // where its standard output goes; -1: kept and returned
    std::chrono::milliseconds limit;
    const HelperWait* wait = nullptr;
    // Where its standard output goes piece by piece when `out` is -1; none: kept and returned.
    const std::function<void(std::string_view)>* forward = nullptr;
};

// The pipes to the helper: its standard input, its standard error and, where its output is
// kept, its standard output ([0] reads, [1] writes). Each end is closed once, all of them at
// the latest when the run is over.
struct HelperPipes {
    int in[2] = {-1, -1}, err[2] = {-1, -1}, kept[2] = {-1, -1};

    explicit HelperPipes(bool keepOutput) {
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0 ||
            (keepOutput && ::pipe2(kept, O_CLOEXEC) != 0)) {
            const int e = errno;
            CloseAll();
            Fault(std::string("no pipe for vedo-pdf: ") + std::strerror(e));
        }
    }
    ~HelperPipes() { CloseAll(); }
    HelperPipes(const HelperPipes&) = delete;
    HelperPipes& operator=(const HelperPipes&) = delete;

    void CloseAll() {
        for (int* fd : {&in[0], &in[1], &err[0], &err[1], &kept[0], &kept[1]}) CloseFd(*fd);
    }
    // The ends the helper has of its own once it runs.
    void CloseHelpersEnds() {
        CloseFd(in[0]);
        CloseFd(err[1]);
        CloseFd(kept[1]);
    }
    void MakeOursNonBlocking() const {
        for (int fd : {in[1], err[0], kept[0]})
            if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
};

// What goes to the helper's standard input: the head, the spooled pages a piece at a time, the
// tail.
class HelperInput {
  public:
    explicit HelperInput(const RequestParts& input) : input_(input) {}

    // Moves on to the next piece once the current one is written; false when all is written.
    bool Next() {
        while (written_ == piece_.size()) {
            written_ = 0;
            piece_.clear();
            if (part_ == 0) {
                piece_ = input_.head;
                part_ = 1;
            } else if (part_ == 1) {
                if (input_.spool < 0 || spoolRead_ >= input_.spooledBytes) {
                    part_ = 2;
                    continue;
                }
                ReadSpool();
            } else if (part_ == 2) {
                piece_ = input_.tail;
                part_ = 3;
            } else {
                return false;
            }
        }
        return true;
    }
    const char* Unwritten() const { return piece_.data() + written_; }
    std::size_t UnwrittenSize() const { return piece_.size() - written_; }
    void Wrote(std::size_t n) { written_ += n; }

  private:
    void ReadSpool() {
        piece_.resize(static_cast<std::size_t>(
            std::min<std::uint64_t>(65536, input_.spooledBytes - spoolRead_)));
        const ssize_t n =
            ::pread(input_.spool, piece_.data(), piece_.size(), static_cast<off_t>(spoolRead_));
        if (n <= 0) Fault("the pages kept for vedo-pdf cannot be read back");
        piece_.resize(static_cast<std::size_t>(n));
        spoolRead_ += static_cast<std::uint64_t>(n);
    }

    const RequestParts& input_;
    int part_ = 0;
    std::string piece_;
    std::size_t written_ = 0;
    std::uint64_t spoolRead_ = 0;
};

// Starts the helper on the far ends of the pipes, which are then its own.
pid_t StartHelper(const fs::path& helper, const HelperRun& run, HelperPipes& pipes) {
    const ChildCommand command{helper.string(),
                               {kHelperName, run.mode},
                               pipes.in[0],
                               run.out < 0 ? pipes.kept[1] : run.out,
                               pipes.err[1]};
    const pid_t pid = StartChild(command);
    pipes.CloseHelpersEnds();
    return pid;
}

// The helper's run from its start to its end: its input written, its output and standard error
// read, its end and its limit watched. Every wait is short and the keys are read between.
class HelperExchange {
  public:
    HelperExchange(const HelperRun& run, HelperPipes& pipes, pid_t pid, const ProcessEnd& ended)
        : run_(run), pipes_(pipes), input_(run.input), pid_(pid), ended_(ended) {}

    // Until the helper has ended and what it said is read; throws past the limit, when the
    // input cannot be read, or what the wait's hook throws.
    void Run() {
        if (!input_.Next()) CloseFd(pipes_.in[1]);
        for (;;) {
            pollfd fds[4];
            nfds_t n = WatchPipes(fds);
            if (status_) {
                if (n == 0 || (pipes_.err[0] < 0 && pipes_.kept[0] < 0)) break;
            }
            const int step = WatchEnd(fds, n);
            const int ready = ::poll(fds, n, step);
            for (nfds_t i = 0; ready > 0 && i < n; ++i) {
                if (fds[i].revents == 0 || fds[i].fd == ended_.get()) continue;
                Serve(fds[i].fd);
            }
            if (status_) {
                // It has ended: what it still said is read to its end, without waiting.
                if (ready <= 0) break;
                continue;
            }
            if (!HasEnded()) BetweenWaits();
        }
    }

    // After a failure: the helper, if it still runs, is ended.
    void EndHelper() {
        if (pid_ > 0) EndChild(pid_);
        pid_ = -1;
    }

    int Status() const { return *status_; }
    const std::string& Output() const { return output_; }
    const std::string& Errors() const { return errors_; }

  private:
    nfds_t WatchPipes(pollfd (&fds)[4]) const {
        nfds_t n = 0;
        if (pipes_.err[0] >= 0) fds[n++] = {pipes_.err[0], POLLIN, 0};
        if (pipes_.kept[0] >= 0) fds[n++] = {pipes_.kept[0], POLLIN, 0};
        if (pipes_.in[1] >= 0) fds[n++] = {pipes_.in[1], POLLOUT, 0};
        return n;
    }

    // How long the next wait may take.
    int WatchEnd(pollfd (&fds)[4], nfds_t& n) const {
        // Its end wakes the wait too (without a descriptor for it, a short step).
        const bool watchEnd = !status_ && ended_.get() >= 0;
        if (watchEnd) fds[n++] = {ended_.get(), POLLIN, 0};
        return status_ ? 0 : (watchEnd || pipes_.err[0] >= 0 || pipes_.kept[0] >= 0) ? kStepMs : 2;
    }

    void Serve(int fd) {
        if (fd == pipes_.in[1]) {
            const ssize_t w = ::write(pipes_.in[1], input_.Unwritten(), input_.UnwrittenSize());
            if (w > 0) input_.Wrote(static_cast<std::size_t>(w));
            if ((w < 0 && errno != EINTR && errno != EAGAIN) || !input_.Next())
                CloseFd(pipes_.in[1]);
            return;
        }
        char buffer[65536];
        const ssize_t r = ::read(fd, buffer, sizeof buffer);
        const bool isErr = fd == pipes_.err[0];
        if (r > 0) {
            if (isErr)
                AppendKept(errors_, buffer, static_cast<std::size_t>(r), kKeptMessage);
            else if (run_.forward)
                (*run_.forward)(std::string_view(buffer, static_cast<std::size_t>(r)));
            else
                AppendKept(output_, buffer, static_cast<std::size_t>(r), 65536);
        } else if (r == 0 || (errno != EINTR && errno != EAGAIN)) {
            CloseFd(isErr ? pipes_.err[0] : pipes_.kept[0]);
        }
    }

    bool HasEnded() {
        status_ = ChildEnded(pid_);
        if (!status_) return false;
        pid_ = -1;
        CloseFd(pipes_.in[1]);
        return true;
    }

    // Past the limit the helper is ended; the keys are read at most once a step (the hook may
    // throw: the helper is ended then too).
    void BetweenWaits() {
        const std::chrono::milliseconds waited = Since(start_);
        if (waited > run_.limit)
            throw HelperTimedOut(std::string(kHelperName) + " did not finish within " +
                                 Seconds(run_.limit));
        if (run_.wait && *run_.wait &&
            Clock::now() - lastCall_ >= std::chrono::milliseconds(kStepMs)) {
            lastCall_ = Clock::now();
            (*run_.wait)(waited);
        }
    }

    const HelperRun& run_;
    HelperPipes& pipes_;
    HelperInput input_;
    pid_t pid_;
    const ProcessEnd& ended_;
    std::string output_, errors_;
    const Clock::time_point start_ = Clock::now();
    Clock::time_point lastCall_ = start_;
    std::optional<int> status_;
};

// What the helper's end means: its output, or the failure with the reason it gave.
std::string Outcome(int st, const std::string& output, const std::string& errors) {
    if (WIFEXITED(st) && WEXITSTATUS(st) == 0) return output;
    const std::string said = Trimmed(errors);
    if (WIFEXITED(st) && WEXITSTATUS(st) == helper_status::Refused && !said.empty()) Fault(said);
    if (WIFEXITED(st) && WEXITSTATUS(st) == helper_status::OutputFull)
        throw PlatformError(failure::OutOfPaper, said.empty() ? "the disk is full" : said);
    Fault(std::string(kHelperName) + " failed (" + DescribeWaitStatus(st) + ")" +
          (said.empty() ? "" : ": " + said));
}

// Runs the helper with the run's input on its standard input, its output into `out` (or kept),
// its standard error kept for the reason of a failure. Every wait is short and the keys are
// read between (the hook may throw: the helper is ended); past the limit it is ended too.
std::string RunHelper(const HelperRun& run) {
    const fs::path helper = HelperProgram();
    HelperPipes pipes(run.out < 0);
    const pid_t pid = StartHelper(helper, run, pipes);
    const ProcessEnd ended(pid);
    pipes.MakeOursNonBlocking();

    const PipeSignalHeld held;
    HelperExchange exchange(run, pipes, pid, ended);
    try {
        exchange.Run();
    } catch (...) {
        exchange.EndHelper();
        pipes.CloseAll();
        throw;
    }
    pipes.CloseAll();
    return Outcome(exchange.Status(), exchange.Output(), exchange.Errors());
}

}  // namespace

std::chrono::milliseconds HelperWriteLimit(std::size_t pages) {
    return std::chrono::milliseconds(60 * 1000 + 100 * static_cast<long long>(pages));
}

std::optional<std::int64_t> CreationTime(std::optional<std::int64_t> fallback) {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch && *epoch) {
        std::int64_t seconds = 0;
        const char* last = epoch + std::strlen(epoch);
        const auto [end, ec] = std::from_chars(epoch, last, seconds);
        if (ec == std::errc() && end == last && seconds >= 0) return seconds;
    }
    return fallback;
}

fs::path HelperProgram() {
    HelperLookup found = FindHelperProgram(kHelperName, kHelperVariable);
    if (found.path.empty()) Fault(found.problem);
    return found.path;
}

void WritePdfDocument(const RequestParts& request, int fd, const HelperWait& wait) {
    RunHelper({"write", request, fd, HelperWriteLimit(request.pages), &wait});
}

void WritePdfDocument(const RequestParts& request, const std::function<void(std::string_view)>& out,
                      const HelperWait& wait) {
    RunHelper({"write", request, -1, HelperWriteLimit(request.pages), &wait, &out});
}

void WritePdfDocument(const PdfRequest& request, int fd, const HelperWait& wait) {
    RequestParts parts;
    parts.head = EncodeRequest(request);
    parts.pages = request.pages.size();
    WritePdfDocument(parts, fd, wait);
}

std::string MakePdfDocument(const RequestParts& request, const HelperWait& wait) {
    const int fd = ::memfd_create("vedo-pdf", MFD_CLOEXEC);
    if (fd < 0) Fault(std::string("no memory file: ") + std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    WritePdfDocument(request, fd, wait);
    std::string bytes;
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
    return bytes;
}

std::string MakePdfDocument(const PdfRequest& request, const HelperWait& wait) {
    RequestParts parts;
    parts.head = EncodeRequest(request);
    parts.pages = request.pages.size();
    return MakePdfDocument(parts, wait);
}

std::string FormProblem(const SideForm& form, const HelperWait& wait) {
    if (form.file.empty()) return {};
    try {
        RequestParts check;
        check.head = EncodeFormCheck(form);
        return Trimmed(RunHelper(
            {"check", check, -1,
             std::chrono::duration_cast<std::chrono::milliseconds>(form_limits::kCheckTime),
             &wait}));
    } catch (const HelperTimedOut&) {
        // A form that takes this long to read is not one; said as a form's reason.
        return form.file.filename().string() + " takes longer than " +
               Seconds(
                   std::chrono::duration_cast<std::chrono::milliseconds>(form_limits::kCheckTime)) +
               " to read";
    } catch (const PlatformError& e) {
        return e.what();
    }
}

}  // namespace vedo
