// A report from the data standard's appraisal XML (UAD 3.6), read with libxml2's parser under
// hard bounds: no DTD and so no entity of any kind, no network, a size and a nesting limit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "report/report.h"

namespace vedo {

// The largest document read, and the deepest nesting of its elements (the agencies' samples are
// some 230 KB and 25 deep).
inline constexpr std::size_t kLargestUadDocument = 16u * 1024 * 1024;
inline constexpr int kDeepestUadNesting = 64;

struct UadImport {
    bool read = false;
    std::string refusal;             // why it was not read, when it was not
    Report report{};                 // what it gave: every other element empty or 0
    std::vector<std::string> notes;  // what went into the grid's free rows
};

UadImport ReadUadDocument(std::string_view xml);

}  // namespace vedo
