#include "terminal/screen_writer.h"

#include <algorithm>

#include "console/cp437.h"

namespace vedo {

namespace {

// The terminal numbers red before blue; the PC blue before red.
constexpr std::int8_t kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// An erased cell keeps the pen's colours (whether it keeps boldness terminals differ, but a
// blank's boldness is no difference).
CellLook ErasedCell(std::int8_t fg, std::int8_t bg, bool bold) {
    return CellLook{U' ', fg, bg, bold, false, false};
}

}  // namespace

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

ScreenWriter::ScreenWriter(const TerminalCaps& caps, bool utf8) : caps_(caps), utf8_(utf8) {
    colorMode_ = caps.colors >= 16 ? 16 : caps.colors >= 8 ? 8 : 0;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        glyphs_[b] = utf8_ ? Cp437ToUnicode(byte) : AsciiStandIn(byte);
        glyphBytes_[b] = Utf8(glyphs_[b]);
    }
}

CellLook ScreenWriter::LookOf(ScreenCell cell) const {
    CellLook look;
    look.glyph = glyphs_[cell.ch];
    const int fg = cell.attr & 15, bg = (cell.attr >> 4) & 7;
    look.blink = (cell.attr & 0x80) && !caps_.blink.empty();
    switch (colorMode_) {
        case 16:
            look.fg = static_cast<std::int8_t>(kAnsiOfPc[fg & 7] + (fg & 8));
            look.bg = kAnsiOfPc[bg];
            break;
        case 8:
            look.fg = kAnsiOfPc[fg & 7];
            look.bg = kAnsiOfPc[bg];
            look.bold = (fg & 8) && !caps_.bold.empty();
            break;
        default:
            look.reverse = (bg == 7 || (bg != 0 && fg == 0)) && !caps_.reverse.empty();
            look.bold = (fg & 8) && !caps_.bold.empty();
            if (fg == bg) look.glyph = U' ';
            break;
    }
    return look;
}

bool ScreenWriter::SameOnScreen(const CellLook& shown, const CellLook& wanted) const {
    if (IsBlank(wanted))
        return IsBlank(shown) && shown.bg == wanted.bg && shown.blink == wanted.blink &&
               shown.reverse == wanted.reverse;
    return shown == wanted;
}

void ScreenWriter::Invalidate() {
    screenKnown_ = false;
    penKnown_ = false;
    at_ = Position{};
    cursorShown_ = -1;
    known_.fill(false);
    rowSettled_.fill(false);
}

void ScreenWriter::SetSize(int rows, int columns) {
    rows = std::max(rows, kRows);
    columns = std::max(columns, kColumns);
    if (rows == rows_ && columns == columns_) return;
    rows_ = rows;
    columns_ = columns;
    Invalidate();
}

bool ScreenWriter::Differs(int index) const {
    const auto i = static_cast<std::size_t>(index);
    return !known_[i] || !SameOnScreen(shown_[i], want_[i]);
}

ScreenWriter::Pen ScreenWriter::PenFor(int index, const Pen& from, bool fromKnown) const {
    const CellLook& w = want_[static_cast<std::size_t>(index)];
    Pen p{w.fg, w.bg, w.bold, w.blink, w.reverse};
    // A blank keeps the pen's foreground, unless the colours change there anyway: then it takes
    // its own, so that the cursor shows in it when it comes there (some terminals draw the
    // cursor in the cell's foreground, as the PC did).
    if (IsBlank(w) && index != cursorIndex_ && fromKnown && from.bg == w.bg &&
        from.blink == w.blink && from.reverse == w.reverse) {
        p.fg = from.fg;
        p.bold = from.bold;
    }
    return p;
}

