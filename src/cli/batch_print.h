// `vedo print`: reports printed one after the other through the print menu's layouts and
// destinations, with no terminal: what the screen would have said goes to standard error.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace vedo {

enum class Sides { One, Two, Both };

struct BatchPrint {
    std::vector<std::string> reports;
    Sides sides = Sides::Both;
    // As VEDO_PRINTER takes it, plus "pdf:FOLDER/" for one PDF per report named after it.
    std::string destination;
    std::filesystem::path workingDirectory;  // setup.dat and printer.dat; empty: the process's
    bool progress = false;                   // a progress line (standard error is a terminal)
    // Where a destination "-" (the text) or "pdf:-" (the PDF) goes; none: they are files so named.
    std::ostream* standardOutput = nullptr;
};

// Prints every report; a report that fails is named with its reason and the others go on.
// 0 when all printed, 1 when any failed.
int PrintReports(const BatchPrint& job, std::ostream& err);

}  // namespace vedo
