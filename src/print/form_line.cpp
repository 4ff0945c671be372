/*
 * Collects the items of one printer line and lays them out in the order they were added. Each
 * item's room depends on the column of the one after it, so nothing is measured or cut until
 * Render, which can run repeatedly because it leaves the items unchanged.
 */
#include "print/form_line.h"

#include <algorithm>

namespace vedo {

FormLine& FormLine::Text(int column, std::string_view text, PrintedField field) {
    // The text is copied, but the views inside `field` are not: what they point to must outlive
    // the line.
    items_.push_back({column, std::string(text), Kind::Text, std::move(field)});
    return *this;
}

FormLine& FormLine::Number(int column, std::string text, PrintedField field) {
    items_.push_back({column, std::move(text), Kind::Number, std::move(field)});
    return *this;
}

FormLine& FormLine::Mark(int column, std::string_view text) {
    items_.push_back({column, std::string(text), Kind::Mark, {}});
    return *this;
}

void FormLine::Render(Printer& head, int lineNumber, std::vector<CutText>* cuts) const {
    auto clamped = [](int column) { return std::clamp(column, 1, Printer::kWidth); };
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        const int column = clamped(item.column);
        // Items at columns 10 and 15 give the first a room of 5: a six-character text loses its
        // last character, a six-digit number prints as five stars.
        const int limit =
            i + 1 < items_.size() ? clamped(items_[i + 1].column) : Printer::kWidth + 1;
        // Columns that run backwards come only from codes that name no box: such an item has no
        // room at all, and the items after it keep theirs.
        const bool noRoom = limit <= column || column < head.Column();
        const int room = noRoom ? 0 : limit - column;
        const bool fits = item.text.size() <= static_cast<std::size_t>(room);
        if (!fits && item.kind != Kind::Mark && cuts) {
            const PrintedField& f = item.field;
            const std::string name = f.field.entry ? f.field.Name() : std::string(f.name);
            const std::string caption = f.field.entry ? std::string(f.field.entry->caption) : name;
            // The side stays 0 here, since a line does not know which side it is on.
            cuts->push_back({name, caption, std::string(f.section), 0, lineNumber, column, room});
        }
        if (noRoom) continue;
        head.Tab(column);
        if (fits)
            head.Text(item.text);
        else if (item.kind == Kind::Number)
            head.Text(std::string(static_cast<std::size_t>(room), '*'));
        else
            head.Text(std::string_view(item.text).substr(0, static_cast<std::size_t>(room)));
    }
}

}  // namespace vedo