std::string ScreenWriter::Sgr(const Pen& from, bool fromKnown, const Pen& to) const {
    if (fromKnown && from == to) return {};
    if (caps_.sgr) {
        const TerminalCaps::SgrParameters& p = *caps_.sgr;
        const auto add = [](std::string& s, const std::string& part) {
            if (!s.empty()) s += ';';
            s += part;
        };
        // From the terminal's normal state: "0" and whatever is on.
        std::string reset = "0";
        if (to.bold) add(reset, p.bold);
        if (to.blink) add(reset, p.blink);
        if (to.reverse) add(reset, p.reverse);
        if (to.fg >= 0) add(reset, p.foreground[static_cast<std::size_t>(to.fg)]);
        if (to.bg >= 0) add(reset, p.background[static_cast<std::size_t>(to.bg)]);
        if (reset == "0") reset.clear();
        std::string best = reset;
        if (fromKnown) {
            // Naming only what differs; the "off" numbers are ECMA-48's.
            std::string diff;
            if (from.bold != to.bold) add(diff, to.bold ? p.bold : "22");
            if (from.blink != to.blink) add(diff, to.blink ? p.blink : "25");
            if (from.reverse != to.reverse) add(diff, to.reverse ? p.reverse : "27");
            if (from.fg != to.fg)
                add(diff, to.fg >= 0 ? p.foreground[static_cast<std::size_t>(to.fg)] : "39");
            if (from.bg != to.bg)
                add(diff, to.bg >= 0 ? p.background[static_cast<std::size_t>(to.bg)] : "49");
            if (diff.size() < best.size() || (best.empty() && !diff.empty())) best = diff;
            if (best.empty()) best = reset;
        }
        return "\033[" + best + "m";
    }
    // One capability string after another; anything turned off needs the reset first.
    const bool reset = !fromKnown || (from.bold && !to.bold) || (from.blink && !to.blink) ||
                       (from.reverse && !to.reverse) || (to.fg < 0 && from.fg >= 0) ||
                       (to.bg < 0 && from.bg >= 0);
    const Pen base = reset ? Pen{} : from;
    std::string s = reset ? caps_.resetAttributes : std::string();
    if (to.bold && !base.bold) s += caps_.bold;
    if (to.blink && !base.blink) s += caps_.blink;
    if (to.reverse && !base.reverse) s += caps_.reverse;
    if (to.fg >= 0 && to.fg != base.fg) s += caps_.foreground[static_cast<std::size_t>(to.fg)];
    if (to.bg >= 0 && to.bg != base.bg) s += caps_.background[static_cast<std::size_t>(to.bg)];
    return s;
}

ScreenWriter::Step ScreenWriter::Along(int from, int to, const std::string& one,
                                       const AppliedStrings& many, const AppliedStrings& at) const {
    if (from == to) return {};
    const int n = std::abs(to - from);
    Step best{nullptr, 0, false};
    // The first of the shortest, in this order: single steps, a count, the place itself.
    const auto offer = [&best](const std::string& text, int times) {
        if (text.empty()) return;
        const Step step{&text, times, true};
        if (!best.possible || step.Size() < best.Size()) best = step;
    };
    if (n <= 8) offer(one, n);
    offer(many[static_cast<std::size_t>(n)], 1);
    offer(at[static_cast<std::size_t>(to)], 1);
    return best;
}

ScreenWriter::Step ScreenWriter::Vertical(int from, int to) const {
    return to > from ? Along(from, to, caps_.down1, caps_.down, caps_.row)
                     : Along(from, to, caps_.up1, caps_.up, caps_.row);
}

ScreenWriter::Step ScreenWriter::Horizontal(int from, int to) const {
    return to > from ? Along(from, to, caps_.right1, caps_.right, caps_.column)
                     : Along(from, to, caps_.left1, caps_.left, caps_.column);
}

