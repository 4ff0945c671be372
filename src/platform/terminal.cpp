#include "platform/terminal.h"

#include <curses.h>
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

#include "platform/cp437.h"
#include "platform/terminal_backend.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_signals.h"

namespace vedo {

namespace {

// Long enough for the rest of a function key's sequence to arrive, short enough that Esc acts
// at once.
constexpr int kEscapeDelayMs = 25;
// Held keys that each sound the bell would otherwise make a bell storm.
constexpr auto kBellInterval = std::chrono::milliseconds(100);
// Without a key the wait for input wakes this often to look at signals.
constexpr int kWakeMs = 100;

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

char32_t AsciiStandIn(std::uint8_t ch) {
    if (ch >= 32 && ch < 127) return ch;
    switch (ch) {
        case 179:
        case 186:
            return '|';
        case 196:
        case 205:
            return '-';
        case 176:
        case 177:
        case 178:
        case 219:
        case 221:
        case 222:
        case 254:
            return '#';
        case 16:
        case 26:
            return '>';
        case 17:
        case 27:
            return '<';
        case 24:
        case 30:
            return '^';
        case 25:
        case 31:
            return 'v';
        case 7:
        case 9:
            return 'o';
        default:
            break;
    }
    if (ch >= 180 && ch <= 218) return '+';
    return ch == 0 || ch == 220 || ch == 223 || ch == 255 ? ' ' : '?';
}

std::string Capability(const char* name) {
    char* s = tigetstr(const_cast<char*>(name));
    return s && s != reinterpret_cast<char*>(-1) ? std::string(s) : std::string();
}

}  // namespace

TerminalBackend::TerminalBackend(const TerminalOptions& options) : options_(options) {
    utf8_ = ChooseUtf8();
    inputFd_ = fileno(options.in);
    ttyFd_ = isatty(fileno(options.out)) ? fileno(options.out) : inputFd_;
    // Before curses starts: it must find the handlers in place (so it leaves SIGINT and SIGTERM
    // to us) and we must keep the terminal's settings as they were before it.
    if (options_.ownsProcess) terminal_signals::Install(ttyFd_);

    screen_ = newterm(options.terminalType, options.out, options.in);
    if (!screen_) {
        if (options_.ownsProcess) terminal_signals::Uninstall();
        const char* type = options.terminalType ? options.terminalType : std::getenv("TERM");
        throw std::runtime_error(type && *type
                                     ? std::string("unknown terminal type \"") + type + "\""
                                     : std::string("the terminal type (TERM) is not set"));
    }
    set_term(screen_);
    raw();  // Ctrl-C and Ctrl-Z arrive as keys instead of stopping the program
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    wtimeout(stdscr, 0);
    set_escdelay(kEscapeDelayMs);
    typeahead(-1);  // finish every update even while keys are coming in
    DefineCommonKeySequences();

    if (has_colors() && start_color() == OK) {
        if (COLORS >= 16 && COLOR_PAIRS > 128) {
            colorMode_ = 16;
            // Pair 0 is never drawn with; as the terminal's own colours it makes the reset that
            // ends every update the short one.
            use_default_colors();
            for (int bg = 0; bg < 8; ++bg)
                for (int fg = 0; fg < 16; ++fg)
                    init_pair(static_cast<short>(1 + bg * 16 + fg),
                              static_cast<short>(CursesColorOfPc(fg) + (fg & 8)),
                              static_cast<short>(CursesColorOfPc(bg)));
        } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
            colorMode_ = 8;
            // With exactly 64 pairs one combination must be pair 0: white on black.
            pairZeroIsWhiteOnBlack_ = COLOR_PAIRS < 65;
            if (pairZeroIsWhiteOnBlack_) assume_default_colors(COLOR_WHITE, COLOR_BLACK);
            for (int bg = 0; bg < 8; ++bg)
                for (int fg = 0; fg < 8; ++fg) {
                    const int pair = pairZeroIsWhiteOnBlack_ ? bg * 8 + (fg ^ 7) : 1 + bg * 8 + fg;
                    if (pair > 0)
                        init_pair(static_cast<short>(pair), static_cast<short>(CursesColorOfPc(fg)),
                                  static_cast<short>(CursesColorOfPc(bg)));
                }
        }
    }
    curs_set(0);
    cursorState_ = 0;

    if (options_.ownsProcess) {
        terminal_signals::SetLeaveSequence(Capability("sgr0") + Capability("cnorm") +
                                           Capability("rmkx") + Capability("rmcup"));
    }
}

