// The yardstick for the screen writer, kept apart from it: the shortest encoding of each frame on
// an ANSI terminal of sixteen colours with background-colour erase (xterm-256color), as a model of
// its own.
//
// For each frame, per row, each run of changed cells costs the cheapest of an absolute cursor
// address (ESC [ row ; col H), a move from where the cursor stands (forward ESC [ n C, back by
// backspaces or ESC [ n D, down by line feeds or ESC [ n B after a carriage return where that
// is shorter, up by ESC [ n A) and, on the same row, writing the unchanged cells up to the run
// again, plus
// one SGR at each change of attributes naming only what differs (foreground, background, blink),
// plus the glyphs' UTF-8 bytes; a blank run (of one background, not blinking) costs the cheaper
// of its spaces and an erase (ESC [ n X, or ESC [ K to the end of the row), after which the cursor
// stands where the erase began. A blank cell's foreground is no difference. Placing the cursor at
// the end of the frame (and showing or hiding it) counts too. After the last column the cursor
// position counts as unknown.
//
// On a terminal wider than the page the page stays at the top left and the cells beyond it are
// never written: instead of an erase to the end of the row (it would reach them) an erase of so
// many characters, and after the page's last column the cursor stands in the terminal's next one.
#pragma once

#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/cp437.h"
#include "terminal/terminal_screen.h"

namespace vedo::bench {

class ShortestEncoding {
  public:
    explicit ShortestEncoding(int columns = Console::kColumns)
        : wide_(columns > Console::kColumns) {}

    // The bytes of the frame that turns the last screen into `now`, the cursor as given (0-based).
    long Frame(const ScreenImage& now, bool cursorVisible, int cursorRow, int cursorColumn) {
        long bytes = 0;
        if (cursorVisible != cursorVisible_ || first_)
            bytes += cursorVisible ? kShowCursor : kHideCursor;
        for (int r = 0; r < Console::kRows; ++r) {
            int c = 0;
            while (c < Console::kColumns) {
                if (!Changed(now, r, c)) {
                    ++c;
                    continue;
                }
                bytes += MoveTo(now, r, c);
                while (c < Console::kColumns && Changed(now, r, c)) {
                    const ScreenCell cell = now[Index(r, c)];
                    if (IsBlank(cell) && !(cell.attr & 0x80)) {
                        // The blank run of this background among the changed cells.
                        int end = c;
                        while (end < Console::kColumns && Changed(now, r, end) &&
                               IsBlank(now[Index(r, end)]) &&
                               ((now[Index(r, end)].attr ^ cell.attr) & 0xF0) == 0)
                            ++end;
                        const int n = end - c;
                        const long sgr = Sgr(cell, true);
                        const bool toEnd = end == Console::kColumns;
                        const bool more = end < Console::kColumns && Changed(now, r, end);
                        const long erase =
                            toEnd && !wide_
                                ? 3
                                : 3 + Digits(n) + (more ? 3 + Digits(n) : 0);  // ECH, CUF
                        // Erasing to the end of the row may also pass over blanks that have
                        // not changed.
                        int blankToEnd = end;
                        while (blankToEnd < Console::kColumns &&
                               IsBlank(now[Index(r, blankToEnd)]) &&
                               !(now[Index(r, blankToEnd)].attr & 0x80) &&
                               ((now[Index(r, blankToEnd)].attr ^ cell.attr) & 0xF0) == 0)
                            ++blankToEnd;
                        if (blankToEnd == Console::kColumns && !toEnd) {
                            long rest = 0;  // what the rest of the row costs without the erase
                            for (int x = end; x < Console::kColumns; ++x)
                                if (Changed(now, r, x)) ++rest;
                            // Where the row goes on beyond the page, an erase of the cells up to
                            // the page's end.
                            const long eraseRest = wide_ ? 3 + Digits(Console::kColumns - c) : 3;
                            if (eraseRest < std::min<long>(n, erase) + rest) {
                                bytes += sgr + eraseRest;
                                Take(cell, true);
                                column_ = c;
                                c = Console::kColumns;
                                continue;
                            }
                        }
                        const bool erased = erase < n;
                        bytes += sgr + (erased ? erase : n);
                        Take(cell, true);
                        // An erase leaves the cursor where it began, unless it moved on.
                        if (!erased)
                            column_ = toEnd ? AfterLastColumn() : end;
                        else if (!more)
                            column_ = c;
                        else
                            column_ = end;
                        c = end;
                        continue;
                    }
                    bytes += Sgr(cell, false);
                    Take(cell, false);
                    bytes += static_cast<long>(Utf8(Cp437ToUnicode(cell.ch)).size());
                    ++c;
                    column_ = c < Console::kColumns ? c : AfterLastColumn();
                }
            }
        }
        if (cursorVisible) bytes += MoveTo(now, cursorRow, cursorColumn);
        cursorVisible_ = cursorVisible;
        last_ = now;
        first_ = false;
        return bytes;
    }

