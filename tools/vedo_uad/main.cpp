// vedo-uad: the helper that writes a report as the data standard's XML with libxml2, so that
// the library never loads into VEDO itself.
//   vedo-uad export [APPRAISER [PDF]]  a report file on standard input, the XML on standard
//                                 output; PDF names the report's rendition beside the XML
//   vedo-uad import               the XML on standard input, the report file on standard output,
//                                 on standard error a line for each free row of the grid it filled
//   vedo-uad validate SCHEMA      the XML on standard input checked against the schema: status 0
//                                 when it follows it, 3 when not, a line for each problem on
//                                 standard output
// A report or a document that cannot be read ends it with status 1 and the reason on standard
// error; a wrong command line with status 2.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "console/failure.h"
#include "helper_io.h"
#include "report/field_catalogue.h"
#include "report/report_format.h"
#include "vedo_uad/uad_reader.h"
#include "vedo_uad/uad_validation.h"
#include "vedo_uad/uad_writer.h"

#ifndef VEDO_VERSION
#define VEDO_VERSION "unknown"
#endif

namespace vedo {

namespace {

// A report file is some kilobytes; far more than any is refused rather than read on.
constexpr std::size_t kLargestReport = 16u * 1024 * 1024;

bool ReadAll(int fd, std::string& bytes, std::size_t most = kLargestReport) {
    return helper_io::ReadAll(fd, bytes, most);
}

using helper_io::WriteAll;

int Export(const std::string& appraiser, const std::string& view) {
    std::string text;
    if (!ReadAll(STDIN_FILENO, text)) {
        std::fputs("the report could not be read\n", stderr);
        return 1;
    }
    Report r;
    PutStartValues(r);
    try {
        ReadReportText(text, r);
    } catch (const PlatformError& e) {
        std::fprintf(stderr, "the report is not whole: %s\n", e.what());
        return 1;
    }
    // What a load derives from the lines (the grid's living area figures), as VEDO's load does.
    RecomputeAfterLoad(r, std::string(10, '|'));
    const std::string xml = WriteUadDocument({r, appraiser, VEDO_VERSION, view});
    if (!WriteAll(STDOUT_FILENO, xml)) {
        std::fputs("the XML could not be written\n", stderr);
        return 1;
    }
    return 0;
}

int Import() {
    std::string xml;
    if (!ReadAll(STDIN_FILENO, xml, kLargestUadDocument)) {
        std::fprintf(stderr, "the document could not be read whole (at most %zu MB are read)\n",
                     kLargestUadDocument / (1024 * 1024));
        return 1;
    }
    const UadImport imported = ReadUadDocument(xml);
    if (!imported.read) {
        std::fprintf(stderr, "the document %s\n", imported.refusal.c_str());
        return 1;
    }
    if (!WriteAll(STDOUT_FILENO, WriteReportText(imported.report))) {
        std::fputs("the report file could not be written\n", stderr);
        return 1;
    }
    for (const std::string& note : imported.notes) std::fprintf(stderr, "%s\n", note.c_str());
    return 0;
}

// The status of a document that was read and validated but does not follow the schema.
constexpr int kLeavesSchema = 3;

int Validate(const std::string& schema) {
    std::string xml;
    if (!ReadAll(STDIN_FILENO, xml, kLargestUadDocument)) {
        std::fprintf(stderr, "the document could not be read whole (at most %zu MB are read)\n",
                     kLargestUadDocument / (1024 * 1024));
        return 1;
    }
    const SchemaCheck check = ValidateAgainstSchema(xml, schema);
    if (!check.ran) {
        std::fprintf(stderr, "%s\n", check.why.c_str());
        return 1;
    }
    std::string out;
    for (const std::string& problem : check.problems) out += problem + "\n";
    if (check.more) out += "and more problems after these\n";
    if (!WriteAll(STDOUT_FILENO, out)) return 1;
    return check.problems.empty() ? 0 : kLeavesSchema;
}

}  // namespace

}  // namespace vedo

int main(int argc, char** argv) {
    const std::string_view mode = argc >= 2 ? argv[1] : "";
    if (!((mode == "export" && argc <= 4) || (mode == "import" && argc == 2) ||
          (mode == "validate" && argc == 3))) {
        std::fputs(
            "usage: vedo-uad export [APPRAISER [PDF]] | import | validate SCHEMA (VEDO runs it, "
            "on stdin)\n",
            stderr);
        return 2;
    }
    try {
        if (mode == "import") return vedo::Import();
        if (mode == "validate") return vedo::Validate(argv[2]);
        return vedo::Export(argc >= 3 ? argv[2] : "", argc == 4 ? argv[3] : "");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
