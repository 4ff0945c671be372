#include "ui/entry.h"

#include "core/number_text.h"
#include "ui/boxes.h"

namespace vedo {

std::string TextFieldEditor(Ui& ui, std::string_view FieldLabel, int FieldPosition,
                            int FieldWidth) {
    Console& con = ui.console;
    con.Color(11, 1, 1);
    std::string EditResult;
    const auto [FieldRow, FieldColumn] = DecodePosition(FieldPosition);
    const int start = FieldColumn + static_cast<int>(FieldLabel.size());
    con.Locate(FieldRow, start);
    con.ShowCursor(true);
    con.CursorShape(0, 6);
    for (;;) {
        const Key key = ui.ReadKey();
        if (key.Is(keys::Enter)) break;
        if (key.Is(keys::Backspace)) {
            if (EditResult.empty()) {
                ui.Tone(tone::EmptyBackspace);
                continue;
            }
            EditResult.pop_back();
            con.Locate(FieldRow, start);
            con.Print(EditResult + " \x1D");
            continue;
        }
        if (key.Is(keys::Esc)) throw Abandon{Destination::To(Place::SelectorNext)};
        if (!key.IsExtended() && key.ch >= 32) {
            if (static_cast<int>(EditResult.size()) + 1 > FieldWidth) {
                ui.Tone(tone::Refused);
                continue;
            }
            EditResult += static_cast<char>(key.ch);
            con.Print(std::string(1, static_cast<char>(key.ch)));
        }
    }
    EditResult = ReplaceCommaColon(EditResult);
    con.Color(7, 1, 1);
    return EditResult;
}

namespace {

// The platform's line editor: printable characters are echoed at the cursor up to the end of the
// row, Backspace takes the last one back, Esc clears the line, Enter ends it. Other keys do
// nothing.
std::string EditLine(Ui& ui) {
    Console& con = ui.console;
    con.ShowCursor(true);
    std::string line;
    const int row = con.CursorRow();
    const int start = con.CursorColumn();
    const int room = Console::kColumns - start;  // keeps the cursor on the row
    for (;;) {
        const Key key = ui.ReadKey();
        if (key.Is(keys::Enter)) return line;
        if (key.Is(keys::Backspace)) {
            if (line.empty()) continue;
            line.pop_back();
            con.Locate(row, start + static_cast<int>(line.size()));
            con.Print(" \x1D");
            continue;
        }
        if (key.Is(keys::Esc)) {
            // Esc clears the line, as the PC's line input did.
            con.Locate(row, start);
            con.Print(std::string(line.size(), ' '));
            con.Locate(row, start);
            line.clear();
            continue;
        }
        if (key.IsExtended() || key.ch < 32) continue;
        if (static_cast<int>(line.size()) >= room) {
            ui.Beep();
            continue;
        }
        line += static_cast<char>(key.ch);
        con.Print(std::string(1, static_cast<char>(key.ch)));
    }
}

// Asks again after a refused entry: the reason on the next row, then the prompt once more.
void AskAgain(Ui& ui, std::string_view reason, std::string_view prompt) {
    ui.console.NewLine();
    ui.console.PrintLine(reason);
    ui.console.Print(std::string(prompt) + "? ");
}

// The value of a text entry, or nothing when it must be asked again.
std::optional<std::string> TextValue(const std::string& line) {
    const std::string t = Trim(line);
    if (!t.empty() && t.front() == '"') {
        const std::size_t close = t.find('"', 1);
        if (close == std::string::npos) return t.substr(1);
        if (Trim(std::string_view(t).substr(close + 1)).empty()) return t.substr(1, close - 1);
        return std::nullopt;
    }
    if (t.find(',') != std::string::npos) return std::nullopt;
    return t;
}

}  // namespace

std::string ValueEntryText(Ui& ui, std::string_view prompt, bool stayOnLine) {
    ui.console.Print(std::string(prompt) + "? ");
    for (;;) {
        const std::string line = EditLine(ui);
        if (const std::optional<std::string> value = TextValue(line)) {
            if (!stayOnLine) ui.console.NewLine();
            return *value;
        }
        AskAgain(ui, "?One value only, please: put a text with commas in double quotes", prompt);
    }
}

float ValueEntryNumber(Ui& ui, std::string_view prompt, bool stayOnLine) {
    ui.console.Print(std::string(prompt) + "? ");
    for (;;) {
        const std::string line = EditLine(ui);
        const std::string t = Trim(line);
        if (t.empty() || IsNumberText(t)) {
            if (!stayOnLine) ui.console.NewLine();
            return t.empty() ? 0.0f : static_cast<float>(NumericValue(t));
        }
        AskAgain(ui, "?That is not a number: type digits, please", prompt);
    }
}

std::string WholeLineEntry(Ui& ui, std::string_view prompt) {
    ui.console.Print(prompt);
    std::string line = EditLine(ui);
    ui.console.NewLine();
    return line;
}

}  // namespace vedo
