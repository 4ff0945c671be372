/*
 * Works out what the terminal should show as plain data, without writing to it. The page and the
 * key line become one image of cells, two images can be compared to count their differences, and a
 * screen that is too small gets a worded message instead. The functions share no state.
 */
#include "terminal/terminal_screen.h"

#include <sstream>

namespace vedo {

ScreenImage ComposeScreen(const Console& console) {
    ScreenImage image;
    const std::uint8_t* page = console.Page(0);
    // Two bytes a cell, character then attribute: cell 81 comes from bytes 162 and 163.
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = {page[2 * i], page[2 * i + 1]};
    const KeyLine& keyLine = console.Keys();
    if (!keyLine.shown) return image;

    const std::string row = keyLine.Row();
    ScreenCell* last = &image[static_cast<std::size_t>((Console::kRows - 1) * Console::kColumns)];
    for (int c = 0; c < Console::kColumns; ++c)
        last[c] = {static_cast<std::uint8_t>(row[static_cast<std::size_t>(c)]), kKeyNumberAttr};
    // Eight columns a key: the number, then the label in reverse video.
    constexpr int kEntryWidth = Console::kColumns / 10;
    for (int k = 0; k < 10; ++k) {
        // Key 10 has a two-digit number, leaving 6 columns for its label where the others have 7;
        // the highlight stops there, short of the next number.
        const int numberWidth = k == 9 ? 2 : 1;
        const int labelWidth =
            std::min<int>(static_cast<int>(keyLine.labels[static_cast<std::size_t>(k)].size()),
                          kEntryWidth - numberWidth);
        for (int i = 0; i < labelWidth; ++i)
            last[k * kEntryWidth + numberWidth + i].attr = kKeyLabelAttr;
    }
    // After the labels, so that the notice's colours win where they overlap.
    for (int i = 0; i < keyLine.NoticeLength(); ++i)
        last[KeyLine::kNoticeColumn + i].attr = kKeyNoticeAttr;
    return image;
}

int ChangedCells(const ScreenImage& a, const ScreenImage& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

std::vector<std::string> SizeMessageLines(int width, int height) {
    std::ostringstream need, have;
    need << "VEDO needs a terminal of at least " << Console::kColumns << " x " << Console::kRows;
    have << "this one is " << width << " x " << height << ".";
    const std::string whole = need.str() + " - " + have.str() + " Please enlarge it.";
    // Tested before the cast, as a negative difference would wrap to a huge room.
    const std::size_t room = width > 2 ? static_cast<std::size_t>(width - 2) : 1;
    if (whole.size() <= room) return {whole};
    // Too narrow for one line: a line per part, each broken between words where it must be.
    std::vector<std::string> lines;
    for (const std::string& part :
         {need.str() + " -", have.str(), std::string("Please enlarge it.")}) {
        std::istringstream words(part);
        std::string word, line;
        while (words >> word) {
            // The 1 is the joining space: at width 30 (room 28) "VEDO needs a terminal of at"
            // takes 27, so "least" starts a new line.
            if (!line.empty() && line.size() + 1 + word.size() > room) {
                lines.push_back(line);
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
        }
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

}  // namespace vedo
