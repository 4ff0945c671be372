// What one terminal type can do, read once from its terminfo description: the strings that move
// the cursor, erase, set colours and attributes, enter and leave full-screen mode, and the
// strings its keys send. Everything is copied out, so no terminfo state outlives the reading.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/key.h"

namespace vedo {

// A parameterised string (a cursor address, a move or an erase of n cells), applied to its
// parameters when a position or count is first asked for and kept: a run needs few of them, and
// applying all 2,000 addresses and the counts at the start took more than the rest of the
// start-up. Empty strings where the terminal has no such capability.
class AppliedStrings {
  public:
    AppliedStrings() = default;
    // For the indices from `first` up to `count`: one parameter, the index; with `columns`,
    // two: the index's row and column in rows of that many columns.
    AppliedStrings(std::string format, std::size_t first, std::size_t count, int columns = 0);

    const std::string& operator[](std::size_t i) const;
    bool empty() const { return format_.empty(); }

  private:
    // Where the string is its parameters in decimal between fixed texts (as "\e[%i%p1%d;%p2%dH"
    // gives), it is put together from those texts: a hundredth of the work of applying the
    // format, which a start's first frames did some 200 times. Found when first needed, and
    // only where the format gives the same at positions over the whole page.
    struct Shape {
        std::string before, between, after;
        int add = 0;  // what the format adds to each parameter (%i: one)
    };
    std::string Make(const Shape& shape, int a, int b) const;
    std::string Applied(int a, int b) const;
    std::optional<Shape> FindShape() const;

    std::string format_;
    std::size_t first_ = 0, count_ = 0;
    int columns_ = 0;
    mutable bool shapeLooked_ = false;
    mutable std::optional<Shape> shape_;
    // Only what was asked for is kept: for each index its place in `applied_` + 1 (0: not yet),
    // which is a deque so that a string handed out stays where it is.
    mutable std::vector<std::uint16_t> slot_;
    mutable std::deque<std::string> applied_;
};

struct TerminalCaps {
    static constexpr int kRows = Console::kRows;
    static constexpr int kColumns = Console::kColumns;

    std::string type;

    // Flags and numbers.
    bool autoMargins = false;     // am: writing the last column moves on to the next row
    bool eatsNewline = false;     // xenl: ... only when the next character comes
    bool backColorErase = false;  // bce: erasing fills with the current background
    int colors = 0;
    int lines = 0, columns = 0;  // the size the description gives, for terminals without one

    // Plain strings; empty where the terminal has none.
    std::string clear, home, carriageReturn, up1, down1, left1, right1, clearToEnd;
    std::string hideCursor, showCursor, enterFullScreen, leaveFullScreen, keypadOn, keypadOff;
    std::string resetAttributes, bold, blink, reverse, bell;
    std::string marginsOff, marginsOn, insertCharacter;

    // Parameterised strings by their parameters.
    AppliedStrings address;                               // [row * kColumns + column], 0-based
    AppliedStrings column, right, left, eraseCharacters;  // [n], n up to kColumns
    AppliedStrings row, down, up;                         // [n], n up to kRows
    std::array<std::string, 16> foreground{};  // by the terminal's colour numbers (ANSI order)
    std::array<std::string, 8> background{};

    // Where colours and attributes are ANSI SGR sequences, their parameters, so that several
    // changes go out as one sequence; nothing where the terminal uses some other form.
    struct SgrParameters {
        std::array<std::string, 16> foreground{};
        std::array<std::string, 8> background{};
        std::string bold, blink, reverse;
    };
    std::optional<SgrParameters> sgr;

    // The strings the keys send, with the key each stands for.
    std::vector<std::pair<std::string, Key>> keys;

    // Reads the description of `type` (nullptr: $TERM). Throws std::runtime_error, with a
    // message for the user, when the type is unknown or cannot address the cursor.
    static TerminalCaps Load(const char* type, int fd);

    // The bytes that leave full-screen mode and give the terminal back in its normal state.
    std::string LeaveSequence() const;
    std::string EnterSequence() const;
};

}  // namespace vedo
