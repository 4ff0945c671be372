// The text screen as the program sees it: four pages of 80 x 25 character/attribute cells in
// 16 KB of screen memory (page 0 visible), the cursor, the current colours and the key line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vedo {

struct KeyLine {
    std::array<std::string, 10> labels;  // F1..F10
    bool shown = false;
    // A notice that stands over the places of F2 to F8 while it lasts (those keys have no labels
    // but while printing, when F8 keeps its own): a thing the user must know that no box may
    // stop for, such as unsaved work that cannot be kept.
    std::string notice;
    // Row 25 as it appears while the key line is on: each key's number followed by its label.
    std::string Row() const;
    // Where the notice stands on the row (0-based) and how long it is there.
    static constexpr int kNoticeColumn = 8;
    int NoticeLength() const;
};

class Console {
  public:
    static constexpr int kColumns = 80;
    static constexpr int kRows = 25;
    static constexpr int kTextRows = 24;  // the rows that scroll; row 25 is the key line's
    static constexpr int kPageBytes = 4096;
    static constexpr int kPages = 4;

    Console();

    // Colours: foreground 0..15 (+16 blinking), background 0..7, border 0..7.
    void Color(int fg);
    void Color(int fg, int bg);
    void Color(int fg, int bg, int border);
    int Foreground() const { return fg_; }
    int Background() const { return bg_; }
    int Border() const { return border_; }
    std::uint8_t CurrentAttribute() const;

    void Locate(int row, int column);
    void ShowCursor(bool visible) { cursorVisible_ = visible, ++generation_; }
    void CursorShape(int first, int last) { cursorFirst_ = first, cursorLast_ = last; }
    int CursorRow() const { return row_; }
    // The column where the next character goes; a character written in column 80 leaves the
    // cursor waiting there (CursorColumn() is 80) until the next character moves on.
    int CursorColumn() const { return column_ > kColumns ? kColumns : column_; }
    bool CursorVisible() const { return cursorVisible_; }
    int CursorFirstLine() const { return cursorFirst_; }
    int CursorLastLine() const { return cursorLast_; }

    // Writes code page 437 text at the cursor in the current colours. Character 29 moves the
    // cursor one column left without writing.
    void Print(std::string_view text);
    // Writes the text and ends the line (the cursor goes to column 1 of the next row).
    void PrintLine(std::string_view text = {});
    void NewLine();
    // Spaces up to `column`; past it already, the line is ended first.
    void Tab(int column);
    // Spaces in the current colours everywhere; cursor to row 1, column 1.
    void Clear();
    void CopyPage(int from, int to = 0);

    // Screen-image files: a 7-byte header (253, segment, offset, byte count) and the page bytes.
    // Loading puts the data at the start of `page` whatever offset the header names; false when
    // the bytes are not a screen image.
    bool LoadImage(int page, std::string_view fileBytes);
    std::string SaveImage() const;  // page 0

    std::uint8_t Char(int row, int column, int page = 0) const;
    std::uint8_t Attr(int row, int column, int page = 0) const;
    int CellForeground(int row, int column) const;  // 0..15, +16 when blinking
    int CellBackground(int row, int column) const;
    // The characters of a row of page 0 (code page 437 bytes), or part of it.
    std::string RowText(int row, int column = 1, int count = kColumns) const;
    const std::uint8_t* Page(int page) const { return memory_.data() + page * kPageBytes; }

    // Bumped on every change of page 0, the cursor or the key line, so a renderer can skip
    // presenting a screen that has not changed.
    std::uint64_t Generation() const { return generation_; }

    KeyLine& Keys() {
        ++generation_;
        return keyLine_;
    }
    const KeyLine& Keys() const { return keyLine_; }

  private:
    void PutChar(std::uint8_t c);
    void ScrollTextRows();
    std::uint8_t* Cell(int row, int column, int page = 0);

    std::array<std::uint8_t, kPageBytes * kPages> memory_{};
    int fg_ = 7, bg_ = 0, border_ = 0;
    int row_ = 1, column_ = 1;
    bool cursorVisible_ = false;
    int cursorFirst_ = 0, cursorLast_ = 6;
    KeyLine keyLine_;
    std::uint64_t generation_ = 0;
};

}  // namespace vedo