TerminalBackend::~TerminalBackend() {
    Select();
    endwin();
    delscreen(screen_);
    if (options_.ownsProcess) terminal_signals::Uninstall();
}

void TerminalBackend::Select() const {
    set_term(screen_);
}

bool TerminalBackend::TooSmall() const {
    return getmaxy(stdscr) < Console::kRows || getmaxx(stdscr) < Console::kColumns;
}

void TerminalBackend::Present(const Console& console) {
    ActOnExitSignal();
    Draw(console);
}

void TerminalBackend::Draw(const Console& console) {
    Select();
    if (TooSmall()) WaitUntilLargeEnough();
    const bool all = redrawAll_ || options_.redrawEverything;
    const CursorState cursor{console.CursorVisible(), console.CursorRow(), console.CursorColumn()};
    if (!all && &console == presentedConsole_ && console.Generation() == presentedGeneration_ &&
        cursor == presentedCursor_)
        return;

    const ScreenImage want = ComposeScreen(console);
    if (all) werase(stdscr);
    for (std::size_t i = 0; i < want.size(); ++i)
        if (all || want[i] != shown_[i]) DrawCell(static_cast<int>(i), want[i]);
    shown_ = want;
    PlaceCursor(console);
    // After a resize or the shell the terminal holds something else: paint it all again.
    if (all) clearok(curscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
    redrawAll_ = false;
    presentedConsole_ = &console;
    presentedGeneration_ = console.Generation();
    presentedCursor_ = cursor;
}

void TerminalBackend::DrawCell(int index, ScreenCell cell) {
    const int fg = cell.attr & 15, bg = (cell.attr >> 4) & 7;
    attr_t attrs = (cell.attr & 0x80) ? A_BLINK : A_NORMAL;
    short pair = 0;
    char32_t glyph = utf8_ ? Cp437ToUnicode(cell.ch) : AsciiStandIn(cell.ch);
    switch (colorMode_) {
        case 16:
            pair = static_cast<short>(1 + bg * 16 + fg);
            break;
        case 8:
            pair = static_cast<short>(pairZeroIsWhiteOnBlack_ ? bg * 8 + ((fg & 7) ^ 7)
                                                              : 1 + bg * 8 + (fg & 7));
            if (fg & 8)
                attrs |= A_BOLD;  // the bright half of the palette, as 8-colour terminals show it
            break;
        default:
            if (bg == 7 || (bg != 0 && fg == 0)) attrs |= A_REVERSE;
            if (fg & 8) attrs |= A_BOLD;
            if (fg == bg) glyph = ' ';
            break;
    }
    const wchar_t text[2] = {static_cast<wchar_t>(glyph), 0};
    cchar_t cc;
    setcchar(&cc, text, attrs, pair, nullptr);
    // Writing a cell by itself keeps curses from moving on (and from scrolling at the last cell).
    mvwadd_wchnstr(stdscr, index / Console::kColumns, index % Console::kColumns, &cc, 1);
}

void TerminalBackend::PlaceCursor(const Console& console) {
    const int visible = console.CursorVisible() ? 1 : 0;
    if (visible != cursorState_) {
        curs_set(visible);
        cursorState_ = visible;
    }
    leaveok(stdscr, visible ? FALSE : TRUE);
    wmove(stdscr, console.CursorRow() - 1, console.CursorColumn() - 1);
}

void TerminalBackend::WaitUntilLargeEnough() {
    discardKeys_ = true;  // keys typed at the message are not meant for the program
    while (TooSmall()) {
        ShowSizeMessage();
        Poll(-1);
        ActOnExitSignal();
    }
    discardKeys_ = false;
    redrawAll_ = true;
}

void TerminalBackend::ShowSizeMessage() {
    const int width = getmaxx(stdscr), height = getmaxy(stdscr);
    const std::vector<std::string> lines = SizeMessageLines(width, height);
    werase(stdscr);
    const int top = std::max(0, (height - static_cast<int>(lines.size())) / 2);
    for (std::size_t i = 0; i < lines.size() && top + static_cast<int>(i) < height; ++i) {
        const int length = static_cast<int>(lines[i].size());
        mvwaddnstr(stdscr, top + static_cast<int>(i), std::max(0, (width - length) / 2),
                   lines[i].c_str(), std::min(length, width - 1));
    }
    curs_set(0);
    cursorState_ = 0;
    leaveok(stdscr, TRUE);
    clearok(curscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
    redrawAll_ = true;
}

TerminalBackend::Event TerminalBackend::Queue(Key key) {
    if (!discardKeys_) queue_.push_back(key);
    return Event::Key;
}

TerminalBackend::Event TerminalBackend::Poll(int waitMs) {
    Select();
    const auto start = std::chrono::steady_clock::now();
    int readableButEmpty = 0;
    for (;;) {
        ActOnExitSignal();
        wint_t ch = 0;
        const int got = wget_wch(stdscr, &ch);
        if (got == KEY_CODE_YES) {
            if (ch == KEY_RESIZE) {
                redrawAll_ = true;
                return Event::Resize;
            }
            if (const std::optional<Key> key = KeyFromCursesCode(static_cast<int>(ch)))
                return Queue(*key);
            continue;
        }
        if (got == OK) {
            if (ch == 27) return Queue(AfterEsc());
            if (const std::optional<Key> key = KeyFromCharacter(static_cast<char32_t>(ch)))
                return Queue(*key);
            continue;
        }
        // Nothing buffered: sleep on the input until something comes, the time is up, or a
        // signal wakes us.
        int left = kWakeMs;
        if (waitMs >= 0) {
            const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - start)
                                   .count();
            left = static_cast<int>(std::min<long long>(waitMs - spent, kWakeMs));
            if (left <= 0) return Event::None;
        }
        pollfd p{inputFd_, POLLIN, 0};
        const int n = poll(&p, 1, left);
        if (n > 0) {
            // Readable yet nothing to read, again and again, is the end of the input.
            if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) || ++readableButEmpty > 50)
                LostTerminal();
        } else if (n == 0) {
            readableButEmpty = 0;
        }
    }
}

