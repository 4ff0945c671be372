#include "printing/print_setup.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <system_error>

#include "storage/files.h"

namespace vedo {

namespace {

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

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The line without its comment: from a "#" at its start or after a blank.
std::string_view WithoutComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1]))) return line.substr(0, i);
    return line;
}

// What a value was meant to be, for the note on a line that is passed over; empty when the
// value is taken.
using Reader = std::string (*)(std::string_view value, PrintSetup& setup, int side);

std::string Offset(std::string_view value, int& out) {
    std::string_view digits = value;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int v = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (value.empty()) return "a number of hundredths of an inch is wanted";
    if ((ec != std::errc() && ec != std::errc::result_out_of_range) ||
        end != digits.data() + digits.size())
        return std::string(value) + " is not a whole number of hundredths of an inch";
    if (ec == std::errc::result_out_of_range || v < -MaxOffset || v > MaxOffset)
        return std::string(value) + " is beyond two inches (" + std::to_string(MaxOffset) +
               " hundredths either way)";
    out = v;
    return {};
}

std::string Page(std::string_view value, int& out) {
    int v = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    if (ec != std::errc() || end != value.data() + value.size() || v < 1)
        return std::string(value) + " is not a page number (1, 2, ...)";
    out = v;
    return {};
}

std::string PaperSize(std::string_view value, PrintSetup& setup, int) {
    const std::string paper = Lower(value);
    if (paper == "legal") {
        setup.paper = Paper::Legal;
        return {};
    }
    if (paper == "letter") {
        setup.paper = Paper::Letter;
        return {};
    }
    return std::string(value) + " is not a paper; legal or letter";
}

std::size_t Index(int side) {
    return static_cast<std::size_t>(side - 1);
}

struct SetupKey {
    std::string_view name;
    int side;  // 1 or 2; 0 for a key of both sides
    Reader read;
};

// The one list of the file's keys: the reader takes its settings from it, the notes suggest
// from it, and the manual page is checked against it.
const SetupKey kKeys[] = {
    {"paper", 0, PaperSize},
    {"side1_right", 1,
     [](std::string_view v, PrintSetup& s, int side) {
         return Offset(v, s.sides[Index(side)].right);
     }},
    {"side1_down", 1,
     [](std::string_view v, PrintSetup& s, int side) {
         return Offset(v, s.sides[Index(side)].down);
     }},
    {"side2_right", 2,
     [](std::string_view v, PrintSetup& s, int side) {
         return Offset(v, s.sides[Index(side)].right);
     }},
    {"side2_down", 2,
     [](std::string_view v, PrintSetup& s, int side) {
         return Offset(v, s.sides[Index(side)].down);
     }},
    {"side1_form", 1,
     [](std::string_view v, PrintSetup& s, int side) {
         s.forms[Index(side)].file = std::string(v);
         return std::string();
     }},
    {"side1_form_page", 1,
     [](std::string_view v, PrintSetup& s, int side) {
         return Page(v, s.forms[Index(side)].page);
     }},
    {"side1_form_right", 1,
     [](std::string_view v, PrintSetup& s, int side) {
         return Offset(v, s.forms[Index(side)].shift.right);
     }},
    {"side1_form_down", 1,
     [](std::string_view v, PrintSetup& s, int side) {
         return Offset(v, s.forms[Index(side)].shift.down);
     }},
    {"side2_form", 2,
     [](std::string_view v, PrintSetup& s, int side) {
         s.forms[Index(side)].file = std::string(v);
         return std::string();
     }},
    {"side2_form_page", 2,
     [](std::string_view v, PrintSetup& s, int side) {
         return Page(v, s.forms[Index(side)].page);
     }},
    {"side2_form_right", 2,
     [](std::string_view v, PrintSetup& s, int side) {
         return Offset(v, s.forms[Index(side)].shift.right);
     }},
    {"side2_form_down", 2,
     [](std::string_view v, PrintSetup& s, int side) {
         return Offset(v, s.forms[Index(side)].shift.down);
     }},
};

// How many letters must be put in, left out or changed to make one word the other.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The key a slip of the pen most likely meant: within two letters (a dash for the underscore,
// a letter left out or doubled, two swapped), else none.
std::string_view Nearest(std::string_view key) {
    std::string_view best;
    std::size_t bestDistance = 3;
    for (const SetupKey& k : kKeys) {
        const std::size_t d = EditDistance(key, k.name);
        if (d < bestDistance) bestDistance = d, best = k.name;
    }
    return best;
}

std::string NotASetting(std::string_view key) {
    std::string note = std::string(key) + " is not a setting";
    const std::string_view nearest = Nearest(key);
    if (!nearest.empty()) note += "; did you mean " + std::string(nearest) + "?";
    return note;
}

// The note on a line that is passed over, empty when the line is taken.
std::string ApplyLine(std::string_view line, PrintSetup& setup) {
    line = Trim(WithoutComment(line));
    if (line.empty()) return {};
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) {
        std::string_view first = line.substr(0, line.find_first_of(" \t"));
        const std::string key = Lower(first);
        for (const SetupKey& k : kKeys)
            if (k.name == key) return key + " has no = before its value";
        return "\"" + std::string(line) + "\" is not a setting: settings are written key = value";
    }
    const std::string key = Lower(Trim(line.substr(0, eq)));
    const std::string_view value = Trim(line.substr(eq + 1));
    if (key.empty()) return "a value without a key";
    for (const SetupKey& k : kKeys) {
        if (k.name != key) continue;
        const std::string wrong = k.read(value, setup, k.side);
        return wrong.empty() ? wrong : key + ": " + wrong;
    }
    return NotASetting(key);
}

// A file's text shown in a note: a line of stray bytes (a binary file, another code page) is
// not sent raw to a terminal.
std::string Printable(std::string note) {
    for (char& c : note)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
    constexpr std::size_t kLongest = 100;
    if (note.size() > kLongest) note = note.substr(0, kLongest - 3) + "...";
    return note;
}

}  // namespace

const std::vector<std::string_view>& PrintSetupKeys() {
    static const std::vector<std::string_view> keys = [] {
        std::vector<std::string_view> names;
        for (const SetupKey& k : kKeys) names.push_back(k.name);
        return names;
    }();
    return keys;
}

PrintSetup ParsePrintSetup(std::string_view text, std::vector<std::string>* notes) {
    PrintSetup setup;
    int number = 0;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        ++number;
        const std::string note = ApplyLine(text.substr(0, nl), setup);
        if (notes && !note.empty())
            notes->push_back(std::string(PrintSetupFileName) + " line " + std::to_string(number) +
                             ": " + Printable(note));
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
    return setup;
}

PrintSetup ReadPrintSetup(const std::filesystem::path& directory, std::vector<std::string>* notes) {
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
    text.resize(static_cast<std::size_t>(in.gcount()));
    PrintSetup setup = ParsePrintSetup(text, notes);
    for (SideForm& form : setup.forms)
        if (!form.file.empty() && form.file.is_relative() && !directory.empty())
            form.file = directory / form.file;
    return setup;
}

int PageWidthPoints(Paper) {
    return 612;
}
int PageHeightPoints(Paper paper) {
    return paper == Paper::Letter ? 792 : 1008;
}
int LinesPerPage(Paper paper) {
    return PageHeightPoints(paper) / 12;
}

}  // namespace vedo
