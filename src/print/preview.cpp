/*
 * Shows laid-out sides on the screen in a window of 23 lines that the cursor keys move. The chosen
 * pages are laid out once and joined into one run of lines, so scrolling passes from side one into
 * side two without a break. Each turn of the key loop draws the window afresh from `top`, an index
 * from 0 into that run, and then waits for a key.
 */
#include "print/preview.h"

#include <algorithm>

#include "ui/boxes.h"
#include "ui/palette.h"

namespace vedo {

namespace {

constexpr int kShownLines = 23;  // rows 1 to 23; row 24 is the status row, 25 the keys
constexpr std::string_view kKeysHelp = "Esc = Print menu";

const char* SideName(int side) {
    return side == 2 ? "Side two" : "Side one";
}

struct ShownLine {
    const SidePage* page;
    int line;  // from 1
};

// The result points into `pages`, which must stay alive and unchanged in size while it is used.
std::vector<ShownLine> AllLines(const std::vector<SidePage>& pages) {
    std::vector<ShownLine> all;
    for (const SidePage& page : pages)
        for (int n = 1; n <= static_cast<int>(page.lines.size()); ++n) all.push_back({&page, n});
    return all;
}

void Draw(Ui& ui, const PrinterSink* printer, const std::vector<SidePage>& pages,
          const std::vector<ShownLine>& all, int top) {
    Console& con = ui.console;
    for (int row = 1; row <= kShownLines; ++row) {
        const int index = top + row - 1;
        std::string text;
        if (index < static_cast<int>(all.size()))
            text = all[static_cast<std::size_t>(index)].page->lines[static_cast<std::size_t>(
                all[static_cast<std::size_t>(index)].line - 1)];
        // Padding with blanks wipes what the row showed before, also on rows past the last line.
        text.resize(Console::kColumns, ' ');
        // As the destination will print it: a page printer has no "░", only its "#".
        if (printer)
            for (char& c : text)
                c = static_cast<char>(printer->PrintedAs(static_cast<std::uint8_t>(c)));
        con.Color(kPreviewPalette.Ink, kPreviewPalette.Paper);
        con.Locate(row, 1);
        con.Print(text);
        if (index >= static_cast<int>(all.size())) continue;
        const ShownLine& shown = all[static_cast<std::size_t>(index)];
        // The row is already printed whole; each cut item's room is now printed over it in the
        // highlight colours. A cut of width 0 had no room on the line, so it has nothing to
        // highlight.
        for (const CutText& cut : shown.page->cuts) {
            if (cut.line != shown.line || cut.width <= 0) continue;
            con.Color(kPreviewPalette.CutInk, kPreviewPalette.CutPaper);
            con.Locate(row, cut.column);
            // Cut columns count from 1, string positions from 0. Taking the piece from `text`
            // keeps the characters already changed for the printer.
            con.Print(text.substr(static_cast<std::size_t>(cut.column - 1),
                                  static_cast<std::size_t>(cut.width)));
        }
    }
    std::string status = PreviewStatus(pages, top);
    const std::size_t keysAt = Console::kColumns - kKeysHelp.size();
    // Pads or cuts the status so that the key help ends exactly at the right edge.
    status.resize(keysAt, ' ');
    status += kKeysHelp;
    con.Color(kPreviewPalette.StatusInk, kPreviewPalette.StatusPaper);
    con.Locate(24, 1);
    con.Print(status);
    con.Color(kScreenPalette.Label, kScreenPalette.Screen);
}

}  // namespace

std::string PreviewStatus(const std::vector<SidePage>& pages, int top) {
    std::string status;
    int first = 0;                         // index of the page's first line among all
    const int bottom = top + kShownLines;  // one past the last shown
    for (const SidePage& page : pages) {
        const int count = static_cast<int>(page.lines.size());
        const int from = std::max(top, first), to = std::min(bottom, first + count);
        if (from < to) {
            if (!status.empty()) status += "   ";
            status += std::string(SideName(page.side)) + "  lines " +
                      std::to_string(from - first + 1) + "-" + std::to_string(to - first) + " of " +
                      std::to_string(count);
        }
        first += count;
    }
    return status;
}

Destination PreviewSides(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    ScreenColours(con);
    con.Clear();
    PromptBox(ui, "Preview which side?  Press <1>, <2> or <B>");
    const Key choice = ui.WaitKey();
    ScreenColours(con);
    std::vector<SidePage> pages;
    // B satisfies both tests and so lays out side one, then side two; a key that matches neither
    // leaves `pages` empty and goes back to the menu.
    if (choice.Is('1') || choice.Is('b') || choice.Is('B')) pages.push_back(LaySidePage(p, 1));
    if (choice.Is('2') || choice.Is('b') || choice.Is('B')) pages.push_back(LaySidePage(p, 2));
    if (pages.empty()) return Destination::To(Place::PrintMenu);

    const std::vector<ShownLine> all = AllLines(pages);
    // The highest `top` that still fills the screen: 85 lines give 62, and 23 or fewer give 0, so
    // such a preview does not scroll.
    const int last = std::max(0, static_cast<int>(all.size()) - kShownLines);
    int top = 0;
    con.Clear();
    for (;;) {
        Draw(ui, p.printerSink.get(), pages, all, top);
        const Key key = ui.WaitKey();
        if (key.Is(keys::Esc)) return Destination::To(Place::PrintMenu);
        if (!key.IsExtended()) continue;
        switch (key.scan) {
            case keys::Up:
                top -= 1;
                break;
            case keys::Down:
                top += 1;
                break;
            case keys::PgUp:
                top -= kShownLines;
                break;
            case keys::PgDn:
                top += kShownLines;
                break;
            case keys::Home:
                top = 0;
                break;
            case keys::End:
                top = last;
                break;
            default:
                break;
        }
        // The moves above may overshoot either end; this brings `top` back into range before Draw
        // uses it as an index.
        top = std::clamp(top, 0, last);
    }
}

}  // namespace vedo