Key TerminalBackend::AfterEsc() {
    // Esc followed at once by a digit is Alt with the digit.
    wtimeout(stdscr, kEscapeDelayMs);
    wint_t next = 0;
    const int got = wget_wch(stdscr, &next);
    wtimeout(stdscr, 0);
    if (got == OK) {
        if (const std::optional<Key> key = KeyFromAltCharacter(static_cast<char32_t>(next)))
            return *key;
        unget_wch(static_cast<wchar_t>(next));
    } else if (got == KEY_CODE_YES) {
        ungetch(static_cast<int>(next));
    }
    return Key::Char(keys::Esc);
}

void TerminalBackend::ActOnExitSignal() {
    if (!options_.ownsProcess) return;
    if (const int sig = terminal_signals::PendingExitSignal()) EmergencyExit(sig);
}

void TerminalBackend::EmergencyExit(int sig) {
    terminal_signals::CancelLastResort();
    try {
        terminal_signals::RunEmergencyHookOnce();
    } catch (...) {
        // The terminal must be put back whatever the hook did.
    }
    Select();
    endwin();  // also in the shell's normal mode already, where it changes nothing
    std::fflush(nullptr);
    _exit(128 + sig);
}

void TerminalBackend::LostTerminal() {
    if (options_.ownsProcess) EmergencyExit(SIGHUP);
    throw std::runtime_error("the terminal's input has ended");
}

std::optional<Key> TerminalBackend::PeekKey(const Console& console) {
    Present(console);
    while (queue_.empty()) {
        const Event e = Poll(0);
        if (e == Event::None) break;
        if (e == Event::Resize) Present(console);
    }
    if (queue_.empty()) return std::nullopt;
    return queue_.front();
}

Key TerminalBackend::ReadKey(const Console& console) {
    for (;;) {
        Present(console);
        if (!queue_.empty()) {
            const Key key = queue_.front();
            queue_.pop_front();
            return key;
        }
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
    Select();
    beep();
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
    Select();
    def_prog_mode();
    endwin();
    // The program cleared its screen for the shell; the terminal's own screen is the one the
    // shell shows, so clear that one too.
    const std::string clear = Capability("clear");
    if (!clear.empty()) std::fputs(clear.c_str(), options_.out);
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
        signal(SIGINT, SIG_DFL);
        signal(SIGQUIT, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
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

    reset_prog_mode();
    // A resize while the shell had the terminal reached the shell, not us.
    winsize size{};
    if (ioctl(ttyFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
        (size.ws_row != getmaxy(stdscr) || size.ws_col != getmaxx(stdscr)))
        resizeterm(size.ws_row, size.ws_col);
    redrawAll_ = true;
    cursorState_ = -1;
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
