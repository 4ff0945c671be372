/*
 * Reads the printer settings file into a PrintSetup and gives the page sizes that follow from the
 * paper. ReadPrintSetup loads the text, ParsePrintSetup splits it into lines, and ApplyLine
 * changes one setting per line on top of the defaults, so a later line for the same key wins.
 * Values that do not parse leave the setting as it was.
 */
#include "platform/print_setup.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <system_error>

#include "platform/files.h"

namespace vedo {

namespace {

// Also removes the carriage return of a CR LF line. The result is a view into the caller's text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// from_chars takes no leading plus, so it is removed first. The entire value must be a number
// within the limit: "-200" passes, "201" and "1.5" fail and leave `out` alone.
bool ParseOffset(std::string_view value, int& out) {
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    int v = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    if (ec != std::errc() || end != value.data() + value.size()) return false;
    if (v < -MaxOffset || v > MaxOffset) return false;
    out = v;
    return true;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The line without its comment: from a "#" at its start or after a blank.
std::string_view WithoutComment(std::string_view line) {
    // A "#" inside a word stays, so "form#2.pdf" is a whole file name, while "a.pdf # old" is cut
    // after the blank.
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1]))) return line.substr(0, i);
    return line;
}

bool ParsePage(std::string_view value, int& out) {
    int v = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    if (ec != std::errc() || end != value.data() + value.size() || v < 1) return false;
    out = v;
    return true;
}

void ApplyLine(std::string_view line, PrintSetup& setup) {
    line = Trim(WithoutComment(line));
    if (line.empty()) return;
    // The first "=" splits the line, so a file name may itself contain one.
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return;
    const std::string key = Lower(Trim(line.substr(0, eq)));
    const std::string_view value = Trim(line.substr(eq + 1));
    if (key == "paper") {
        const std::string paper = Lower(value);
        if (paper == "legal") setup.paper = Paper::Legal;
        if (paper == "letter") setup.paper = Paper::Letter;
        return;
    }
    static constexpr std::string_view kSides[] = {"side1_", "side2_"};
    for (int s = 0; s < 2; ++s) {
        if (key.rfind(kSides[s], 0) != 0) continue;
        // For "side2_form_right", s is 1 and the rest is "form_right", which sets the shift of the
        // second form.
        const std::string_view what = std::string_view(key).substr(kSides[s].size());
        SideForm& form = setup.forms[static_cast<std::size_t>(s)];
        if (what == "right") ParseOffset(value, setup.sides[s].right);
        if (what == "down") ParseOffset(value, setup.sides[s].down);
        // The value keeps its letter case, unlike the key. An empty value takes away a form set
        // earlier.
        if (what == "form") form.file = std::string(value);
        if (what == "form_page") ParsePage(value, form.page);
        if (what == "form_right") ParseOffset(value, form.shift.right);
        if (what == "form_down") ParseOffset(value, form.shift.down);
    }
}

}  // namespace

PrintSetup ParsePrintSetup(std::string_view text) {
    PrintSetup setup;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        ApplyLine(text.substr(0, nl), setup);
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
    return setup;
}

PrintSetup ReadPrintSetup(const std::filesystem::path& directory) {
    // A settings file is a few lines; anything far longer is not one, and only its start is read.
    constexpr std::size_t kLimit = 64 * 1024;
    std::error_code ec;
    const std::filesystem::path file = Files(directory).Resolve(PrintSetupFileName);
    // Only a regular file: a FIFO or a device under that name must not stall the print run.
    if (!std::filesystem::is_regular_file(file, ec)) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::string text(kLimit, '\0');
    in.read(text.data(), static_cast<std::streamsize>(kLimit));
    // A file shorter than the limit ends the read early; gcount gives the bytes that really
    // arrived, and the zero padding is cut off.
    text.resize(static_cast<std::size_t>(in.gcount()));
    PrintSetup setup = ParsePrintSetup(text);
    // Relative form names count from the settings directory; with an empty directory they stay
    // relative to the process's working directory.
    for (SideForm& form : setup.forms)
        if (!form.file.empty() && form.file.is_relative() && !directory.empty())
            form.file = directory / form.file;
    return setup;
}

int PageWidthPoints(Paper) {
    return 612;
}
// 11 inches times 72 is 792, and 14 times 72 is 1008.
int PageHeightPoints(Paper paper) {
    return paper == Paper::Letter ? 792 : 1008;
}
// A line is 12 points high, so legal holds 84 lines and letter 66.
int LinesPerPage(Paper paper) {
    return PageHeightPoints(paper) / 12;
}

}  // namespace vedo
