// What `vedo check` says of a report file: whether it reads whole, which lines do not read as
// the format expects, and whether a load and a save would write it back byte for byte (and if
// not, which lines change and why).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vedo {

struct LineNote {
    int line;          // 1-based line of the file
    std::string what;  // why, in a few words
};

struct ReportCheck {
    bool whole = true;                 // all 218 lines are there
    int lines = 0;                     // lines before any end-of-file mark
    std::vector<LineNote> unreadable;  // lines that do not read as the format expects
    bool unchanged = true;             // a load and a save give the same bytes
    std::vector<LineNote> changes;     // lines a load and a save would change
    bool Good() const { return whole && unreadable.empty() && unchanged; }
};

ReportCheck CheckReportText(std::string_view bytes);

}  // namespace vedo
