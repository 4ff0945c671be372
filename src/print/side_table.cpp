/*
 * Turns a side's table of rows into printer lines. LayRows builds one line for each row, LayItem
 * adds each item by the way it is shown, and computed items hand over to their own function.
 */
#include "print/side_table.h"

#include "core/number_text.h"

namespace vedo::side {

namespace {

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The view points into kLetters, so it outlives the call: 'C' gives substr(2, 1), "C". A screen
// outside A to Z gives an empty view.
std::string_view SectionLetter(char screen) {
    if (screen < 'A' || screen > 'Z') return {};
    return kLetters.substr(static_cast<std::size_t>(screen - 'A'), 1);
}

void LayItem(FormLine& l, const Sheet& sheet, const Item& item) {
    if (item.when && !item.when(sheet.report)) return;
    switch (item.shown) {
        case Shown::Text:
            l.Text(item.column, Text(sheet.report, item.field), Printed(item));
            break;
        case Shown::Plain:
            l.Number(item.column, NumberText(Number(sheet.report, item.field)), Printed(item));
            break;
        case Shown::Amount:
            l.Number(item.column, FormatUsing(kAmountMask, Number(sheet.report, item.field)),
                     Printed(item));
            break;
        case Shown::Mark:
            l.Mark(item.column, item.text);
            break;
        case Shown::Computed:
            item.lay(l, sheet, item);
            break;
    }
}

}  // namespace

PrintedField Printed(FieldRef field, const Item& item) {
    return {field, SectionLetter(item.screen)};
}

PrintedField Printed(const Item& item) {
    return Printed(item.field, item);
}

void LayRows(std::span<const Row> rows, int sideNumber, const Sheet& sheet, SideOutput& out) {
    int lineNumber = 0;
    for (const Row& row : rows) {
        FormLine line;
        // The item is copied because the table is constant; an item with its own letter, such as
        // 'R' in an 'S' row, keeps it.
        for (Item item : row.items) {
            if (!item.screen) item.screen = row.screen;
            LayItem(line, sheet, item);
        }
        // A row without items still goes out as a blank line, keeping later lines in place.
        out.Line(sideNumber, ++lineNumber, line);
    }
}

}  // namespace vedo::side
