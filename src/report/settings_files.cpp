#include "report/settings_files.h"

#include "console/failure.h"
#include "report/report_format.h"

namespace vedo {

namespace {

// The next line of a text and the rest after it; a missing line is empty.
std::string_view TakeLine(std::string_view& text) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

SettingsLines ReadSettingsText(std::string_view bytes) {
    // A file cut short after the name gives an empty path (the working directory) rather than
    // stopping the start-up.
    std::string_view rest = TextBeforeEndMark(bytes);
    SettingsLines lines;
    lines.AppraiserName = std::string(TakeLine(rest));
    lines.DataPath = std::string(TakeLine(rest));
    return lines;
}

void ReadDefinitionsText(std::string_view bytes, ImprovementChoices& choice,
                         ImprovementCaptions& caption) {
    ItemReader items(TextBeforeEndMark(bytes));
    auto next = [&items] {
        if (items.AtEnd())
            throw PlatformError(failure::InputPastEnd, "vedo.def holds fewer than 55 items");
        return items.Text();
    };
    for (std::size_t column = 1; column <= 5; ++column)
        for (std::size_t row = 1; row <= 9; ++row) choice[row][column] = next();
    for (std::size_t i = 1; i <= 10; ++i) caption[i] = next();
}

}  // namespace vedo
