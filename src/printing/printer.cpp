/*
 * Characters, tabs and formatted numbers all go through Put, which fills the held-back text and
 * tracks the column; a successful Flush records the head position that Discard returns to.
 */
#include "printing/printer.h"

#include <algorithm>

#include "console/failure.h"
#include "core/number_text.h"

namespace vedo {

void Printer::Put(char c) {
    const auto byte = static_cast<unsigned char>(c);
    pending_ += (byte < 32 || byte == 127) ? ' ' : c;
    justWrapped_ = false;
    // The 80th character moves column_ to 81, so the line end follows it at once.
    if (++column_ > kWidth) {
        pending_ += "\r\n";
        column_ = 1;
        justWrapped_ = true;
    }
}

void Printer::Text(std::string_view text) {
    for (char c : text) Put(c);
}

void Printer::Tab(int column) {
    column = std::clamp(column, 1, kWidth);
    // From column 30, Tab(10) ends the line and then puts nine blanks; Tab(30) adds nothing.
    if (column_ > column) {
        pending_ += "\r\n";
        column_ = 1;
        justWrapped_ = false;
    }
    while (column_ < column) Put(' ');
}

void Printer::Number(float value) {
    Text(NumberText(value));
}

void Printer::Using(std::string_view mask, double value) {
    Text(FormatUsing(mask, value));
}

void Printer::Field(std::string_view text, std::size_t width) {
    Text(FitText(text, width));
}

void Printer::EndLine() {
    if (justWrapped_) {
        // Clearing the flag lets a second EndLine in a row make an empty line.
        justWrapped_ = false;
        return;
    }
    pending_ += "\r\n";
    column_ = 1;
}

void Printer::Flush() {
    if (pending_.empty()) return;
    try {
        if (sink_ == nullptr) throw PlatformError(failure::PrinterFault, "no printer");
        sink_->Write(pending_);
    } catch (const PlatformError&) {
        // Without this the next Flush would send the failed text again.
        Discard();
        throw;
    }
    pending_.clear();
    flushedColumn_ = column_;
    flushedWrapped_ = justWrapped_;
}

void Printer::Discard() {
    pending_.clear();
    column_ = flushedColumn_;
    justWrapped_ = flushedWrapped_;
}

}  // namespace vedo
