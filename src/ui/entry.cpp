#include "ui/entry.h"

#include <algorithm>
#include <optional>

#include "core/number_text.h"
#include "ui/boxes.h"
#include "ui/dialog_box.h"
#include "ui/palette.h"

namespace vedo {

void LineEcho::Appended(std::string_view line) {
    if (static_cast<int>(line.size()) <= Width()) {
        con_.Print(line.substr(line.size() - 1));
        return;
    }
    ShowEnd(line);
}

void LineEcho::Removed(std::string_view line) {
    if (static_cast<int>(line.size()) >= Width()) {
        ShowEnd(line);
        return;
    }
    con_.Locate(row_, column_ + static_cast<int>(line.size()));
    con_.Print(" \x1D");
}

void LineEcho::Cleared(std::size_t length) {
    con_.Locate(row_, column_);
    const auto width = static_cast<std::size_t>(std::max(Width(), 0));
    con_.Print(std::string(std::min(length, width), ' '));
    con_.Locate(row_, column_);
}

void LineEcho::ShowEnd(std::string_view line) {
    // The last column stays blank for the cursor: what stood there belongs to no text typed here.
    con_.Locate(row_, column_);
    con_.Print(std::string(line.substr(line.size() - static_cast<std::size_t>(Width()))) + " ");
    con_.Locate(row_, Console::kColumns);
}

namespace {

// What confirming the entry now would do: nothing at all for an entry whose value goes nowhere
// near the report (a file name, a data path).
template <class Store, class Confirm>
std::function<void()> Unconfirmed(const Store& store, Confirm confirm) {
    if (!store) return {};
    return confirm;
}

}  // namespace

std::string TextFieldEditor(Ui& ui, std::string_view FieldLabel, int FieldPosition, int FieldWidth,
                            const TextStore& store) {
    Console& con = ui.console;
    con.Color(kScreenPalette.Entry, kScreenPalette.Screen, kScreenPalette.Screen);
    std::string EditResult;
    const UnconfirmedEntry pending(ui, Unconfirmed(store, [&] { store(EditResult); }));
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
        if (key.IsScan(keys::NotInCodePage)) {
            ui.Tone(tone::Refused);
            continue;
        }
        if (!key.IsExtended() && key.ch >= 32) {
            if (static_cast<int>(EditResult.size()) + 1 > FieldWidth) {
                ui.Tone(tone::Refused);
                continue;
            }
            EditResult += static_cast<char>(key.ch);
            con.Print(std::string(1, static_cast<char>(key.ch)));
        }
    }
    ScreenColours(con);
    if (store) store(EditResult);
    return EditResult;
}

namespace {

// The platform's line editor: printable characters are echoed at the cursor, and once the line
// reaches the end of the row it scrolls in place within it; Backspace takes the last one back, Esc
// clears the line, Enter ends it. Other keys do nothing. `first`, when given, is taken as the
// first key typed. `line` is the caller's, so that what is typed can be kept before Enter.
std::string EditLine(Ui& ui, std::string& line, std::optional<Key> first = std::nullopt) {
    Console& con = ui.console;
    con.ShowCursor(true);
    line.clear();
    LineEcho echo(con, con.CursorRow(), con.CursorColumn());
    for (;;) {
        const Key key = first ? *first : ui.ReadKey();
        first.reset();
        if (key.Is(keys::Enter)) return line;
        if (key.Is(keys::Backspace)) {
            if (line.empty()) continue;
            line.pop_back();
            echo.Removed(line);
            continue;
        }
        if (key.Is(keys::Esc)) {
            // Esc clears the line, as the PC's line input did.
            echo.Cleared(line.size());
            line.clear();
            continue;
        }
        if (key.IsScan(keys::NotInCodePage)) {
            ui.Tone(tone::Refused);
            continue;
        }
        if (key.IsExtended() || key.ch < 32) continue;
        // An entry that starts in the last column has no room to show anything in.
        if (line.size() >= kLongestLine || echo.Width() <= 0) {
            ui.Tone(tone::Refused);
            continue;
        }
        line += static_cast<char>(key.ch);
        echo.Appended(line);
    }
}

// Where a value entry began: the screen as it was before its prompt, the place and the colours,
// so that a refused entry can be asked again exactly there.
struct EntryStart {
    explicit EntryStart(const Console& con)
        : screen(con.SaveImage()),
          row(con.CursorRow()),
          column(con.CursorColumn()),
          fg(con.Foreground()),
          bg(con.Background()),
          border(con.Border()) {}