ScreenWriter::Route ScreenWriter::Move(const Position& from, int row, int column) const {
    Route best{&caps_.address[static_cast<std::size_t>(row * kColumns + column)], {}, {}};
    const auto offer = [&best](const Route& route) {
        if (route.vertical.possible && route.horizontal.possible && route.Size() < best.Size())
            best = route;
    };
    if (row == 0 && column == 0 && !caps_.home.empty()) offer(Route{&caps_.home, {}, {}});
    if (from.rowKnown) {
        const Step v = Vertical(from.row, row);
        if (from.columnKnown) offer(Route{nullptr, v, Horizontal(from.column, column)});
        // A carriage return also ends a wrap that is pending.
        if (!caps_.carriageReturn.empty())
            offer(Route{&caps_.carriageReturn, v, Horizontal(0, column)});
    }
    return best;
}

void ScreenWriter::GoTo(int row, int column, bool forGlyph) {
    if (at_.rowKnown && at_.columnKnown && at_.row == row && at_.column == column) return;
    // A glyph written with a wrap pending lands at the start of the next row by itself.
    if (forGlyph && at_.wrapPending && at_.row + 1 == row && column == 0) return;
    const Route move = Move(at_, row, column);
    const std::size_t moveSize = move.Size();
    if (at_.rowKnown && at_.columnKnown && at_.row == row && at_.column < column) {
        // Writing the cells on the way again, when that is shorter than the move.
        std::size_t cost = 0;
        Pen pen = pen_;
        bool penKnown = penKnown_;
        for (int c = at_.column; c < column && cost < moveSize; ++c) {
            const std::size_t i = static_cast<std::size_t>(row * kColumns + c);
            const Pen to = PenFor(static_cast<int>(i), pen, penKnown);
            cost += Sgr(pen, penKnown, to).size();
            pen = to;
            penKnown = true;
            cost += glyphBytes_[wantByte_[i]].size();
        }
        if (cost < moveSize) {
            for (int c = at_.column; c < column;) WriteCell(row * kColumns + c++);
            return;
        }
    }
    move.AppendTo(*out_);
    at_ = Position{true, true, false, row, column};
}

void ScreenWriter::WriteCell(int index) {
    const auto i = static_cast<std::size_t>(index);
    const int row = index / kColumns, column = index % kColumns;
    const Pen to = PenFor(index, pen_, penKnown_);
    *out_ += Sgr(to);
    pen_ = to;
    penKnown_ = true;
    *out_ += glyphBytes_[wantByte_[i]];
    shown_[i] = CellLook{want_[i].glyph, to.fg, to.bg, to.bold, to.blink, to.reverse};
    known_[i] = true;
    if (column + 1 < kColumns || !PageIsAsWideAsTerminal()) {
        // Beyond the page's last column the terminal has columns of its own: no wrap.
        at_ = Position{true, true, false, row, column + 1};
    } else if (caps_.autoMargins && caps_.eatsNewline) {
        at_ = Position{true, false, row + 1 < kRows, row, kColumns - 1};
    } else if (caps_.autoMargins) {
        // Said to move on at once; some terminals of that kind wait all the same. Either way
        // only an address is sure to land.
        at_ = Position{};
    } else {
        at_ = Position{true, false, false, row, kColumns - 1};
    }
}

void ScreenWriter::WriteLastCell() {
    // On a terminal that moves on at once after the last column, the last cell of the screen
    // would scroll it: margins off for it, or the glyph put in place by inserting before it.
    const int last = kRows * kColumns - 1;
    if (!caps_.marginsOff.empty() && !caps_.marginsOn.empty()) {
        GoTo(kRows - 1, kColumns - 1, false);
        *out_ += caps_.marginsOff;
        WriteCell(last);
        *out_ += caps_.marginsOn;
        at_ = Position{true, false, false, kRows - 1, kColumns - 1};
    } else if (!caps_.insertCharacter.empty()) {
        const auto before = static_cast<std::size_t>(last - 1);
        GoTo(kRows - 1, kColumns - 2, true);
        // The last cell's glyph goes one to the left first, then is pushed into place.
        std::swap(want_[before], want_[before + 1]);
        std::swap(wantByte_[before], wantByte_[before + 1]);
        WriteCell(last - 1);
        std::swap(want_[before], want_[before + 1]);
        std::swap(wantByte_[before], wantByte_[before + 1]);
        shown_[before + 1] = shown_[before];
        known_[before + 1] = true;
        GoTo(kRows - 1, kColumns - 2, false);
        *out_ += caps_.insertCharacter;
        WriteCell(last - 1);
    } else {
        // Nothing can write it without scrolling: it stays as it is.
        shown_[static_cast<std::size_t>(last)] = want_[static_cast<std::size_t>(last)];
        known_[static_cast<std::size_t>(last)] = true;
    }
}

