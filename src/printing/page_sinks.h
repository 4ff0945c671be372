// Printer destinations that make their own pages: a PDF file of legal (or letter) pages with every
// character at its exact cell, and the system print queue fed with such a PDF. Each print run
// reads the printer's settings file (printer.dat: paper and offsets) afresh.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "printing/print_setup.h"
#include "printing/printer_sink.h"

namespace vedo {

// "pdf:PATH": each print run writes PATH anew with its pages, through a new file that replaces
// the old one only once it is complete ("pdf:-": standard output). `workingDirectory` (the
// process's current directory when empty) holds printer.dat and is where a relative PATH starts.
std::unique_ptr<PrinterSink> MakePdfSink(const std::string& path,
                                         std::filesystem::path workingDirectory = {});
// The same pages, each run's document handed to `deliver` in pieces as the helper makes it
// (standard output for "pdf:-" on the command line); what `deliver` throws ends the run.
std::unique_ptr<PrinterSink> MakePdfSink(std::function<void(std::string_view)> deliver,
                                         std::filesystem::path workingDirectory = {});
// "lp" or "lp:QUEUE": each print run goes to the system print queue as a PDF (queue empty: the
// default printer), piped into lp as it is made, with the page size forced and print scaling
// off. lp is looked for in the absolute folders of PATH only. A run that puts no ink on
// paper (a line feed) sends no job: on a page printer it would only waste a sheet.
std::unique_ptr<PrinterSink> MakeLpSink(const std::string& queue,
                                        std::filesystem::path workingDirectory = {});

// The argument vector lp is given (argv[0] is "lp"); it reads the PDF from its standard input.
std::vector<std::string> LpArguments(const std::string& queue, Paper paper,
                                     const std::string& title);

}  // namespace vedo
