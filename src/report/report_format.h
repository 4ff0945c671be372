// The report file's text: the writer and the reader of the 218 lines that report_layout.h
// describes, and the item rules they share with the definitions file. Pure: no files and no
// screen, so the fuzz target and the benchmark can use it without a program.
#pragma once

#include <string>
#include <string_view>

#include "report/report.h"

namespace vedo {

inline constexpr int kReportFileLines = 218;

// The whole file, every line ended by CR LF. Texts that would not read back as one item are
// mended on the way out (see TextForBareItem and TextForQuotedItem); nothing else is changed.
std::string WriteReportText(const Report& report);

// Applies the items of a report file to `report` line by line, each value replacing its element
// at once; elements outside the file's ranges are never touched. A line ended by LF alone reads
// like one ended by CR LF, and a DOS end-of-file mark (character 26) ends the text. Throws
// PlatformError 62 (input past end) when the text holds fewer than 218 lines; the lines before
// the end stay applied.
void ReadReportText(std::string_view text, Report& report);

// The value a load takes from the text of a number item (or from the text a figure is derived
// from): the number the text begins with, 0 when none, and beyond single precision the largest
// single-precision value of its sign.
float FileNumberValue(std::string_view text);

// What a load derives once the whole file is in: CompFigure 0..3 from row 14 of the market grid,
// and the subject's two "Sls Con" rows (4 and 5) set to `barString`.
void RecomputeAfterLoad(Report& report, std::string_view barString);

// The writer's mending of a text so that it reads back as one item in its place. A bare item ends
// at a comma and turns into a quoted one when it starts with a double quote, so commas become
// ";" and a double quote in front (after any blanks) becomes "'". A quoted item ends at the next
// double quote, so every double quote becomes "'". In both, line ends and the end-of-file mark
// become blanks: they would cut the line.
std::string TextForBareItem(std::string_view text);
std::string TextForQuotedItem(std::string_view text);

// Items by the report file's rules, taken one after the other from a text:
// - blanks in front of an item are skipped;
// - a text that begins with a double quote runs to the next double quote (or the line end when
//   there is none); after it blanks are skipped and one comma or one line end is consumed;
// - any other text runs to the next comma or line end, which is consumed;
// - a number runs to the next blank, comma or line end; after it blanks are skipped and one
//   comma or line end is consumed; a text that is not a number gives 0.
// A line end is LF or CR LF. At the end of the text every item is empty (or 0).
class ItemReader {
  public:
    explicit ItemReader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    std::string Text();
    float Number();

  private:
    bool AtLineEnd() const;
    void ConsumeLineEnd();
    void SkipBlanks();
    // After an item: blanks, then one comma or one line end.
    void EndItem();

    std::string_view text_;
    std::size_t pos_ = 0;
};

// The text up to the first end-of-file mark (character 26), as DOS text files end.
std::string_view TextBeforeEndMark(std::string_view text);

}  // namespace vedo
