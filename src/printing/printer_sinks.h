// The text-stream destinations of the printer and the choice among all destinations by the
// VEDO_PRINTER setting:
//   unset or empty   append to PRINTER.TXT in the working directory
//   PATH             append to that file or device (/dev/usb/lp0 is a path too)
//   |COMMAND         each print run is piped into COMMAND, run by /bin/sh -c
//   pipe:COMMAND     the same
//   pdf:PATH         PDF pages, written anew by each print run
//   lp, lp:QUEUE     the system print queue
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "printing/printer_sink.h"

namespace vedo {

inline constexpr const char* kDefaultPrinterFile = "PRINTER.TXT";

// Appends each run to a file or device, opened when the first byte of a run goes out and closed
// at the end of the run. Failures: 27 when the destination is full, 25 for anything else.
std::unique_ptr<PrinterSink> MakeFileSink(std::filesystem::path path);

// Starts `command` under /bin/sh -c at the first byte of a run and feeds it the run's bytes on
// its standard input; the run ends when the command has read everything and exited. A command
// that cannot be started, stops reading or exits with a failure status is a printer fault (25).
// Its own output is discarded so that it cannot draw over the screen.
std::unique_ptr<PrinterSink> MakePipeSink(std::string command);

// The destination that `setting` names; relative paths are taken from `workingDirectory`.
std::unique_ptr<PrinterSink> MakePrinterSink(std::string_view setting,
                                             const std::filesystem::path& workingDirectory);
// Whether each run of the destination that `setting` names makes it anew or starts it anew (a PDF
// file, a print command), so that what several reports are to give must go in one run.
bool OneRunForAll(std::string_view setting);

// The destination that the environment variable VEDO_PRINTER names.
std::unique_ptr<PrinterSink> MakePrinterSink(const std::filesystem::path& workingDirectory = {});

}  // namespace vedo
