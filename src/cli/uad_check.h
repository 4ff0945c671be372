// `vedo check --uad`: the report's XML checked against the agencies' schema, where one is found,
// and against the agencies' rules that can be decided on what the report holds.
#pragma once

#include <iosfwd>
#include <string>

#include "storage/files.h"

namespace vedo {

// The folder of the agencies' files, whose schema/ a check uses when no --schema is given.
inline constexpr const char* kUadFolderVariable = "VEDO_UAD_DIR";
inline constexpr const char* kUadSchemaInFolder = "schema/GSE_UAD_3.6.0_v1.3.xsd";

struct UadCheckStreams {
    std::ostream& out;
    std::ostream& err;
    int in;  // standard input's descriptor, for "-"
};

// Checks the report `path` names (- for standard input); `schema` is --schema's value or empty.
// The findings go to `out`; the status is 0 when nothing Fatal was found and the XML follows
// the schema (or none was found), 1 otherwise.
int CheckUadReport(const std::string& path, const std::string& schema, const Files& files,
                   UadCheckStreams s);

}  // namespace vedo