    void PutBack(Console& con) const {
        con.LoadImage(0, screen);
        con.Color(fg, bg, border);
        con.Locate(row, column);
    }

    std::string screen;
    int row, column;
    int fg, bg, border;
};

// The reason for a refusal in a box of the message-box shape, on rows clear of the entry's row.
void RefusalBox(Console& con, std::string_view reason, int entryRow) {
    const int length = static_cast<int>(reason.size());
    const int c = BoxColumn(length);
    const int top = entryRow <= 12 ? 16 : 5;
    const DialogBox box = MessageBoxAt(top, c, length);
    box.Draw(con);
    box.Say(con, 0, reason);
}

// A refused entry: the tone and the reason in a box until the next key, then the screen as it was
// before the entry, the prompt again at the same place, and that key as the first of the new
// entry. Nothing the screen showed is lost, and the next prompt never lands inside the message.
std::string AskAgain(Ui& ui, const EntryStart& start, std::string_view reason,
                     std::string_view prompt, std::string& line) {
    Console& con = ui.console;
    ui.Tone(tone::Refused);
    RefusalBox(con, reason, start.row);
    con.Color(start.fg, start.bg, start.border);
    con.Locate(start.row, start.column + static_cast<int>(prompt.size()) + 2);
    Key key;
    try {
        key = ui.ReadKey();
    } catch (const Abandon&) {
        // F9 or F10: the screens behind do not always clear it, so the box must not stay.
        start.PutBack(con);
        throw;
    } catch (const ScreenKey&) {
        start.PutBack(con);
        throw;
    }
    start.PutBack(con);
    con.Print(std::string(prompt) + "? ");
    return EditLine(ui, line, key);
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

std::string ValueEntryText(Ui& ui, std::string_view prompt, bool stayOnLine,
                           const TextStore& store) {
    std::string typing;
    const UnconfirmedEntry pending(
        ui, Unconfirmed(store, [&] {
            if (const std::optional<std::string> value = TextValue(typing)) store(*value);
        }));
    const EntryStart start(ui.console);
    ui.console.Print(std::string(prompt) + "? ");
    std::string line = EditLine(ui, typing);
    for (;;) {
        if (const std::optional<std::string> value = TextValue(line)) {
            if (!stayOnLine) ui.console.NewLine();
            if (store) store(*value);
            return *value;
        }
        line =
            AskAgain(ui, start, "One value only, please: put a text with commas in double quotes",
                     prompt, typing);
    }
}

namespace {

// The number a line gives, or nothing when it is no number.
std::optional<float> NumberValue(const std::string& line) {
    const std::string t = Trim(line);
    if (t.empty()) return 0.0f;
    if (!IsNumberText(t)) return std::nullopt;
    return static_cast<float>(NumericValue(t));
}

}  // namespace

float ValueEntryNumber(Ui& ui, std::string_view prompt, bool stayOnLine, const NumberStore& store) {
    std::string typing;
    const UnconfirmedEntry pending(ui, Unconfirmed(store, [&] {
                                       if (const std::optional<float> value = NumberValue(typing))
                                           store(*value);
                                   }));
    const EntryStart start(ui.console);
    ui.console.Print(std::string(prompt) + "? ");
    std::string line = EditLine(ui, typing);
    for (;;) {
        if (const std::optional<float> value = NumberValue(line)) {
            if (!stayOnLine) ui.console.NewLine();
            if (store) store(*value);
            return *value;
        }
        line = AskAgain(ui, start, "That is not a number: type digits, please", prompt, typing);
    }
}

std::string WholeLineEntry(Ui& ui, std::string_view prompt, const TextStore& store) {
    std::string typing;
    const UnconfirmedEntry pending(ui, Unconfirmed(store, [&] { store(typing); }));
    ui.console.Print(prompt);
    std::string line = EditLine(ui, typing);
    ui.console.NewLine();
    if (store) store(line);
    return line;
}

}  // namespace vedo
