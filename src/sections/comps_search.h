// The comparables store as screen T reaches it: a search run through the helper `vedo-comps`
// (this program links no database library) and the sales it found.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vedo {

struct FoundComparable {
    std::string report;               // the report file's host path
    int column = 0;                   // 0 the report's subject, 1 to 3 a comparable
    std::string address, city, date;  // code page 437, as the grid holds texts
    std::optional<double> price, area;
};

struct CompsSearch {
    std::vector<FoundComparable> found;
    std::string problem;  // empty when the search ran; else what stood in its way
};

// The words of a search line as the helper's options: each word a text to find, except one
// written "$MIN-MAX" (or "$MIN-", "$-MAX", "$PRICE"), which is the price range.
std::vector<std::string> CompsSearchArguments(const std::string& line);

// Runs `vedo-comps --working-folder FOLDER search --json ...` for the line and reads its answer.
CompsSearch SearchComps(const std::filesystem::path& workingFolder, const std::string& line);

}  // namespace vedo
