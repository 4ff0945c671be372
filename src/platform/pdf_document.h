// The PDF document of a print run. The pages are laid out here (the text of each page, which
// form goes under it); the document itself is made by the PDF library in a small helper program
// of ours, vedo-pdf, run for each document: the library and its own dependencies then never load
// into the program, which stays as small as it was, and a damaged form can at worst end the
// helper, not the program. The helper is looked for beside the program, then in
// ../libexec/vedo/, then on the PATH.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print_setup.h"

namespace vedo {

struct PdfPageRequest {
    std::string content;           // the page's content stream: its text
    std::optional<SideForm> form;  // the blank form under the text
};

struct PdfRequest {
    int width = 612, height = 1008;  // points
    std::vector<PdfPageRequest> pages;
};

// What the program sends to the helper, and what the helper reads back (nullopt: not a request).
std::string EncodeRequest(const PdfRequest& request);
std::optional<PdfRequest> DecodeRequest(std::string_view bytes);
std::string EncodeFormCheck(const SideForm& form);
std::optional<SideForm> DecodeFormCheck(std::string_view bytes);

// While the helper works: called about every 50 ms with the time so far; it may throw to give
// up (F8), and the helper is then ended.
using HelperWait = std::function<void(std::chrono::milliseconds)>;

// The document, made by the helper. A form that cannot be used, or a helper that cannot run, is
// a printer fault (PlatformError 25) with the reason.
std::string MakePdfDocument(const PdfRequest& request, const HelperWait& wait = {});

// Why `form` cannot be put under the text ("FORM.PDF has no page 3"), or empty when it can or
// none is set. A form that takes longer than half a minute to read is taken for a bad one.
std::string FormProblem(const SideForm& form);

}  // namespace vedo
