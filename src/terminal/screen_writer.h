// The screen writer: knows what the terminal shows (every cell, the current colours and
// attributes, the cursor) and turns the next screen into the fewest bytes that make the
// terminal show it, with every string taken from the terminal's description.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "terminal/terminal_caps.h"
#include "terminal/terminal_screen.h"

namespace vedo {

// One cell as the terminal shows it: colours as the terminal numbers them (-1: its default).
// What a cell shows. Two screens of them are kept, so it is packed into 8 bytes.
struct CellLook {
    char32_t glyph = U' ';
    std::int8_t fg = -1, bg = -1;
    bool bold : 1 = false, blink : 1 = false, reverse : 1 = false;
    friend bool operator==(const CellLook&, const CellLook&) = default;
};
static_assert(sizeof(CellLook) == 8);

struct CursorWanted {
    bool visible = false;
    int row = 0, column = 0;  // 0-based
};

class ScreenWriter {
  public:
    static constexpr int kRows = Console::kRows, kColumns = Console::kColumns;

    // `utf8`: glyphs go out as UTF-8, else as ASCII stand-ins.
    ScreenWriter(const TerminalCaps& caps, bool utf8);

    // 16: the PC's sixteen foregrounds; 8: the bright half as bold; 0: no colours (reverse
    // video and bold stand in).
    int ColorMode() const { return colorMode_; }

    // How a PC cell looks on this terminal.
    CellLook LookOf(ScreenCell cell) const;
    // A blank shows no foreground, so its foreground and boldness are no difference. Some
    // terminals draw the cursor in its cell's foreground, as the PC did: a blank the cursor is
    // to stand in takes its own foreground whenever it is written, but it is not written again
    // for that alone (every digit typed into a numeric entry would cost a dozen bytes more).
    bool IsBlank(const CellLook& look) const { return colorMode_ != 0 && look.glyph == U' '; }
    bool SameOnScreen(const CellLook& shown, const CellLook& wanted) const;

    // What the terminal shows is no longer known (start, resize, back from the shell): the
    // next frame clears and paints everything.
    void Invalidate();

    // The terminal's size (never below the page's). The page goes at the top left; the cells
    // beyond it are blanked by the clear that starts each repaint and otherwise never written.
    // Only on a terminal exactly as wide as the page does writing its last column take the
    // cursor to the next row (or leave a wrap pending), and only there may a row be erased to
    // its end; only where the page fills the whole terminal does its last cell risk a scroll.
    // A change of size invalidates.
    void SetSize(int rows, int columns);

    // Appends to `out` the bytes that turn what the terminal shows into `screen` with the
    // cursor as wanted; nothing when it already shows that.
    void Frame(const ScreenImage& screen, const CursorWanted& cursor, std::string& out);

    // What the writer takes the terminal to show at a cell (for the tests).
    const CellLook& Shown(int row, int column) const {
        return shown_[static_cast<std::size_t>(row * kColumns + column)];
    }

  private:
    struct Pen {
        std::int8_t fg = -1, bg = -1;
        bool bold = false, blink = false, reverse = false;
        friend bool operator==(const Pen&, const Pen&) = default;
    };
    struct Position {
        bool rowKnown = false, columnKnown = false;
        bool wrapPending = false;  // written in the last column; the next glyph goes on below
        int row = 0, column = 0;
    };

    bool Differs(int index) const;
    void TakeRow(const ScreenImage& screen, int row);
    void FrameRow(int row, bool lastCellScrolls);
    Pen PenFor(int index, const Pen& from, bool fromKnown) const;
    std::string Sgr(const Pen& from, bool fromKnown, const Pen& to) const;
    std::string Sgr(const Pen& to) const { return Sgr(pen_, penKnown_, to); }
    // A way along a row or a column: `times` copies of `text`, nothing where there is no way to
    // go; not `possible` where the terminal has none (counted as one byte, so never the best).
    struct Step {
        const std::string* text = nullptr;
        int times = 0;
        bool possible = true;
        std::size_t Size() const { return !possible ? 1 : text ? text->size() * times : 0; }
        void AppendTo(std::string& out) const {
            for (int i = 0; i < times; ++i) out += *text;
        }
    };
    // A cursor move: what leads (an address, home or a carriage return), then the two steps.
    struct Route {
        const std::string* lead = nullptr;
        Step vertical, horizontal;
        std::size_t Size() const {
            return (lead ? lead->size() : 0) + vertical.Size() + horizontal.Size();
        }
        void AppendTo(std::string& out) const {
            if (lead) out += *lead;
            vertical.AppendTo(out);
            horizontal.AppendTo(out);
        }
    };
    Step Along(int from, int to, const std::string& one, const AppliedStrings& many,
               const AppliedStrings& at) const;
    Route Move(const Position& from, int row, int column) const;
    Step Vertical(int from, int to) const;
    Step Horizontal(int from, int to) const;
    // Brings the cursor to (row, column), by a move or by writing again the cells on the way
    // when that is shorter. `forGlyph`: a glyph is written there next.
    void GoTo(int row, int column, bool forGlyph);
    void WriteCell(int index);
    void WriteLastCell();
    // Erasing a blank run when that is shorter than writing it; true when done.
    bool EraseRun(int row, int& column);
    void ClearAll();
    bool PageIsAsWideAsTerminal() const { return columns_ == kColumns; }

    const TerminalCaps& caps_;
    bool utf8_;
    int colorMode_ = 0;
    int rows_ = kRows, columns_ = kColumns;
    std::array<std::string, 256> glyphBytes_{};
    std::array<char32_t, 256> glyphs_{};

    std::array<CellLook, kRows * kColumns> want_{};
    std::array<std::uint8_t, kRows * kColumns> wantByte_{};
    std::array<CellLook, kRows * kColumns> shown_{};
    std::array<bool, kRows * kColumns> known_{};
    // What the last frame was given, and the rows it left showing all of it: such a row given
    // the same again has nothing to write and is not looked at.
    ScreenImage given_{};
    std::array<bool, kRows> rowSettled_{};
    bool screenKnown_ = false;
    Pen pen_;
    bool penKnown_ = false;
    Position at_;
    int cursorShown_ = -1;  // -1 unknown, 0 hidden, 1 visible
    int cursorIndex_ = -1;  // the cell the cursor is wanted in, while it shows
    std::string* out_ = nullptr;
};

// The character a terminal without UTF-8 shows for a code page 437 byte.
char32_t AsciiStandIn(std::uint8_t ch);

}  // namespace vedo
