#include "terminal/terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <tuple>

#include "console/cp437.h"
#include "processes/child_processes.h"
#include "processes/child_signals.h"
#include "terminal/terminal_backend.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_signals.h"

namespace vedo {

namespace {

// Long enough for the rest of a function key's sequence to arrive, short enough that Esc acts
// at once.
constexpr int kEscapeDelayMs = 25;
// Held keys that each sound the bell would otherwise make a bell storm.
constexpr auto kBellInterval = std::chrono::milliseconds(100);
// Without a key the wait for input wakes this often to look at signals.
constexpr int kWakeMs = 100;
// Ctrl+Z.
constexpr int kSuspendKey = 26;

bool CodesetIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Sets the character type from the environment (and only that: numbers must keep their point).
// An environment that names no locale at all gets UTF-8, which every current terminal speaks;
// one that names another character set gets plain ASCII stand-ins for the PC's glyphs.
bool ChooseUtf8() {
    const char* chosen = std::setlocale(LC_CTYPE, "");
    if (CodesetIsUtf8()) return true;
    const bool unconfigured =
        !chosen || std::strcmp(chosen, "C") == 0 || std::strcmp(chosen, "POSIX") == 0;
    if (unconfigured)
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
            if (std::setlocale(LC_CTYPE, name) && CodesetIsUtf8()) return true;
    return false;
}

// A resize only has to wake the wait for input (poll is never restarted); the size is read
// there. With SA_RESTART no other call of the program sees it.
void OnWindowChange(int) {}

}  // namespace

TerminalBackend::TerminalBackend(const TerminalOptions& options)
    : options_(options), caps_(TerminalCaps::Load(options.terminalType, fileno(options.out))) {
    const bool utf8 = ChooseUtf8();
    writer_ = std::make_unique<ScreenWriter>(caps_, options.utf8 >= 0 ? options.utf8 != 0 : utf8);
    decoder_ = std::make_unique<KeyDecoder>(caps_.keys, utf8);
    inputFd_ = fileno(options.in);
    outputFd_ = fileno(options.out);
    ttyFd_ = isatty(outputFd_) ? outputFd_ : inputFd_;
    sizeFromTerminal_ = isatty(ttyFd_);
    if (!sizeFromTerminal_) {
        // A file or a pipe has no size: what the environment says, else the description.
        const char* lines = std::getenv("LINES");
        const char* columns = std::getenv("COLUMNS");
        rows_ = lines && std::atoi(lines) > 0 ? std::atoi(lines)
                : caps_.lines > 0             ? caps_.lines
                                              : Console::kRows;
        columns_ = columns && std::atoi(columns) > 0 ? std::atoi(columns)
                   : caps_.columns > 0               ? caps_.columns
                                                     : Console::kColumns;
    }
    CheckSize();
    // The handlers must be in place (and the settings kept) before the terminal is changed.
    if (options_.ownsProcess) {
        terminal_signals::Install(ttyFd_);
        terminal_signals::SetLeaveSequence(caps_.LeaveSequence());
        struct sigaction action {};
        action.sa_handler = OnWindowChange;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        winchInstalled_ = sigaction(SIGWINCH, &action, &previousWinch_) == 0;
    }
    haveSaved_ = isatty(ttyFd_) && tcgetattr(ttyFd_, &saved_) == 0;
    EnterRawMode();
}

TerminalBackend::~TerminalBackend() {
    try {
        Flush();
    } catch (...) {
        // The terminal has gone; there is nothing left to show.
    }
    Leave();
    if (winchInstalled_) sigaction(SIGWINCH, &previousWinch_, nullptr);
    if (options_.ownsProcess) terminal_signals::Uninstall();
}

void TerminalBackend::EnterRawMode() {
    if (!haveSaved_) return;
    termios raw = saved_;
    // Ctrl-C, Ctrl-Z, Ctrl-S and Ctrl-Q arrive as keys instead of acting on the program, and
    // a line feed sent to move down is not turned into a carriage return as well.
    raw.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(ONLCR | OCRNL | ONLRET);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(ttyFd_, TCSADRAIN, &raw);
}

void TerminalBackend::Leave() {
    if (options_.ownsProcess && !terminal_signals::HasTerminal(ttyFd_)) {
        // In the background (ended from outside while suspended): the terminal is another job's,
        // and touching it would only stop the program on its way out.
        SetEntered(false);
        enterNext_ = true;
        return;
    }
    if (entered_) {
        const std::string leave = caps_.LeaveSequence();
        for (std::size_t done = 0; done < leave.size();) {
            const ssize_t n = write(outputFd_, leave.data() + done, leave.size() - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                pollfd p{outputFd_, POLLOUT, 0};
                poll(&p, 1, kWakeMs);
            } else {
                break;
            }
        }
        SetEntered(false);
    }
    enterNext_ = true;
    if (haveSaved_) tcsetattr(ttyFd_, TCSADRAIN, &saved_);
}

bool TerminalBackend::CheckSize() {
    int rows = 0, columns = 0;
    if (sizeFromTerminal_) {
        winsize size{};
        if (ioctl(ttyFd_, TIOCGWINSZ, &size) != 0) return false;
        rows = size.ws_row;
        columns = size.ws_col;
    } else if (options_.size) {
        std::tie(rows, columns) = options_.size();
    }
    if (rows <= 0 || columns <= 0 || (rows == rows_ && columns == columns_)) return false;
    rows_ = rows;
    columns_ = columns;
    // What the terminal holds after a resize is its own business: paint it all again.
    redrawAll_ = true;
    return true;
}

void TerminalBackend::SetEntered(bool on) {
    entered_ = on;
    if (options_.ownsProcess) terminal_signals::SetFullScreen(on);
}

void TerminalBackend::ActOnSuspend() {
    if (!suspendWanted_) return;
    suspendWanted_ = false;
    // The handler of the stop puts the terminal back; this returns after `fg`.
    terminal_signals::Suspend();
}

bool TerminalBackend::ActOnContinue() {
    if (!options_.ownsProcess || !terminal_signals::TakeContinued()) return false;
    // Continued to be ended (a shell's kill of a stopped job): that comes first, and in the
    // background, where taking the terminal again would only stop the program once more.
    ActOnExitSignal();
    if (terminal_signals::TakeLeftFullScreen()) {
        entered_ = false;
        enterNext_ = true;
    }
    // The shell has had the terminal meanwhile: its settings, its size and all of its screen
    // are taken again. What was left of a frame is not sent; the whole screen is.
    pending_.clear();
    EnterRawMode();
    CheckSize();
    redrawAll_ = true;
    presentedConsole_ = nullptr;
    return true;
}

void TerminalBackend::Present(const Console& console) {
    ActOnExitSignal();
    ActOnSuspend();
    ActOnContinue();
    CheckSize();
    if (TooSmall()) WaitUntilLargeEnough();
    const bool all = redrawAll_ || options_.redrawEverything;
    const CursorWanted cursor{console.CursorVisible(), console.CursorRow() - 1,
                              console.CursorColumn() - 1};
    if (!all && &console == presentedConsole_ && console.Generation() == presentedGeneration_ &&
        cursor.visible == presentedCursor_.visible && cursor.row == presentedCursor_.row &&
        cursor.column == presentedCursor_.column)
        return;

    std::string bytes;
    if (enterNext_) {
        bytes = caps_.EnterSequence();
        enterNext_ = false;
        SetEntered(true);
    }
    writer_->SetSize(rows_, columns_);
    if (all) writer_->Invalidate();
    writer_->Frame(ComposeScreen(console), cursor, bytes);
    redrawAll_ = false;
    presentedConsole_ = &console;
    presentedGeneration_ = console.Generation();
    presentedCursor_ = cursor;
    if (bytes.empty()) return;
    ++frames_;
    Send(std::move(bytes));
}

void TerminalBackend::Send(std::string bytes) {
    pending_ += bytes;
    Flush();
}

void TerminalBackend::Flush() {
    while (!pending_.empty()) {
        if (ActOnContinue()) return;
        const ssize_t n = write(outputFd_, pending_.data(), pending_.size());
        ++writes_;
        if (n > 0) {
            pending_.erase(0, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) {
            ActOnExitSignal();
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A slow line: wait until it takes more, reading what is typed meanwhile.
            pollfd p[2] = {{outputFd_, POLLOUT, 0}, {inputFd_, POLLIN, 0}};
            const int ready = poll(p, sizeFromTerminal_ ? 2 : 1, kWakeMs);
            ActOnExitSignal();
            if (ready > 0 && (p[1].revents & POLLIN)) ReadInput();
            continue;
        }
        pending_.clear();
        LostTerminal();
        return;
    }
}

void TerminalBackend::WaitUntilLargeEnough() {
    discardKeys_ = true;  // keys typed at the message are not meant for the program
    while (TooSmall()) {
        ShowSizeMessage();
        while (Poll(-1) != Event::Resize) {
        }
        ActOnExitSignal();
    }
    discardKeys_ = false;
    redrawAll_ = true;
}

void TerminalBackend::ShowSizeMessage() {
    const std::vector<std::string> lines = SizeMessageLines(columns_, rows_);
    std::string bytes;
    if (enterNext_) {
        bytes = caps_.EnterSequence();
        enterNext_ = false;
        SetEntered(true);
    }
    bytes += caps_.hideCursor + caps_.resetAttributes + caps_.clear;
    const int count = static_cast<int>(lines.size());
    const int top = std::clamp((rows_ - count) / 2, 0, std::max(0, Console::kRows - count));
    for (int i = 0; i < count && top + i < std::min(rows_, Console::kRows); ++i) {
        const int length = std::min(static_cast<int>(lines[static_cast<std::size_t>(i)].size()),
                                    std::max(0, columns_ - 1));
        const int left = std::clamp((columns_ - length) / 2, 0, Console::kColumns - 1);
        bytes += caps_.address[static_cast<std::size_t>((top + i) * Console::kColumns + left)];
        bytes += lines[static_cast<std::size_t>(i)].substr(0, static_cast<std::size_t>(length));
    }
    Send(std::move(bytes));
    writer_->Invalidate();
    redrawAll_ = true;
}

TerminalBackend::Event TerminalBackend::Queue(Key key) {
    // Ctrl+Z suspends the program as it would any full-screen program; it is no key of VEDO's.
    if (options_.ownsProcess && !key.IsExtended() && key.ch == kSuspendKey) {
        suspendWanted_ = true;
        return Event::None;
    }
    if (!discardKeys_) queue_.push_back(key);
    return Event::Key;
}

bool TerminalBackend::ReadInput() {
    char buffer[512];
    const ssize_t n = read(inputFd_, buffer, sizeof buffer);
    if (n > 0) {
        decoder_->Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
        while (const std::optional<Key> key = decoder_->Next()) Queue(*key);
        return true;
    }
    if (n == 0) LostTerminal();  // the end of the input: the terminal has hung up
    if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) LostTerminal();
    return false;
}

void TerminalBackend::Drain() {
    for (;;) {
        pollfd p{inputFd_, POLLIN, 0};
        const int n = poll(&p, 1, 0);
        if (n <= 0) return;
        if (p.revents & POLLIN) {
            if (!ReadInput()) return;
            continue;
        }
        if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) LostTerminal();
        return;
    }
}

