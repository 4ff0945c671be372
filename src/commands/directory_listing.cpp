#include "commands/directory_listing.h"

#include <string>
#include <vector>

namespace vedo {

namespace {

constexpr std::size_t kFieldWidth = 16;
constexpr std::size_t kRowWidth = Console::kColumns;

// A file name as the screen can show it: control characters (which would move the cursor) as
// "?", never longer than a row.
std::string ShownName(const std::string& name) {
    std::string shown = name;
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 32) c = '?';
    if (shown.size() > kRowWidth - 1) shown.resize(kRowWidth - 1);
    return shown;
}

}  // namespace

void DirectoryListing(Ui& ui, std::string_view pattern) {
    const std::vector<std::string> names = ui.files.List(pattern);
    std::vector<std::string> rows(1);
    for (const std::string& name : names) {
        const std::string shown = ShownName(name);
        // A long name takes as many fields as it needs, with at least one blank after it.
        const std::size_t width = (shown.size() + kFieldWidth) / kFieldWidth * kFieldWidth;
        if (rows.back().size() + width > kRowWidth) rows.emplace_back();
        rows.back() += shown;
        rows.back().append(width - shown.size(), ' ');
    }
    Console& con = ui.console;
    con.Locate(5, 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) con.NewLine();
        std::string row = rows[i];
        row.resize(kRowWidth, ' ');
        con.Print(row);
    }
}

}  // namespace vedo
