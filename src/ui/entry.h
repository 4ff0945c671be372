// Taking input: the one-line text field editor of the section screens, and the two plain line
// inputs (one value after "? ", or a whole line).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/ui.h"

namespace vedo {

// What the caller does with an entry's value: run with the value confirmed by Enter before the
// entry returns it, and meanwhile, whenever the work is kept, with the value the line typed so far
// would give (on the report for that moment only: it must change nothing but the report). An
// entry that would refuse the line runs nothing, so the stored value stays.
using TextStore = std::function<void(const std::string&)>;
using NumberStore = std::function<void(float)>;

// Key-by-key entry of at most FieldWidth characters, typing from FieldLabel's length right of
// FieldPosition. Returns EditResult as typed (empty when Enter was pressed without typing): the
// field's rule, applied where it is stored, mends its "," and ":". Esc abandons the section for
// the selector's "next" entry.
std::string TextFieldEditor(Ui& ui, std::string_view FieldLabel, int FieldPosition, int FieldWidth,
                            const TextStore& store = {});

// The line input for one text value: writes the prompt and "? ", drops blanks around the entry,
// takes a quoted value without its quotes, and asks again when a comma stands outside quotes.
// After Enter the cursor goes to the next row unless `stayOnLine`.
std::string ValueEntryText(Ui& ui, std::string_view prompt, bool stayOnLine = false,
                           const TextStore& store = {});
// The same for a number: an empty line gives 0; anything that is not a number is asked again.
float ValueEntryNumber(Ui& ui, std::string_view prompt, bool stayOnLine = false,
                       const NumberStore& store = {});
// The line input for a whole line: writes the prompt with no "? ", takes every character typed
// up to Enter, commas included, and moves to the next row.
std::string WholeLineEntry(Ui& ui, std::string_view prompt = {}, const TextStore& store = {});

// The most a line typed without a length of its own takes: far beyond any row, and short enough
// that a report of such texts stays well within what a load reads.
inline constexpr std::size_t kLongestLine = 4000;

// The echo of a line typed from `column` of `row` that has no length of its own: while it fits
// in front of the row's last column it stands as typed, the cursor after it; longer, its end is
// shown in place up to column 79, scrolled along as it grows, the cursor waiting in column 80.
// The caller changes the line by one character at a time and tells the echo.
class LineEcho {
  public:
    LineEcho(Console& con, int row, int column) : con_(con), row_(row), column_(column) {}
    // Columns the line is shown in (none when it starts in the last column).
    int Width() const { return Console::kColumns - column_; }
    // After a character was appended to `line`.
    void Appended(std::string_view line);
    // After the last character of `line` was taken back.
    void Removed(std::string_view line);
    // After a line of `length` characters was emptied.
    void Cleared(std::size_t length);

  private:
    void ShowEnd(std::string_view line);

    Console& con_;
    int row_, column_;
};

}  // namespace vedo
