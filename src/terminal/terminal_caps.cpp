/*
 * Reads a terminal's terminfo description into a TerminalCaps that holds its own copies, so the
 * library's terminal can be freed before Load returns. Load makes the type current, runs the Read
 * steps on it, puts the previous terminal back and then refuses a type without cursor addressing.
 * Colours are read before their SGR parameters, which are cut from the finished colour strings. A
 * capability the terminal lacks is an empty string throughout. Moves that take numbers are kept as
 * formats in AppliedStrings, which works out each string when it is first asked for and keeps it.
 */
#include "terminal/terminal_caps.h"

#include <term.h>
// term.h names its capabilities as macros; these three are names of ours.
#undef lines
#undef columns
#undef bell

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "terminal/terminal_keys.h"

namespace vedo {

namespace {

// Delays for the terminals of old ("$<5>"): today's terminals need none, and the bytes would
// reach the screen.
std::string WithoutPadding(const char* s) {
    std::string out;
    for (const char* p = s; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            // A "$<" that is never closed is ordinary text and stays. For a closed one p lands on
            // the '>', and the loop's own step passes it: "\e[K$<5>" gives "\e[K".
            const char* end = std::strchr(p, '>');
            if (end) {
                p = end;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

std::string String(const char* name) {
    const char* s = tigetstr(const_cast<char*>(name));
    // tigetstr answers null for a capability that is absent and -1 for a name that is no string
    // capability; both become empty. The text is copied because it belongs to the current
    // terminal, which Load deletes.
    return s && s != reinterpret_cast<const char*>(-1) ? WithoutPadding(s) : std::string();
}

std::string Apply(const std::string& format, int a) {
    if (format.empty()) return {};
    // The result lies in a buffer that later tiparm calls reuse, so it is copied at once.
    const char* s = tiparm(format.c_str(), a);
    return s ? WithoutPadding(s) : std::string();
}

std::string Apply(const std::string& format, int a, int b) {
    if (format.empty()) return {};
    const char* s = tiparm(format.c_str(), a, b);
    return s ? WithoutPadding(s) : std::string();
}

// The parameters of an SGR sequence ("\e[1m" gives "1"); nothing for any other form.
std::optional<std::string> SgrParameter(const std::string& s) {
    // Four characters are the least that hold a parameter, so the bare reset "\e[m" gives nothing.
    if (s.size() < 4 || s.compare(0, 2, "\033[") != 0 || s.back() != 'm') return std::nullopt;
    const std::string p = s.substr(2, s.size() - 3);
    for (char c : p)
        if (!(c >= '0' && c <= '9') && c != ';' && c != ':') return std::nullopt;
    return p;
}

// The PC's colour order (blue before red) is setf's; setaf counts red first.
int PcOrderOfAnsi(int ansi) {
    // Bit 3, the bright half, is kept while the low three bits are reordered: 1 becomes 4, and 9
    // becomes 12.
    static constexpr int kPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return kPc[ansi & 7] + (ansi & 8);
}

}  // namespace

// With `columns` above zero the format takes two numbers, and an index means row * columns +
// column; otherwise the index is itself the single number. Valid indexes run from `first` up to,
// but not including, `count`.
AppliedStrings::AppliedStrings(std::string format, std::size_t first, std::size_t count,
                               int columns)
    : format_(std::move(format)), first_(first), count_(count), columns_(columns) {}

// tiparm needs no terminal set up: it only works the format out.
std::string AppliedStrings::Applied(int a, int b) const {
    return columns_ > 0 ? Apply(format_, a, b) : Apply(format_, a);
}

// Builds the same string as Applied by joining fixed text and digits, without running the format.
// It holds only for a shape that FindShape has checked.
std::string AppliedStrings::Make(const Shape& shape, int a, int b) const {
    char digits[2][12];
    const auto put = [&](int n, char* into) {
        // to_chars writes no terminating zero, hence the length; twelve characters hold any int
        // with its sign.
        return static_cast<std::size_t>(std::to_chars(into, into + 12, n + shape.add).ptr - into);
    };
    const std::size_t na = put(a, digits[0]), nb = columns_ > 0 ? put(b, digits[1]) : 0;
    std::string s;
    s.reserve(shape.before.size() + na + shape.between.size() + nb + shape.after.size());
    s.append(shape.before).append(digits[0], na);
    if (columns_ > 0) s.append(shape.between).append(digits[1], nb);
    return s.append(shape.after);
}

// Learns the fixed text around the numbers from one sample, then compares with tiparm before
// relying on it. A format that fits no such pattern gives nullopt, and its strings keep coming
// from tiparm.
std::optional<AppliedStrings::Shape> AppliedStrings::FindShape() const {
    const std::string sample = Applied(10, 20);
    // Some formats count from one. A cup sample of "\e[11;21H" has no "10", so the second round
    // finds "11" and "21" and leaves "\e[", ";" and "H" with add = 1.
    for (int add : {0, 1}) {
        const std::string a = std::to_string(10 + add), b = std::to_string(20 + add);
        const std::size_t at = sample.find(a);
        if (at == std::string::npos) continue;
        Shape shape;
        shape.add = add;
        shape.before = sample.substr(0, at);
        shape.after = sample.substr(at + a.size());
        if (columns_ > 0) {
            const std::size_t second = shape.after.find(b);
            // The second number must follow the first; a format that puts the column first finds
            // no shape here.
            if (second == std::string::npos) continue;
            shape.between = shape.after.substr(0, second);
            shape.after = shape.after.substr(second + b.size());
        }
        // One digit and two, the page's corners and between (and a count of 80).
        static constexpr int kChecks[][2] = {{0, 0}, {0, 79},  {24, 0}, {24, 79},
                                             {9, 9}, {12, 40}, {3, 57}, {80, 1}};
        bool same = true;
        for (const auto& [x, y] : kChecks) {
            // A row goes no further than 24, so {80, 1} tests row 24 of an address but a count of
            // 80 for a single number.
            const int first = columns_ > 0 ? std::min(x, 24) : x;
            if (Make(shape, first, y) != Applied(first, y)) {
                same = false;
                break;
            }
        }
        if (same) return shape;
    }
    return std::nullopt;
}

// Const, yet it fills slot_, shape_ and applied_ on first use. An index out of range gives the
// empty string, as a missing capability does, so callers need to test for empty only.
const std::string& AppliedStrings::operator[](std::size_t i) const {
    static const std::string none;
    if (format_.empty() || i < first_ || i >= count_) return none;
    if (slot_.empty()) slot_.assign(count_, 0);
    if (slot_[i] == 0) {
        // The flag is separate from shape_ so that a search that found nothing is not repeated for
        // every string.
        if (!shapeLooked_) {
            shape_ = FindShape();
            shapeLooked_ = true;
        }
        const int n = static_cast<int>(i);
        // With 80 columns, index 1005 is row 12, column 45.
        const int a = columns_ > 0 ? n / columns_ : n, b = columns_ > 0 ? n % columns_ : 0;
        applied_.push_back(shape_ ? Make(*shape_, a, b) : Applied(a, b));
        // Slots hold the position plus one, since zero means not worked out yet.
        slot_[i] = static_cast<std::uint16_t>(applied_.size());
    }
    return applied_[slot_[i] - 1u];
}

// The steps of reading a description, each on the terminal setupterm made current.
namespace {

// tigetflag gives -1 for a name that is no flag, which would count as true without the "> 0".
// Missing numbers are negative and become zero.
void ReadFlagsAndNumbers(TerminalCaps& caps) {
    caps.autoMargins = tigetflag(const_cast<char*>("am")) > 0;
    caps.eatsNewline = tigetflag(const_cast<char*>("xenl")) > 0;
    caps.backColorErase = tigetflag(const_cast<char*>("bce")) > 0;
    caps.colors = std::max(0, tigetnum(const_cast<char*>("colors")));
    caps.lines = std::max(0, tigetnum(const_cast<char*>("lines")));
    caps.columns = std::max(0, tigetnum(const_cast<char*>("cols")));
}

void ReadPlainStrings(TerminalCaps& caps) {
    caps.clear = String("clear");
    caps.home = String("home");
    caps.carriageReturn = String("cr");
    caps.up1 = String("cuu1");
    caps.down1 = String("cud1");
    caps.left1 = String("cub1");
    caps.right1 = String("cuf1");
    caps.clearToEnd = String("el");
    caps.hideCursor = String("civis");
    caps.showCursor = String("cnorm");
    caps.enterFullScreen = String("smcup");
    caps.leaveFullScreen = String("rmcup");
    caps.keypadOn = String("smkx");
    caps.keypadOff = String("rmkx");
    caps.resetAttributes = String("sgr0");
    caps.bold = String("bold");
    caps.blink = String("blink");
    caps.reverse = String("rev");
    caps.bell = String("bel");
    caps.marginsOff = String("rmam");
    caps.marginsOn = String("smam");
    caps.insertCharacter = String("ich1");
    // A terminal with only the counted form gets that form applied to one.
    if (caps.insertCharacter.empty()) caps.insertCharacter = Apply(String("ich"), 1);
}

void ReadMoves(TerminalCaps& caps) {
    constexpr int kRows = TerminalCaps::kRows, kColumns = TerminalCaps::kColumns;
    // Moves and erases by a count start at one.
    caps.address = AppliedStrings(String("cup"), 0, kRows * kColumns, kColumns);
    // The last argument of a counted move is one more than the largest count, so that a move by
    // all kColumns is still within range.
    caps.column = AppliedStrings(String("hpa"), 0, kColumns);
    caps.right = AppliedStrings(String("cuf"), 1, kColumns + 1);
    caps.left = AppliedStrings(String("cub"), 1, kColumns + 1);
    caps.eraseCharacters = AppliedStrings(String("ech"), 1, kColumns + 1);
    caps.row = AppliedStrings(String("vpa"), 0, kRows);
    caps.down = AppliedStrings(String("cud"), 1, kRows + 1);
    caps.up = AppliedStrings(String("cuu"), 1, kRows + 1);
}

// Returns how many colours were read (a terminal without a first colour then counts as having
// none).
int ReadColours(TerminalCaps& caps) {
    // Colours by setaf/setab, else by the older setf/setb, which count in the PC's order.
    const std::string setaf = String("setaf"), setab = String("setab");
    const std::string setf = String("setf"), setb = String("setb");
    // At most sixteen foregrounds and eight backgrounds are kept, even where the terminal has 256
    // colours.
    const int usable = std::min(caps.colors, 16);
    for (int n = 0; n < usable; ++n) {
        std::string fg = !setaf.empty() ? Apply(setaf, n) : Apply(setf, PcOrderOfAnsi(n));
        std::string bg = n < 8 ? (!setab.empty() ? Apply(setab, n) : Apply(setb, PcOrderOfAnsi(n)))
                               : std::string();
        caps.foreground[static_cast<std::size_t>(n)] = fg;
        if (n < 8) caps.background[static_cast<std::size_t>(n)] = bg;
    }
    // The count is cleared but the strings read stay in place, so caps.colors is what tells
    // whether colour can be used.
    if (caps.foreground[0].empty() || caps.background[0].empty()) caps.colors = 0;
    return usable;
}

// The SGR parameters of the attributes and of the `usable` colours read before.
void FindSgr(TerminalCaps& caps, int usable) {
    // One SGR for several changes only where every part is itself an SGR.
    TerminalCaps::SgrParameters sgr;
    bool ansi = true;
    const auto take = [&ansi](const std::string& s, std::string& into) {
        // An absent capability leaves its parameter empty and does not rule out combining the
        // others.
        if (s.empty()) return;
        if (const std::optional<std::string> p = SgrParameter(s))
            into = *p;
        else
            ansi = false;
    };
    for (int n = 0; n < usable; ++n) {
        take(caps.foreground[static_cast<std::size_t>(n)],
             sgr.foreground[static_cast<std::size_t>(n)]);
        if (n < 8)
            take(caps.background[static_cast<std::size_t>(n)],
                 sgr.background[static_cast<std::size_t>(n)]);
    }
    take(caps.bold, sgr.bold);
    take(caps.blink, sgr.blink);
    take(caps.reverse, sgr.reverse);
    // All or nothing: one string of another form leaves caps.sgr unset, even if the rest were SGRs
    // such as "\e[31m", which gives "31".
    if (ansi) caps.sgr = sgr;
}

void ReadKeys(TerminalCaps& caps) {
    for (const auto& [capability, key] : KeyCapabilities()) {
        const std::string s = String(capability);
        if (!s.empty()) caps.keys.emplace_back(s, key);
    }
}

}  // namespace

TerminalCaps TerminalCaps::Load(const char* type, int fd) {
    // Only a null `type` falls back to TERM; an empty one is refused.
    const char* name = type ? type : std::getenv("TERM");
    if (!name || !*name) throw std::runtime_error("the terminal type (TERM) is not set");

    // terminfo keeps one current terminal for the whole process, so the caller's is remembered and
    // put back on both ways out.
    TERMINAL* before = cur_term;
    int status = 0;
    // With a status pointer setupterm returns its error; with null it would print a message and
    // end the program.
    if (setupterm(name, fd, &status) != 0) {
        set_curterm(before);
        throw std::runtime_error(std::string("unknown terminal type \"") + name + "\"");
    }
    TerminalCaps caps;
    caps.type = name;
    ReadFlagsAndNumbers(caps);
    ReadPlainStrings(caps);
    ReadMoves(caps);
    FindSgr(caps, ReadColours(caps));
    ReadKeys(caps);

    TERMINAL* mine = cur_term;
    // The switch comes before the delete, so cur_term never points at freed memory.
    set_curterm(before);
    del_curterm(mine);

    // Asking for element 0 runs the format once, which also catches a cup string that yields
    // nothing. The terminal is already released, so throwing leaves nothing behind.
    if (caps.address.empty() || caps.address[0].empty())
        throw std::runtime_error("the terminal type \"" + caps.type +
                                 "\" cannot place the cursor, and VEDO needs a full-screen "
                                 "terminal (set TERM to one such as xterm or linux)");
    return caps;
}

std::string TerminalCaps::EnterSequence() const {
    return enterFullScreen + keypadOn;
}

std::string TerminalCaps::LeaveSequence() const {
    // Attributes are reset first so that the program's colours do not carry over to the shell.
    std::string s = resetAttributes + showCursor + keypadOff;
    // Without a screen of its own to leave, the shell's prompt goes under the program's screen.
    if (leaveFullScreen.empty())
        s += address[static_cast<std::size_t>((kRows - 1) * kColumns)] + carriageReturn;
    else
        s += leaveFullScreen;
    return s;
}

}  // namespace vedo