TerminalBackend::Event TerminalBackend::Poll(int waitMs) {
    const auto start = std::chrono::steady_clock::now();
    auto lastInput = start;
    const std::size_t before = queue_.size();
    for (;;) {
        ActOnExitSignal();
        ActOnSuspend();
        if (ActOnContinue() | CheckSize()) return Event::Resize;
        if (queue_.size() != before) return Event::Key;
        const auto now = std::chrono::steady_clock::now();
        const auto ms = [](auto d) {
            return static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
        };
        int left = kWakeMs;
        if (waitMs >= 0) {
            left = std::min(waitMs - ms(now - start), kWakeMs);
            if (left <= 0 && !decoder_->Waiting()) return Event::None;
        }
        if (decoder_->Waiting()) {
            // The start of a sequence: the rest comes at once or not at all (a lone Esc).
            const int escape = kEscapeDelayMs - ms(now - lastInput);
            if (escape <= 0) {
                while (const std::optional<Key> key = decoder_->Next(true)) Queue(*key);
                if (queue_.size() != before) return Event::Key;
                continue;
            }
            left = std::max(0, std::min(left, escape));
        }
        pollfd p{inputFd_, POLLIN, 0};
        const int n = poll(&p, 1, left);
        if (n > 0) {
            if (p.revents & POLLIN) {
                if (ReadInput()) lastInput = std::chrono::steady_clock::now();
                continue;
            }
            if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) LostTerminal();
        }
    }
}

