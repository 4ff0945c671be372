// Printer destinations that make their own pages: a PDF file of legal (or letter) pages with every
// character at its exact cell, and the system print queue fed with such a PDF.
#pragma once

#include <memory>
#include <string>

#include "platform/printer_sink.h"

namespace vedo {

// "pdf:PATH": each print run writes PATH anew with its pages.
std::unique_ptr<PrinterSink> MakePdfSink(const std::string& path);
// "lp" or "lp:QUEUE": each print run goes to the system print queue as a PDF (queue empty: the
// default printer).
std::unique_ptr<PrinterSink> MakeLpSink(const std::string& queue);

}  // namespace vedo