bool ScreenWriter::EraseRun(int row, int& column) {
    if (!caps_.backColorErase || colorMode_ == 0) return false;
    const int start = row * kColumns;
    const CellLook& w = want_[static_cast<std::size_t>(start + column)];
    if (!IsBlank(w) || w.blink || w.reverse) return false;
    // The blanks of one background from here on, and the last of them that must change.
    int end = column, last = column, firstRunEnd = column;
    while (end < kColumns) {
        const CellLook& x = want_[static_cast<std::size_t>(start + end)];
        if (!IsBlank(x) || x.bg != w.bg || x.blink || x.reverse || start + end == cursorIndex_)
            break;
        if (Differs(start + end)) last = end;
        ++end;
    }
    while (firstRunEnd < end && Differs(start + firstRunEnd)) ++firstRunEnd;
    const int count = last - column + 1;
    // Writing spaces: one byte a changed cell, gaps crossed by the shorter of spaces and a move.
    std::size_t spaces = 0;
    for (int c = column; c <= last;) {
        if (Differs(start + c)) {
            ++spaces, ++c;
            continue;
        }
        int gap = 0;
        while (c + gap <= last && !Differs(start + c + gap)) ++gap;
        spaces +=
            std::min<std::size_t>(static_cast<std::size_t>(gap), Horizontal(c, c + gap).Size());
        c += gap;
    }
    int next = end;
    while (next < kColumns && !Differs(start + next)) ++next;
    const Position here{true, true, false, row, column}, after{true, true, false, row, last + 1};
    const auto moveOn = [&](const Position& from) -> std::size_t {
        return next < kColumns ? Move(from, row, next).Size() : 0;
    };

    enum class Way { Spaces, ToEnd, Characters } way = Way::Spaces;
    std::size_t best = spaces + moveOn(after);
    // To the end of the row only where the row ends with the page: further on it would paint
    // the cells beyond it in this background.
    if (end == kColumns && PageIsAsWideAsTerminal() && !caps_.clearToEnd.empty() &&
        caps_.clearToEnd.size() < best) {
        way = Way::ToEnd;
        best = caps_.clearToEnd.size();
    }
    const std::string& ech = caps_.eraseCharacters[static_cast<std::size_t>(count)];
    if (!ech.empty() && ech.size() + moveOn(here) < best) way = Way::Characters;

    if (way == Way::Spaces) {
        for (int c = column; c < firstRunEnd; ++c) WriteCell(start + c);
        column = firstRunEnd;
        return true;
    }
    const Pen to = PenFor(start + column, pen_, penKnown_);
    *out_ += Sgr(to);
    pen_ = to;
    penKnown_ = true;
    const int erased = way == Way::ToEnd ? kColumns - column : count;
    *out_ += way == Way::ToEnd ? caps_.clearToEnd : ech;
    for (int c = column; c < column + erased; ++c) {
        shown_[static_cast<std::size_t>(start + c)] = ErasedCell(to.fg, to.bg, to.bold);
        known_[static_cast<std::size_t>(start + c)] = true;
    }
    column += erased;
    return true;
}

