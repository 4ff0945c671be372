/*
 * Builds the title and date that a print run's PDF carries. The title joins the report names with
 * a phrase for the sides chosen, and the date starts from the modification time last seen for the
 * report's file, cut to whole seconds before it goes into the document's information.
 */
#include "print/document_info.h"

#include "printing/pdf_document.h"

namespace vedo {

namespace {

// Print menu choices (PrintChoice).
constexpr int kSideOne = 2, kSideTwo = 3, kBothSides = 4, kAlignment = 6;
// Names beyond these are counted, not listed: a title is read in a list of documents.
constexpr std::size_t kNamed = 5;

}  // namespace

std::string DocumentTitle(const std::vector<std::string>& reports, int choice) {
    std::string names;
    // Six reports give four names and "and 2 more reports", so the remainder is never a single
    // report; five are all named.
    const std::size_t named = reports.size() > kNamed ? kNamed - 1 : reports.size();
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0) names += i + 1 == reports.size() ? " and " : ", ";
        names += reports[i];
    }
    if (named < reports.size())
        names += " and " + std::to_string(reports.size() - named) + " more reports";
    const bool several = reports.size() > 1;
    std::string sides;
    switch (choice) {
        case kSideOne:
            sides = several ? "side one of each" : "side one";
            break;
        case kSideTwo:
            sides = several ? "side two of each" : "side two";
            break;
        case kBothSides:
            sides = several ? "both sides of each" : "both sides";
            break;
        case kAlignment:
            sides = "alignment marks";
            break;
        default:
            break;
    }
    // Either part may be missing, and the comma is written only between two that are there.
    if (names.empty()) return sides;
    return sides.empty() ? names : names + ", " + sides;
}

std::optional<std::int64_t> ReportFileTime(const Program& p) {
    // A modification time of 0 counts as unknown. The division turns nanoseconds into seconds.
    if (!p.guard.lastSeen || p.guard.lastSeen->modified == 0) return std::nullopt;
    return p.guard.lastSeen->modified / 1000000000;
}

DocumentInfo DocumentInfoFor(std::string title, std::optional<std::int64_t> reportTime) {
    return DocumentInfo{std::move(title), CreationTime(reportTime)};
}

}  // namespace vedo