  private:
    // xterm-256color's cnorm and civis.
    static constexpr long kShowCursor = 13, kHideCursor = 6;

    static std::size_t Index(int r, int c) {
        return static_cast<std::size_t>(r * Console::kColumns + c);
    }
    static int Digits(int n) { return n >= 10 ? 2 : 1; }
    int AfterLastColumn() const { return wide_ ? Console::kColumns : -1; }
    static bool IsBlank(ScreenCell cell) { return cell.ch == ' ' || cell.ch == 0; }

    bool Changed(const ScreenImage& now, int r, int c) const {
        if (first_) return true;
        const ScreenCell a = last_[Index(r, c)], b = now[Index(r, c)];
        if (IsBlank(b)) return !IsBlank(a) || ((a.attr ^ b.attr) & 0xF0) != 0;
        return !(a == b);
    }

    static long Forward(int n) { return n == 0 ? 0 : n == 1 ? 3 : 3 + Digits(n); }
    static long Back(int n) { return n == 0 ? 0 : std::min<long>(n, 3 + Digits(n)); }
    static long Down(int n) { return n == 0 ? 0 : std::min<long>(n, 3 + (n > 1 ? Digits(n) : 0)); }
    static long Up(int n) { return n == 0 ? 0 : n == 1 ? 3 : 3 + Digits(n); }

    // The cheapest way to (r, c) that does not write: an address or a relative move.
    long Move(int r, int c) const {
        long best = 4 + Digits(r + 1) + Digits(c + 1);
        if (row_ < 0) return best;
        const long vertical = r >= row_ ? Down(r - row_) : Up(row_ - r);
        if (column_ >= 0) {
            const long horizontal = c >= column_ ? Forward(c - column_) : Back(column_ - c);
            best = std::min(best, vertical + horizontal);
        }
        best = std::min(best, 1 + vertical + Forward(c));  // a carriage return first
        return best;
    }

    long MoveTo(const ScreenImage& now, int r, int c) {
        long best = Move(r, c);
        // Writing the unchanged cells on the way again.
        if (row_ == r && column_ >= 0 && column_ < c) {
            long rewrite = 0;
            int attr = attr_;
            for (int x = column_; x < c && rewrite < best; ++x) {
                const ScreenCell cell = now[Index(r, x)];
                rewrite += SgrFrom(attr, cell, IsBlank(cell)) +
                           static_cast<long>(Utf8(Cp437ToUnicode(cell.ch)).size());
                attr = Taken(attr, cell, IsBlank(cell));
            }
            if (rewrite < best) {
                best = rewrite;
                attr_ = attr;
            }
        }
        row_ = r;
        column_ = c;
        return best;
    }

    // One SGR naming what differs from the attributes in force; a blank's foreground does not.
    static long SgrFrom(int from, ScreenCell cell, bool blank) {
        int parts = 0, chars = 0;
        if (!blank && (from < 0 || ((from ^ cell.attr) & 0x0F) != 0)) ++parts, chars += 2;
        if (from < 0 || ((from ^ cell.attr) & 0x70) != 0) ++parts, chars += 2;
        if ((from < 0 && (cell.attr & 0x80)) || (from >= 0 && ((from ^ cell.attr) & 0x80)))
            ++parts, chars += (cell.attr & 0x80) ? 1 : 2;
        return parts ? 3 + chars + (parts - 1) : 0;
    }
    static int Taken(int from, ScreenCell cell, bool blank) {
        const int fg = blank && from >= 0 ? from & 0x0F : cell.attr & 0x0F;
        return (cell.attr & 0xF0) | fg;
    }
    long Sgr(ScreenCell cell, bool blank) const { return SgrFrom(attr_, cell, blank); }
    void Take(ScreenCell cell, bool blank) { attr_ = Taken(attr_, cell, blank); }

    bool wide_ = false;
    bool first_ = true;
    ScreenImage last_{};
    int attr_ = -1;
    int row_ = -1, column_ = -1;
    bool cursorVisible_ = false;
};

}  // namespace vedo::bench