void ScreenWriter::ClearAll() {
    // The background most of the screen's blanks have, so that the clear paints most of it.
    std::array<int, 8> count{};
    for (const CellLook& w : want_)
        if (IsBlank(w) && w.bg >= 0 && !w.blink) ++count[static_cast<std::size_t>(w.bg)];
    const auto most =
        static_cast<std::int8_t>(std::max_element(count.begin(), count.end()) - count.begin());
    if (!caps_.resetAttributes.empty()) {
        *out_ += caps_.resetAttributes;
        pen_ = Pen{};
        penKnown_ = true;
    }
    const bool filled = caps_.backColorErase && colorMode_ != 0;
    if (filled) {
        Pen to = penKnown_ ? pen_ : Pen{};
        to.bg = most;
        to.blink = false;
        *out_ += Sgr(to);
        pen_ = to;
        penKnown_ = true;
    }
    if (caps_.clear.empty()) {
        known_.fill(false);
        return;
    }
    *out_ += caps_.clear;
    shown_.fill(filled ? ErasedCell(pen_.fg, pen_.bg, pen_.bold) : ErasedCell(-1, -1, false));
    known_.fill(true);
    at_ = Position{true, true, false, 0, 0};
}

void ScreenWriter::TakeRow(const ScreenImage& screen, int row) {
    for (int i = row * kColumns; i < (row + 1) * kColumns; ++i) {
        const auto at = static_cast<std::size_t>(i);
        want_[at] = LookOf(screen[at]);
        wantByte_[at] = screen[at].ch;
        given_[at] = screen[at];
    }
}

void ScreenWriter::FrameRow(int row, bool lastCellScrolls) {
    const int start = row * kColumns;
    for (int column = 0; column < kColumns;) {
        const int index = start + column;
        if (!Differs(index)) {
            ++column;
            continue;
        }
        if (lastCellScrolls && index == kRows * kColumns - 1) {
            WriteLastCell();
            ++column;
            continue;
        }
        const CellLook& w = want_[static_cast<std::size_t>(index)];
        const bool mayErase =
            caps_.backColorErase && IsBlank(w) && !w.blink && !w.reverse && index != cursorIndex_;
        GoTo(row, column, !mayErase);
        if (mayErase && EraseRun(row, column)) continue;
        WriteCell(index);
        ++column;
    }
    bool settled = true;
    for (int i = start; i < start + kColumns && settled; ++i) settled = !Differs(i);
    rowSettled_[static_cast<std::size_t>(row)] = settled;
}

void ScreenWriter::Frame(const ScreenImage& screen, const CursorWanted& cursor, std::string& out) {
    out_ = &out;
    cursorIndex_ = cursor.visible ? cursor.row * kColumns + cursor.column : -1;
    if (!cursor.visible && cursorShown_ != 0 && !caps_.hideCursor.empty()) {
        out += caps_.hideCursor;
        cursorShown_ = 0;
    }
    // A screen not known is cleared first, in the colour most of what is wanted has.
    const bool whole = !screenKnown_;
    if (whole) {
        for (int row = 0; row < kRows; ++row) TakeRow(screen, row);
        ClearAll();
        screenKnown_ = true;
    }
    // Only where the page's last cell is the terminal's does writing it move on past the end.
    const bool lastCellScrolls =
        caps_.autoMargins && !caps_.eatsNewline && rows_ == kRows && PageIsAsWideAsTerminal();
    for (int row = 0; row < kRows; ++row) {
        const auto first = screen.begin() + row * kColumns;
        if (!whole) {
            if (rowSettled_[static_cast<std::size_t>(row)] &&
                std::equal(first, first + kColumns, given_.begin() + row * kColumns))
                continue;
            TakeRow(screen, row);
        }
        FrameRow(row, lastCellScrolls);
    }
    if (cursor.visible) {
        GoTo(cursor.row, cursor.column, false);
        if (cursorShown_ != 1) {
            out += caps_.showCursor;
            cursorShown_ = 1;
        }
    }
    out_ = nullptr;
}

}  // namespace vedo
