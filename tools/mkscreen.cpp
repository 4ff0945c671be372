// Builds a screen-image file (.scr) from its readable source: the characters of the 25 rows as
// UTF-8 text, and a paint layer that gives each cell's colours by a key from a legend.
//
// Source layout:
//   colours:            one legend line per key:  <key> <foreground 0-31> <background 0-7>
//   text:               25 rows of characters (shorter rows are padded with blanks)
//   paint:              25 rows of keys (shorter rows are padded with the first key)
// Lines starting with "#" before "text:" are comments.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "console/cp437.h"

namespace {

struct Colour {
    int fg, bg;
};

int Fail(const std::string& message) {
    std::cerr << "mkscreen: " << message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: mkscreen SOURCE.txt OUTPUT.scr");
    std::ifstream in(argv[1]);
    if (!in) return Fail(std::string("cannot read ") + argv[1]);
    std::map<char, Colour> legend;
    char firstKey = 0;
    std::vector<std::string> text, paint;
    std::string line, section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "colours:" || line == "text:" || line == "paint:") {
            section = line;
            continue;
        }
        if (section.empty() || (section == "colours:" && (line.empty() || line[0] == '#')))
            continue;
        if (section == "colours:") {
            std::istringstream fields(line.substr(1));
            Colour c{};
            if (!(fields >> c.fg >> c.bg)) return Fail("bad legend line: " + line);
            legend[line[0]] = c;
            if (!firstKey) firstKey = line[0];
        } else if (section == "text:") {
            text.push_back(vedo::Utf8ToCp437(line));
        } else {
            paint.push_back(line);
        }
    }
    if (legend.empty()) return Fail("no colours");
    std::string page(4096, '\0');
    for (int r = 0; r < 25; ++r) {
        std::string chars =
            r < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(r)] : "";
        std::string keys =
            r < static_cast<int>(paint.size()) ? paint[static_cast<std::size_t>(r)] : "";
        if (chars.size() > 80) return Fail("row " + std::to_string(r + 1) + " is wider than 80");
        chars.resize(80, ' ');
        keys.resize(80, firstKey);
        for (int c = 0; c < 80; ++c) {
            const char k = keys[static_cast<std::size_t>(c)] == ' '
                               ? firstKey
                               : keys[static_cast<std::size_t>(c)];
            const auto it = legend.find(k);
            if (it == legend.end()) return Fail(std::string("unknown colour key '") + k + "'");
            const int fg = it->second.fg, bg = it->second.bg;
            const int attr = (fg & 15) | ((bg & 7) << 4) | ((fg & 16) ? 0x80 : 0);
            page[static_cast<std::size_t>((r * 80 + c) * 2)] = chars[static_cast<std::size_t>(c)];
            page[static_cast<std::size_t>((r * 80 + c) * 2 + 1)] = static_cast<char>(attr);
        }
    }
    std::string header = {'\xFD', '\x00', '\xB8', '\x00', '\x00', '\x00', '\x10'};
    std::ofstream out(argv[2], std::ios::binary);
    out << header << page;
    if (!out) return Fail(std::string("cannot write ") + argv[2]);
    return 0;
}
