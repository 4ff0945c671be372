// The PDF document of a print run. The pages are laid out here (the text of each page, which
// form goes under it); the document itself is made by the PDF library in a small helper program
// of ours, vedo-pdf, run for each document: the library and its own dependencies then never load
// into the program, which stays as small as it was, and a damaged form can at worst end the
// helper, not the program. The helper writes the document straight into the file descriptor it
// is given (a new file beside the PDF's name, a pipe to lp), so the program never holds it.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "printing/pdf_request.h"

namespace vedo {

// How long the helper may take to write a document: a minute, and a tenth of a second more for
// each page (a run of many reports into one PDF).
std::chrono::milliseconds HelperWriteLimit(std::size_t pages);

// The environment variable that names the helper program to run instead of the installed one
// (for development); it must be an absolute path.
inline constexpr const char* kHelperVariable = "VEDO_PDF_HELPER";

// SOURCE_DATE_EPOCH when it is set to a number, else `fallback`.
std::optional<std::int64_t> CreationTime(std::optional<std::int64_t> fallback);

// While the helper works: called about every 50 ms with the time so far; it may throw to give
// up (F8), and the helper is then ended.
using HelperWait = std::function<void(std::chrono::milliseconds)>;

// The helper program: VEDO_PDF_HELPER when it is set, else beside the program, else in
// ../libexec/vedo/ of the program's folder. Never on PATH, never in the working folder. Throws
// PlatformError 25 "vedo-pdf is missing (looked in ...)" when none is there.
std::filesystem::path HelperProgram();

// A request in parts, so that its pages need not be held in memory: `head`, then the first
// `spooledBytes` of the file `spool` (none when -1), then `tail`; `pages` is how many it holds.
struct RequestParts {
    std::string head;
    int spool = -1;
    std::uint64_t spooledBytes = 0;
    std::string tail;
    std::size_t pages = 0;
};

// Writes the document into `fd` through the helper. A form that cannot be used, or a helper that
// cannot run, fails, or takes longer than HelperWriteLimit, is a printer fault (PlatformError 25)
// with the reason; a full output is out of paper (27).
void WritePdfDocument(const PdfRequest& request, int fd, const HelperWait& wait = {});
void WritePdfDocument(const RequestParts& request, int fd, const HelperWait& wait = {});
// The same, the document handed to `out` in pieces as the helper makes it.
void WritePdfDocument(const RequestParts& request, const std::function<void(std::string_view)>& out,
                      const HelperWait& wait = {});
// The same document in memory (for tests and benchmarks).
std::string MakePdfDocument(const PdfRequest& request, const HelperWait& wait = {});
std::string MakePdfDocument(const RequestParts& request, const HelperWait& wait = {});

// Why `form` cannot be put under the text ("FORM.PDF has no page 3"), or empty when it can or
// none is set. A form that takes longer than form_limits::kCheckTime to read is refused so.
// `wait` as for the document (F8 gives up: it throws through).
std::string FormProblem(const SideForm& form, const HelperWait& wait = {});

}  // namespace vedo
