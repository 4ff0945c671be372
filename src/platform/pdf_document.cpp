/*
 * Turns a print run's pages, or one form to be checked, into a length-counted byte message, hands
 * it to a separate helper process and gives back what that process writes on its standard output.
 * The encoders and decoders are two ends of one format, so a field added or moved in one must
 * change in the other too. MakePdfDocument and FormProblem both go through RunHelper, which spawns
 * the helper, serves its three pipes from one poll loop and then judges its exit status.
 * MakePdfDocument lets a PlatformError from there through, while FormProblem turns it into text.
 */
#include "platform/pdf_document.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <filesystem>

#include "platform/failure.h"

extern char** environ;

namespace vedo {

namespace fs = std::filesystem;

namespace {

// The closing newline is part of each header, so a version "10" does not pass for "1", and a check
// message cannot be decoded as a write request.
constexpr std::string_view kRequestHeader = "VEDO-PDF 1\n";
constexpr std::string_view kCheckHeader = "VEDO-PDF-CHECK 1\n";

// The path's length comes first and the path follows the newline, so a path with blanks needs no
// quoting: a.pdf, page 2, shifted 10 right and 5 up gives "5 2 10 -5\na.pdf". No form gives "0 0 0
// 0\n", which ReadForm tells by the zero length.
void AppendForm(std::string& out, const std::optional<SideForm>& form) {
    const std::string file = form ? form->file.string() : std::string();
    out += std::to_string(file.size()) + " " + std::to_string(form ? form->page : 0) + " " +
           std::to_string(form ? form->shift.right : 0) + " " +
           std::to_string(form ? form->shift.down : 0) + "\n" + file;
}

// Reads "N N N ...\n" whole numbers off the front of `in`.
bool Numbers(std::string_view& in, std::initializer_list<long*> out) {
    // A failure part way leaves `in` partly consumed and some numbers already set, so callers must
    // give up the whole message. A number too big for a long fails too.
    for (long* n : out) {
        while (!in.empty() && in.front() == ' ') in.remove_prefix(1);
        const auto [end, ec] = std::from_chars(in.data(), in.data() + in.size(), *n);
        if (ec != std::errc()) return false;
        in.remove_prefix(static_cast<std::size_t>(end - in.data()));
    }
    if (in.empty() || in.front() != '\n') return false;
    in.remove_prefix(1);
    return true;
}

bool Take(std::string_view& in, long size, std::string& out) {
    // The sign is tested first, because a negative size cast to size_t would turn into a huge one.
    if (size < 0 || static_cast<std::size_t>(size) > in.size()) return false;
    out.assign(in.substr(0, static_cast<std::size_t>(size)));
    in.remove_prefix(static_cast<std::size_t>(size));
    return true;
}

bool ReadForm(std::string_view& in, std::optional<SideForm>& form) {
    long size = 0, page = 0, right = 0, down = 0;
    std::string file;
    if (!Numbers(in, {&size, &page, &right, &down}) || !Take(in, size, file)) return false;
    if (file.empty()) {
        form.reset();
        return true;
    }
    form = SideForm{file, static_cast<int>(page),
                    SideOffset{static_cast<int>(right), static_cast<int>(down)}};
    return true;
}

// Yields a path with a slash when a helper is found near the running program, otherwise the bare
// name; RunHelper uses the slash to choose between a direct spawn and a PATH search.
fs::path HelperPath() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (const fs::path& candidate :
             {self.parent_path() / "vedo-pdf",
              self.parent_path() / ".." / "libexec" / "vedo" / "vedo-pdf"}) {
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
    }
    return "vedo-pdf";
}

// Runs the helper with `input` on its standard input; its standard output comes back. A helper
// that fails gives its standard error as the reason.
std::string RunHelper(const std::string& mode, const std::string& input, const HelperWait& wait,
                      std::chrono::milliseconds limit) {
    int in[2], out[2], err[2];
    if (::pipe2(in, O_CLOEXEC) != 0) throw PlatformError(failure::PrinterFault, "no pipe");
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]), ::close(in[1]);
        throw PlatformError(failure::PrinterFault, "no pipe");
    }
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(in[0]), ::close(in[1]), ::close(out[0]), ::close(out[1]);
        throw PlatformError(failure::PrinterFault, "no pipe");
    }
    // The dup2 copies lose the close-on-exec flag, so the helper keeps its three standard streams
    // while the pipe ends themselves vanish at exec.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Ignored signals and the blocked mask are inherited through exec; resetting both keeps the
    // program's own signal setup from reaching the helper.
    sigset_t defaults, none;
    sigemptyset(&defaults);
    for (int s : {SIGPIPE, SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGCHLD}) sigaddset(&defaults, s);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    const std::string helper = HelperPath().string();
    std::string arg0 = "vedo-pdf", arg1 = mode;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = -1;
    const int rc = helper.find('/') == std::string::npos
                       ? posix_spawnp(&pid, helper.c_str(), &actions, &attributes, argv, environ)
                       : posix_spawn(&pid, helper.c_str(), &actions, &attributes, argv, environ);
    // The parent must also give up its copies of the helper's ends: while it held out[1] or
    // err[1], the reads below would never see end of file.
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(in[0]), ::close(out[1]), ::close(err[1]);
    if (rc != 0) {
        ::close(in[1]), ::close(out[0]), ::close(err[0]);
        throw PlatformError(failure::PrinterFault, "the PDF writer vedo-pdf cannot be started");
    }

    // SIGPIPE held back: a helper that ends early shows as EPIPE, not as the end of the program.
    sigset_t pipeOnly, old;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeOnly, &old);
    std::string output, errors;
    std::size_t written = 0;
    int inFd = in[1];
    if (input.empty()) ::close(inFd), inFd = -1;
    // Counts standard output and standard error; the loop runs until both have ended and the input
    // is written or given up.
    int openReads = 2;
    const auto start = std::chrono::steady_clock::now();
    // The pipes closed and a SIGPIPE that the exchange raised taken back before the signal
    // comes through again.
    auto closeAll = [&] {
        for (int* fd : {&inFd, &out[0], &err[0]})
            if (*fd >= 0) ::close(*fd), *fd = -1;
        const timespec zero{0, 0};
        while (sigtimedwait(&pipeOnly, nullptr, &zero) > 0) {
        }
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
    };
    // Kills and then reaps, so that no zombie stays behind; waitpid is tried again when a signal
    // interrupts it.
    auto endHelper = [&] {
        closeAll();
        ::kill(pid, SIGKILL);
        int ignored = 0;
        while (::waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
        }
    };
    while (openReads > 0 || inFd >= 0) {
        // Rebuilt each round from the descriptors still open, since a closed one is set to -1. The
        // loop condition means at least one is present.
        pollfd fds[3];
        nfds_t n = 0;
        if (out[0] >= 0) fds[n++] = {out[0], POLLIN, 0};
        if (err[0] >= 0) fds[n++] = {err[0], POLLIN, 0};
        if (inFd >= 0) fds[n++] = {inFd, POLLOUT, 0};
        // The 50 ms timeout gives the wait callback and the time limit their turn while the pipes
        // are quiet.
        const int ready = ::poll(fds, n, 50);
        if (ready <= 0) {
            if (ready < 0 && errno != EINTR) break;
            const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
            if (waited > limit) {
                endHelper();
                throw PlatformError(failure::PrinterFault, "the PDF writer took too long");
            }
            // The callback's exception goes on to the caller unchanged, but only after the helper
            // is gone and the signal mask restored.
            try {
                if (wait) wait(waited);
            } catch (...) {
                endHelper();
                throw;
            }
            continue;
        }
        for (nfds_t i = 0; i < n; ++i) {
            // Hang-up and error flags count as ready as well, so the read or write below gets to
            // find the end of the pipe.
            if (fds[i].revents == 0) continue;
            if (fds[i].fd == inFd) {
                const ssize_t w = ::write(inFd, input.data() + written, input.size() - written);
                if (w > 0) written += static_cast<std::size_t>(w);
                // A helper that stops reading gives EPIPE. Only the input is closed then; its
                // output and error text are still collected, and the exit status decides.
                if ((w < 0 && errno != EINTR && errno != EAGAIN) || written == input.size()) {
                    ::close(inFd);
                    inFd = -1;
                }
                continue;
            }
            char buffer[65536];
            const ssize_t r = ::read(fds[i].fd, buffer, sizeof buffer);
            if (r > 0) {
                (fds[i].fd == out[0] ? output : errors).append(buffer, static_cast<std::size_t>(r));
            } else if (r == 0 || errno != EINTR) {
                // A reference to the array slot, so that the -1 is seen by the next round and by
                // closeAll, which would otherwise close the descriptor twice.
                int& fd = fds[i].fd == out[0] ? out[0] : err[0];
                ::close(fd);
                fd = -1;
                --openReads;
            }
        }
    }
    closeAll();
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // 127 is the status a spawned child ends with when its exec fails. A helper ended by a signal
    // has no exit status and is reported here too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 127)
        throw PlatformError(failure::PrinterFault, "the PDF writer vedo-pdf cannot be started");
    // The error text becomes the exception's message, so its trailing newlines are dropped.
    if (WEXITSTATUS(status) != 0) {
        while (!errors.empty() && errors.back() == '\n') errors.pop_back();
        throw PlatformError(failure::PrinterFault,
                            errors.empty() ? "the PDF writer vedo-pdf failed" : errors);
    }
    return output;
}

}  // namespace

