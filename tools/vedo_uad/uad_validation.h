// The document checked against the agencies' schema with libxml2's validator.
#pragma once

#include <string>
#include <vector>

namespace vedo {

struct SchemaCheck {
    bool ran = false;                   // the schema and the document could be read
    std::string why;                    // when not: the reason
    std::vector<std::string> problems;  // where the document leaves the schema; empty: it follows
    bool more = false;                  // more problems than are listed
};

// At most this many problems are listed: a report that leaves the schema somewhere tends to
// leave it in the same way many times over.
inline constexpr std::size_t kMostSchemaProblems = 20;

SchemaCheck ValidateAgainstSchema(const std::string& xml, const std::string& schemaPath);

}  // namespace vedo