void TerminalBackend::ActOnExitSignal() {
    if (!options_.ownsProcess) return;
    if (const int sig = terminal_signals::PendingExitSignal()) EmergencyExit(sig);
}

void TerminalBackend::EmergencyExit(int sig) {
    terminal_signals::CancelLastResort();
    try {
        terminal_signals::RunEmergencyHookOnce(sig);
    } catch (...) {
        // The terminal must be put back whatever the hook did.
    }
    // What a stuck line has not taken of the last frame is dropped: the leave sequence goes now.
    pending_.clear();
    Leave();
    std::fflush(nullptr);
    // A print command or the PDF helper still at work goes with the program.
    EndChildrenAndUnfinishedFiles();
    _exit(128 + sig);
}

void TerminalBackend::LostTerminal() {
    if (options_.ownsProcess) EmergencyExit(SIGHUP);
    throw std::runtime_error("the terminal's input has ended");
}

std::optional<Key> TerminalBackend::PeekKey(const Console& console) {
    ActOnExitSignal();
    Drain();
    if (queue_.empty()) {
        Present(console);
        while (queue_.empty()) {
            const Event e = Poll(0);
            if (e == Event::None) break;
            if (e == Event::Resize) Present(console);
        }
    }
    if (queue_.empty()) return std::nullopt;
    return queue_.front();
}

