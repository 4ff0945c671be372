// The line printer as the form layouts see it: a print head that moves along an 80-column line,
// tabbing, plain numbers, print masks, the automatic line end after the 80th character and CR LF
// line ends. What a print step lays out is held back until Flush hands it to the sink in one
// piece, so a step that fails loses its own text and nothing else.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "printing/printer_sink.h"

namespace vedo {

class Printer {
  public:
    static constexpr int kWidth = 80;

    // Where Flush sends the bytes; null makes Flush fail as a printer that is off line.
    void Attach(PrinterSink* sink) { sink_ = sink; }
    PrinterSink* Sink() const { return sink_; }

    // Text as it stands. Control characters would move a real print head behind the model's
    // back (or switch the printer's modes), so they go out as spaces.
    void Text(std::string_view text);
    // Spaces up to `column` (1..80); a head already past it ends the line first, so the item
    // comes out on the next line at that column.
    void Tab(int column);
    // A number without a mask: a blank or "-", the digits, one trailing blank.
    void Number(float value);
    // A number laid out by a print mask ("######", "###.##", " X          ######", ...).
    void Using(std::string_view mask, double value);
    // A text in exactly `width` columns, cut or padded: the "\  \" mask of width - 2 spaces.
    void Field(std::string_view text, std::size_t width);
    // CR LF. Right after the automatic line end of a full 80-character line it adds nothing, so
    // a line that just fills the paper width does not leave an empty line behind it.
    void EndLine();

    void At(int column, std::string_view text) {
        Tab(column);
        Text(text);
    }
    void NumberAt(int column, float value) {
        Tab(column);
        Number(value);
    }
    void UsingAt(int column, std::string_view mask, double value) {
        Tab(column);
        Using(mask, value);
    }

    // The column where the next character goes (1..80), counting what is held back.
    int Column() const { return column_; }

    // Sends what has been laid out since the last Flush. A failure (PlatformError from the sink)
    // drops it and puts the head back where the sink last saw it, then propagates.
    void Flush();
    // Forgets what has been laid out since the last Flush.
    void Discard();

  private:
    void Put(char c);

    PrinterSink* sink_ = nullptr;
    std::string pending_;
    int column_ = 1;
    bool justWrapped_ = false;  // the last thing sent was the automatic line end
    int flushedColumn_ = 1;
    bool flushedWrapped_ = false;
};

}  // namespace vedo
