#include "ui/boxes.h"

#include <algorithm>

#include "ui/dialog_box.h"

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
    const DialogBox box = MessageBoxAt(top, c, length, wideShadow ? 2 : 1);
    box.Draw(con);
    const bool blinking = kind == BoxKind::Upper || kind == BoxKind::PrintStatus;
    box.Say(con, 0, text, blinking ? &DialogPalette::Urgent : &DialogPalette::Text);
    if (blinking) ScreenColours(con);
}

}  // namespace

void DialogFrame(Console& con, int width, int lastRow) {
    CornerDialog(width, lastRow).Draw(con);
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
        con.Color(kScreenPalette.FileCaption);
        con.Print("File:  ");
        con.Color(kScreenPalette.FileName);
        con.PrintLine(currentFileName);
    }
    con.Color(kScreenPalette.Label);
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
    ScreenColours(ui.console);
}

void StartupPause(Ui& ui) {
    ui.io.Idle(ui.console, 9000);
}

}  // namespace vedo
