// The virtual line printer's paper: turns the printer's byte stream into PDF pages on which every
// character stands at its exact cell (10 characters and 6 lines to the inch, like the line printer
// the form was laid out for), shifted by the side's offsets, in the standard Courier font.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "printing/pdf_document.h"
#include "printing/pdf_request.h"
#include "printing/print_setup.h"

namespace vedo {

// Where a character's cell sits on the page, in points from the page's top left corner. The
// baseline lies 9 pt (1/8 in) below the top of the 12 pt cell: Courier's capitals rise 6.7 pt
// above it and its descenders drop 1.9 pt below, so the ink stays inside the cell.
inline constexpr double CellWidthPoints = 7.2;    // 0.1 in
inline constexpr double CellHeightPoints = 12.0;  // 1/6 in
inline constexpr double BaselineBelowCellTop = 9.0;
inline constexpr int PrinterColumns = 80;

// What Courier with the WinAnsi encoding shows for a code page 437 byte (32..255): accented
// letters and the symbols WinAnsi has as themselves, line and block characters as "+", "-", "|",
// "=", "#", the rest as an ASCII look-alike.
std::uint8_t WinAnsiFor(std::uint8_t cp437);
// The same character as a code page 437 byte, for a screen that shows what the page carries: the
// byte itself where the page prints it as it is, the look-alike ("#" for "░") where it does not.
// A WinAnsi character that the code page lacks ("ø" for "φ") leaves the byte as it is, the
// nearest the screen has.
std::uint8_t Cp437ForPage(std::uint8_t cp437);

class PageRenderer {
  public:
    explicit PageRenderer(PrintSetup setup = {});

    // Starts side one or side two: a fresh page (unless nothing has been printed on the current
    // one) at line 1, column 1, with that side's offsets.
    void BeginSide(int side);
    // The printer's bytes: CR returns to column 1 of the same line (what follows overprints),
    // LF goes to column 1 of the next line, FF to a new page, TAB to the next multiple of eight,
    // BS back one column; other control bytes are ignored. A character after the 80th of a line
    // goes to column 1 of the next line, as on the line printer's 80-column carriage. Lines past
    // the bottom of the page continue on a new page.
    void Write(std::string_view bytes);

    // Puts each side's blank form (printer.dat) under its pages, and side one's under a page
    // printed outside a side (the alignment line) when `alsoOutsideSides`. The printer's offsets
    // then do not move the text of those pages; the form's own shift moves the form.
    void PutFormsUnder(bool alsoOutsideSides);
    // This run without the form of side 1 or 2 (the user chose to print without it).
    void LeaveOutForm(int side) { leftOut_[side == 2 ? 1 : 0] = true; }
    // Whether a form goes under the pages of side 1 or 2.
    bool HasForm(int side) const;

    // Whether anything visible has been printed.
    bool HasInk() const { return finished_ > 0 || !pages_.empty(); }
    // Pages with ink (a run without any still gives one blank page in the document).
    int PageCount() const {
        const std::size_t pages = finished_ + pages_.size();
        return pages == 0 ? 1 : static_cast<int>(pages);
    }
    // The whole PDF document, written into `fd` by the helper vedo-pdf (pdf_document.h) as it is
    // made: the same bytes for the same input, forms and information, every time. A form that
    // cannot be used is a printer fault (PlatformError 25). `wait` is called while the helper
    // works (pdf_document.h).
    void WritePdf(int fd, const PdfInfo& info,
                  const std::function<void(std::chrono::milliseconds)>& wait = {}) const;
    // The same, handed to `out` in pieces as it is made.
    void WritePdf(const std::function<void(std::string_view)>& out, const PdfInfo& info,
                  const std::function<void(std::chrono::milliseconds)>& wait = {}) const;
    // The same in memory (tests, benchmarks).
    std::string Pdf(const PdfInfo& info = {},
                    const std::function<void(std::chrono::milliseconds)>& wait = {}) const;

    const PrintSetup& Setup() const { return setup_; }

  private:
    struct Line {
        // Characters by column (index 0 = column 1), one layer for each overprint; 0 = no ink.
        std::vector<std::string> layers;
    };
    struct Page {
        int side = 0;
        std::vector<Line> lines;  // index 0 = line 1
    };

    // The request for the helper: the pages already finished (kept as the helper reads them,
    // most of them in a temporary file once there are many), then the one still open.
    RequestParts Parts(const PdfInfo& info) const;
    PdfPageRequest PageRequest(const Page& page, long pageHeight) const;
    void Put(std::uint8_t cp437);
    void AppendText(std::string& content, const Page& page, const SideOffset& offset,
                    long pageHeight) const;
    void NewLine();
    Page& CurrentPage();

    PrintSetup setup_;
    // The page being printed on, if any; those before it are finished and kept in `finished`.
    std::vector<Page> pages_;
    struct Spool;
    std::shared_ptr<Spool> spool_;
    std::size_t finished_ = 0;
    int side_ = 0;  // 0 until a side begins (the alignment line, a line feed)
    bool formsUnder_ = false;
    bool formsOutsideSides_ = false;
    std::array<bool, 2> leftOut_{};
    bool pageOpen_ = false;  // the last page in pages_ is the one being printed on
    int line_ = 1;
    int column_ = 1;
};

}  // namespace vedo