// One legal page without a form and with the content "BT ET" becomes, after the header, "612 1008
// 1\n0 0 0 0\n5\nBT ET". Contents are counted, not delimited, so they may hold newlines.
std::string EncodeRequest(const PdfRequest& request) {
    std::string out(kRequestHeader);
    out += std::to_string(request.width) + " " + std::to_string(request.height) + " " +
           std::to_string(request.pages.size()) + "\n";
    for (const PdfPageRequest& page : request.pages) {
        AppendForm(out, page.form);
        out += std::to_string(page.content.size()) + "\n" + page.content;
    }
    return out;
}

std::optional<PdfRequest> DecodeRequest(std::string_view in) {
    if (in.substr(0, kRequestHeader.size()) != kRequestHeader) return std::nullopt;
    in.remove_prefix(kRequestHeader.size());
    long width = 0, height = 0, count = 0;
    // The page count is bounded before the loop; a count larger than the pages really present
    // fails at the first missing one.
    if (!Numbers(in, {&width, &height, &count}) || count < 0 || count > 100000) return std::nullopt;
    PdfRequest request;
    request.width = static_cast<int>(width), request.height = static_cast<int>(height);
    for (long i = 0; i < count; ++i) {
        PdfPageRequest page;
        long size = 0;
        if (!ReadForm(in, page.form) || !Numbers(in, {&size}) || !Take(in, size, page.content))
            return std::nullopt;
        request.pages.push_back(std::move(page));
    }
    // Bytes left over mean the counts and the data disagree, so the whole request is refused.
    if (!in.empty()) return std::nullopt;
    return request;
}

std::string EncodeFormCheck(const SideForm& form) {
    std::string out(kCheckHeader);
    AppendForm(out, form);
    return out;
}

std::optional<SideForm> DecodeFormCheck(std::string_view in) {
    if (in.substr(0, kCheckHeader.size()) != kCheckHeader) return std::nullopt;
    in.remove_prefix(kCheckHeader.size());
    std::optional<SideForm> form;
    // A check without a file decodes to no form, which is no valid check.
    if (!ReadForm(in, form) || !in.empty() || !form) return std::nullopt;
    return form;
}

std::string MakePdfDocument(const PdfRequest& request, const HelperWait& wait) {
    // The user can stop it with F8 while it works: no limit of its own.
    return RunHelper("write", EncodeRequest(request), wait, std::chrono::hours(24));
}

// An empty file returns before any process is started. RunHelper's failures, a helper that cannot
// start included, come back as the problem text.
std::string FormProblem(const SideForm& form) {
    if (form.file.empty()) return {};
    try {
        return RunHelper("check", EncodeFormCheck(form), {}, std::chrono::seconds(30));
    } catch (const PlatformError& e) {
        return e.what();
    }
}

}  // namespace vedo
