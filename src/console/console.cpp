/*
 * Keeps a text screen in memory as pairs of bytes, a character and then its attribute, and writes
 * text to page 0 at a 1-based cursor. Colour calls touch no cell; they set the attribute that
 * later writes use. The column may stand at 81: column 80 has just been filled, and the wrap waits
 * for the next character. The public methods here that change page 0 or move the cursor raise the
 * generation count, and a new one must do so too, or a renderer that compares counts may skip the
 * change.
 */
#include "console/console.h"

#include <algorithm>
#include <cstring>

namespace vedo {

std::string KeyLine::Row() const {
    // Eight columns a key, as the PC's own key line did, so the row is always 80 wide.
    std::string row;
    for (int i = 0; i < 10; ++i) {
        std::string entry = std::to_string(i + 1) + labels[static_cast<std::size_t>(i)];
        entry.resize(8, ' ');
        row += entry;
    }
    row.resize(Console::kColumns, ' ');
    if (const int length = NoticeLength(); length > 0)
        row.replace(static_cast<std::size_t>(kNoticeColumn), static_cast<std::size_t>(length),
                    notice.substr(0, static_cast<std::size_t>(length)));
    return row;
}

int KeyLine::NoticeLength() const {
    // Up to the last free place before the first key with a label after F1.
    int end = 9 * 8 - 1;
    // Key k starts at column k * 8, so an end of k * 8 - 1 leaves one blank before its label. A
    // label on F8 (k = 7) gives 55, room for 47 characters; no label gives 71, room for 63. A
    // label on F2 gives room for -1, which the max below turns into 0.
    for (int k = 1; k < 9; ++k)
        if (!labels[static_cast<std::size_t>(k)].empty()) {
            end = k * 8 - 1;
            break;
        }
    return std::max(0, std::min(static_cast<int>(notice.size()), end - kNoticeColumn));
}

Console::Console() {
    for (int p = 0; p < kPages; ++p)
        for (int i = 0; i < kColumns * kRows; ++i) {
            memory_[static_cast<std::size_t>(p * kPageBytes + 2 * i)] = ' ';
            memory_[static_cast<std::size_t>(p * kPageBytes + 2 * i + 1)] = 0x07;
        }
}

void Console::Color(int fg) {
    fg_ = fg & 31;
}
void Console::Color(int fg, int bg) {
    fg_ = fg & 31, bg_ = bg & 7;
}
void Console::Color(int fg, int bg, int border) {
    fg_ = fg & 31, bg_ = bg & 7, border_ = border & 7;
}

std::uint8_t Console::CurrentAttribute() const {
    // Colour in bits 0 to 3, background in 4 to 6, blinking in 7: Color(20, 1) gives 4 + 0x10 +
    // 0x80 = 0x94.
    return static_cast<std::uint8_t>((fg_ & 15) | (bg_ << 4) | ((fg_ & 16) ? 0x80 : 0));
}

void Console::Locate(int row, int column) {
    row_ = std::clamp(row, 1, kRows);
    // This also drops a wrap that was waiting at column 81.
    column_ = std::clamp(column, 1, kColumns);
    ++generation_;
}

std::uint8_t* Console::Cell(int row, int column, int page) {
    // The cells take 4000 of a page's 4096 bytes, so pages must be stepped by kPageBytes. Row 2,
    // column 1 of page 0 is at offset 160.
    return memory_.data() + page * kPageBytes + ((row - 1) * kColumns + (column - 1)) * 2;
}

void Console::ScrollTextRows() {
    std::uint8_t* base = memory_.data();
    // The two ranges overlap, which memcpy does not allow. Row 25 stays where it is.
    std::memmove(base, base + kColumns * 2,
                 static_cast<std::size_t>((kTextRows - 1) * kColumns * 2));
    std::uint8_t* last = Cell(kTextRows, 1);
    for (int c = 0; c < kColumns; ++c) last[2 * c] = ' ', last[2 * c + 1] = CurrentAttribute();
}

void Console::NewLine() {
    ++generation_;
    column_ = 1;
    // On row 25 neither branch applies: the cursor returns to column 1 of the same row and nothing
    // scrolls.
    if (row_ == kTextRows)
        ScrollTextRows();
    else if (row_ < kRows)
        ++row_;
}

void Console::PutChar(std::uint8_t c) {
    if (c == 29) {
        // From the waiting column 81 this goes to 80, onto the character just written.
        if (column_ > 1) --column_;
        return;
    }
    if (c == 13) {
        NewLine();
        return;
    }
    if (column_ > kColumns) NewLine();
    std::uint8_t* cell = Cell(row_, column_);
    cell[0] = c;
    cell[1] = CurrentAttribute();
    ++column_;
}

void Console::Print(std::string_view text) {
    ++generation_;
    // The screens print much text; the attribute stays the same for the whole text, so the
    // ordinary characters are written here directly and only the two that move the cursor go
    // through PutChar. Each run of them on a row is written in one sweep.
    const std::uint8_t attr = CurrentAttribute();
    const auto moves = [](char ch) { return ch == 29 || ch == 13; };
    std::size_t i = 0;
    while (i < text.size()) {
        if (moves(text[i])) {
            PutChar(static_cast<std::uint8_t>(text[i++]));
            continue;
        }
        if (column_ > kColumns) NewLine();
        std::uint8_t* cell = Cell(row_, column_);
        // At least 1 after the wrap above, so the loop moves on. The sweep must stop at the row's
        // end, because the next character may need a scroll first.
        const int room = kColumns - column_ + 1;
        int n = 0;
        for (; n < room && i < text.size() && !moves(text[i]); ++n, ++i) {
            cell[2 * n] = static_cast<std::uint8_t>(text[i]);
            cell[2 * n + 1] = attr;
        }
        column_ += n;
    }
}

void Console::PrintLine(std::string_view text) {
    Print(text);
    NewLine();
}

void Console::Tab(int column) {
    column = std::clamp(column, 1, kColumns);
    if (column_ > column) NewLine();
    while (column_ < column) PutChar(' ');
    ++generation_;
}

void Console::Clear() {
    const std::uint8_t attr = CurrentAttribute();
    for (int i = 0; i < kColumns * kRows; ++i) memory_[2 * i] = ' ', memory_[2 * i + 1] = attr;
    row_ = 1, column_ = 1;
    ++generation_;
}

void Console::CopyPage(int from, int to) {
    // A page copied onto itself would give memcpy overlapping ranges.
    if (from == to || from < 0 || to < 0 || from >= kPages || to >= kPages) return;
    std::memcpy(memory_.data() + to * kPageBytes, memory_.data() + from * kPageBytes, kPageBytes);
    ++generation_;
}

bool Console::LoadImage(int page, std::string_view bytes) {
    if (page < 0 || page >= kPages || bytes.size() < 7 ||
        static_cast<std::uint8_t>(bytes[0]) != 0xFD)
        return false;
    std::size_t count = static_cast<std::uint8_t>(bytes[5]) |
                        (static_cast<std::size_t>(static_cast<std::uint8_t>(bytes[6])) << 8);
    const std::size_t room = memory_.size() - static_cast<std::size_t>(page * kPageBytes);
    // Reading stays within the file and writing within the screen memory, whatever count the
    // header gives. Data longer than a page runs on into the pages after it.
    count = std::min({count, bytes.size() - 7, room});
    std::memcpy(memory_.data() + page * kPageBytes, bytes.data() + 7, count);
    ++generation_;
    return true;
}

std::string Console::SaveImage() const {
    std::string out;
    out.reserve(7 + kPageBytes);
    out += static_cast<char>(0xFD);
    // Zeros are appended as single characters; a string literal would end at the zero and add
    // nothing.
    out += '\x00', out += static_cast<char>(0xB8);  // segment B800
    out += '\x00', out += '\x00';                   // offset 0: page 0
    out += static_cast<char>(kPageBytes & 0xFF), out += static_cast<char>(kPageBytes >> 8);
    out.append(reinterpret_cast<const char*>(memory_.data()), kPageBytes);
    return out;
}

std::uint8_t Console::Char(int row, int column, int page) const {
    return memory_[static_cast<std::size_t>(page * kPageBytes +
                                            ((row - 1) * kColumns + column - 1) * 2)];
}

std::uint8_t Console::Attr(int row, int column, int page) const {
    return memory_[static_cast<std::size_t>(page * kPageBytes +
                                            ((row - 1) * kColumns + column - 1) * 2 + 1)];
}

int Console::CellForeground(int row, int column) const {
    const std::uint8_t a = Attr(row, column);
    return (a & 15) | ((a & 0x80) ? 16 : 0);
}

int Console::CellBackground(int row, int column) const {
    // The mask drops the blink bit: 0x94 >> 4 is 9, and 9 & 7 is 1.
    return (Attr(row, column) >> 4) & 7;
}

std::string Console::RowText(int row, int column, int count) const {
    std::string out;
    for (int c = column; c < column + count && c <= kColumns; ++c)
        out += static_cast<char>(Char(row, c));
    return out;
}

}  // namespace vedo
