// One printer line of a side of the form as a row of items, each at its column. An item has the
// room up to the column where the line's next item starts (column 80 for the last), so the side
// always keeps its number of lines: a longer text is cut there and a number too wide for its
// room fills it with "*". The same line is printed, looked at in the preview, and checked for
// what will be cut before printing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "printing/printer.h"
#include "report/field_catalogue.h"

namespace vedo {

// The field behind an item, as the cut list names it: its catalogue entry and where it is typed
// (a section letter, or "Settings" for the appraiser's name). Only what is no field of the report
// has a name of its own. Nothing here is a string made for each item: the cut list's texts are
// made only for what is cut.
struct PrintedField {
    FieldRef field;
    std::string_view section;
    std::string_view name = {};
};

// A text or number that did not fit its room on the line.
struct CutText {
    std::string field;    // the field's catalogue name (`subject.owner`)
    std::string caption;  // the entry's caption
    std::string section;
    int side = 0;
    int line = 0;    // line of the side, from 1
    int column = 0;  // where the item starts
    int width = 0;   // the columns it was given
    friend bool operator==(const CutText&, const CutText&) = default;
};

class FormLine {
  public:
    // A report text, as stored, cut to its room.
    FormLine& Text(int column, std::string_view text, PrintedField field);
    // A number already laid out (plain or by a mask); one wider than its room becomes stars.
    FormLine& Number(int column, std::string text, PrintedField field);
    // Something of the layout's own: a mark, a spelled-out box, a cell of fixed width, or an
    // empty item that only brings the head to its column.
    FormLine& Mark(int column, std::string_view text = {});

    // Lays the line out on the head (without the line end) and adds what was cut to `cuts`.
    void Render(Printer& head, int lineNumber, std::vector<CutText>* cuts) const;

  private:
    enum class Kind { Text, Number, Mark };
    struct Item {
        int column;
        std::string text;
        Kind kind;
        PrintedField field;
    };
    std::vector<Item> items_;
};

}  // namespace vedo
