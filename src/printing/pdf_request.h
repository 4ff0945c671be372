// What VEDO asks of its PDF helper vedo-pdf (pdf_document.h), in the form both read and write:
// the pages of a document with their forms, the check of a form, the limits of reading a form
// and the helper's exit statuses.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printing/print_setup.h"

namespace vedo {

// How much of a blank form the helper reads, at most. A form that would take more is refused
// with the limit it passed, before anything is printed: a real form stays far below each (a
// colour scan of a legal page at 600 dots to the inch is 43 million pixels).
namespace form_limits {
// The content a PDF form's page draws (its content streams and the forms they draw), expanded.
inline constexpr std::size_t kContentBytes = 16u * 1024 * 1024;
// The objects of a PDF form.
inline constexpr std::size_t kObjects = 100000;
// The pixels of a scan, or of an image in a PDF form, as its header gives them.
inline constexpr std::uint64_t kPixels = 50u * 1000 * 1000;
// Reading a form to see whether it can be used.
inline constexpr std::chrono::seconds kCheckTime{10};
}  // namespace form_limits

// What the document says of itself in its information dictionary, besides its producer (VEDO
// and its version, which the helper adds).
struct PdfInfo {
    std::string title;                    // UTF-8; empty: none
    std::optional<std::int64_t> created;  // seconds since the epoch; none: no date
    bool operator==(const PdfInfo&) const = default;
};

struct PdfPageRequest {
    std::string content;           // the page's content stream: its text
    std::optional<SideForm> form;  // the blank form under the text
};

struct PdfRequest {
    int width = 612, height = 1008;  // points
    PdfInfo info;
    std::vector<PdfPageRequest> pages;
};

// What the program sends to the helper, and what the helper reads back (nullopt: not a request).
std::string EncodeRequest(const PdfRequest& request);
// The same in parts: the head (the page size, how many pages follow, the information), then each
// page as it follows the head.
std::string EncodeRequestHead(int width, int height, std::size_t pages, const PdfInfo& info);
std::string EncodePage(const PdfPageRequest& page);
std::optional<PdfRequest> DecodeRequest(std::string_view bytes);
std::string EncodeFormCheck(const SideForm& form);
std::optional<SideForm> DecodeFormCheck(std::string_view bytes);

// The helper's exit statuses besides 0.
namespace helper_status {
inline constexpr int Refused = 1;      // a form that cannot be used; the reason on stderr
inline constexpr int BadRequest = 2;   // not a request it understands
inline constexpr int WriteFailed = 3;  // its output could not be written; the reason on stderr
inline constexpr int OutputFull = 4;   // its output is full (a full disk)
}  // namespace helper_status

}  // namespace vedo
