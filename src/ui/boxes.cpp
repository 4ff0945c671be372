#include "ui/boxes.h"

#include <algorithm>

namespace vedo {

namespace {

enum class BoxKind { Centre, Upper, Prompt, PrintStatus };

void DrawBox(Ui& ui, std::string_view message, BoxKind kind) {
    Console& con = ui.console;
    // The caller may pass MessageText itself: keep the text before it is replaced.
    const std::string text(message);
    ui.MessageText = text;
    const int length = static_cast<int>(text.size());
    const int top = kind == BoxKind::Upper ? 8 : 11;
    // A text too long to stand centred moves left so that the box and its shadow stay on the
    // screen; at 75 characters the shadow is one column narrow.
    const bool wideShadow = (kind == BoxKind::Centre || kind == BoxKind::Upper) && length <= 74;
    const int c = std::max(1, std::min(BoxColumn(length), (wideShadow ? 75 : 76) - length));
    const std::string shadow(wideShadow ? 2 : 1, ' ');
    const std::string body(static_cast<std::size_t>(length + 4), ' ');

    con.Color(4, 7);
    con.Locate(top, c);
    con.Print(std::string(static_cast<std::size_t>(length + 4), '\xDF'));
    con.Locate(top + 1, c);
    con.Print(body);
    con.Color(0, 0);
    con.Print(shadow);
    con.Color(4, 7);
    con.Locate(top + 2, c);
    con.Print(body);
    con.Color(0, 0);
    con.Print(shadow);
    con.Locate(top + 3, c + 1);
    con.Print(std::string(static_cast<std::size_t>(length + (wideShadow ? 5 : 4)), ' '));
    const bool blinking = kind == BoxKind::Upper || kind == BoxKind::PrintStatus;
    con.Color(blinking ? 20 : 1, 7);
    con.Locate(top + 1, c + 2);
    con.Print(text);
    if (blinking)
        con.Color(7, 1, 1);
    else
        con.Color(1, 7);
}

}  // namespace

void DialogFrame(Console& con, int width, int lastRow) {
    const std::string across(static_cast<std::size_t>(width), ' ');
    con.Color(4, 7);
    con.Locate(1, 1);
    con.Print(std::string(static_cast<std::size_t>(width), '\xDF'));
    for (int row = 2; row <= lastRow; ++row) {
        con.Color(1, 7);
        con.Locate(row, 1);
        con.Print(across);
        con.Color(0, 0);
        con.Print("  ");
    }
    con.Color(0, 0);
    con.Locate(lastRow + 1, 3);
    con.Print(across);
}

void CentreBox(Ui& ui, std::string_view text) {
    DrawBox(ui, text, BoxKind::Centre);
}
void UpperBox(Ui& ui, std::string_view text) {
    DrawBox(ui, text, BoxKind::Upper);
}
void PromptBox(Ui& ui, std::string_view text) {
    DrawBox(ui, text, BoxKind::Prompt);
}
void PrintStatusBox(Ui& ui, std::string_view text) {
    DrawBox(ui, text, BoxKind::PrintStatus);
}

void StatusLine(Ui& ui, std::string_view currentFileName) {
    Console& con = ui.console;
    if (currentFileName != "DEFAULT.RPT") {
        con.Locate(1, 55);
        con.Color(3);
        con.Print("File:  ");
        con.Color(14);
        con.PrintLine(currentFileName);
    }
    con.Color(7);
}

void StandardKeyLabels(Ui& ui) {
    KeyLine& keys = ui.console.Keys();
    keys.labels = {"=Help ", "", "", "", "", "", "", "", "=Next ", "=Menu"};
    ui.standardTraps = true;
}

void PrintKeyLabels(Ui& ui) {
    KeyLine& keys = ui.console.Keys();
    keys.labels = {};
    keys.labels[7] = "=Stop";
    ui.f8Trapped = true;
    ui.console.Color(7, 1, 1);
}

void StartupPause(Ui& ui) {
    ui.io.Idle(ui.console, 9000);
}

}  // namespace vedo
