// The JSON Schema the build makes (build/data/report.schema.json), checked by Python's jsonschema
// on what the export writes.
#pragma once

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "report/field_catalogue.h"
#include "report/report.h"
#include "tests/support/harness.h"

namespace vedo::test {

// For each JSON text (by its number in `jsons`), the places that do not validate against the
// schema ("subject.property_rights"); the texts that validate are not in the map. A schema that is
// no valid draft 2020-12 schema shows as the place "schema".
inline std::map<std::size_t, std::set<std::string>> SchemaFindings(
    const std::vector<std::string>& jsons) {
    namespace fs = std::filesystem;
    const fs::path dir = MakeScratchDirectory();
    std::string command = "python3 '" VEDO_SOURCE_DIR "/tests/support/schema_findings.py' '" +
                          std::string(VEDO_DATA_DIR) + "/report.schema.json'";
    for (std::size_t i = 0; i < jsons.size(); ++i) {
        WriteBytes(dir / (std::to_string(i) + ".json"), jsons[i]);
        command += " '" + (dir / (std::to_string(i) + ".json")).string() + "'";
    }
    command += " 2>&1";
    std::map<std::size_t, std::set<std::string>> findings;
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
        if (pclose(p) != 0) findings[jsons.size()].insert("python3 failed: " + out);
    }
    std::size_t pos = 0;
    while (pos < out.size()) {
        const std::size_t end = out.find('\n', pos);
        const std::string line = out.substr(pos, end - pos);
        pos = end == std::string::npos ? out.size() : end + 1;
        const std::size_t tab = line.find('\t'), tab2 = line.find('\t', tab + 1);
        if (tab == std::string::npos || tab2 == std::string::npos) continue;
        const fs::path file = line.substr(0, tab);
        const std::string place = line.substr(tab + 1, tab2 - tab - 1);
        if (file.extension() != ".json" || file.parent_path() != dir) {
            findings[jsons.size()].insert("schema");
            continue;
        }
        findings[std::stoul(file.stem().string())].insert(place);
    }
    fs::remove_all(dir);
    return findings;
}

// The places an export of `r` breaks the schema by itself: the codes the report holds that are no
// answer of theirs (not whole, or outside 0 and their highest answer), which only a file can bring.
inline std::set<std::string> CodesThatAreNoAnswer(const Report& r) {
    std::set<std::string> places;
    ForEachField([&](const FieldRef& f) {
        if (f.entry->kind != FieldKind::Code) return;
        const float v = Number(r, f);
        if (v != std::trunc(v) || v < 0 || v > f.entry->high) places.insert(f.Name());
    });
    return places;
}

}  // namespace vedo::test