Key TerminalBackend::ReadKey(const Console& console) {
    for (;;) {
        ActOnExitSignal();
        // A key typed ahead replaces the screen before it is seen: that frame is not sent.
        Drain();
        if (!queue_.empty()) {
            const Key key = queue_.front();
            queue_.pop_front();
            return key;
        }
        Present(console);
        Poll(-1);
    }
}

void TerminalBackend::Tone(int, int) {
    Beep();
}

void TerminalBackend::Beep() {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastBell_ < kBellInterval) return;
    lastBell_ = now;
    Send(caps_.bell.empty() ? std::string("\a") : caps_.bell);
}

void TerminalBackend::Idle(const Console& console, int steps) {
    Present(console);
    // An idle step stands for a tenth of a millisecond: the start-up pause is 0.9 s.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(100) * steps;
    while (queue_.empty()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) return;
        if (Poll(static_cast<int>(left)) == Event::Resize) Present(console);
    }
}

void TerminalBackend::RunShell() {
    Flush();
    const bool wasEntered = entered_;
    Leave();
    // The program cleared its screen for the shell; the terminal's own screen is the one the
    // shell shows, so clear that one too.
    if (wasEntered && !caps_.clear.empty()) {
        Send(caps_.resetAttributes + caps_.clear);
    }
    std::fflush(nullptr);

    const char* shell = std::getenv("SHELL");
    if (!shell || !*shell) shell = "/bin/sh";
    // While the shell has the terminal, Ctrl-C and Ctrl-\ are meant for it, not for us.
    struct sigaction ignore {
    }, oldInterrupt{}, oldQuit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldInterrupt);
    sigaction(SIGQUIT, &ignore, &oldQuit);

    const pid_t child = fork();
    if (child == 0) {
        DefaultSignalsInChild();
        // The shell's path goes to exec as it is: no command line is built or interpreted.
        char* argv[] = {const_cast<char*>(shell), nullptr};
        execvp(shell, argv);
        if (std::strcmp(shell, "/bin/sh") != 0) {
            char* fallback[] = {const_cast<char*>("/bin/sh"), nullptr};
            execv("/bin/sh", fallback);
        }
        _exit(127);
    }
    if (child > 0) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            if (options_.ownsProcess && terminal_signals::PendingExitSignal()) {
                kill(child, SIGHUP);
                ActOnExitSignal();
            }
        }
    }
    sigaction(SIGINT, &oldInterrupt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);

    EnterRawMode();
    // A resize while the shell had the terminal reached the shell, not us.
    CheckSize();
    redrawAll_ = true;
    presentedConsole_ = nullptr;
}

std::unique_ptr<Backend> MakeTerminalBackend() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        throw std::runtime_error("standard input and output must be a terminal");
    return std::make_unique<TerminalBackend>(TerminalOptions{});
}

void SetEmergencyHook(std::function<void()> hook) {
    terminal_signals::SetEmergencyHook(std::move(hook));
}

}  // namespace vedo
