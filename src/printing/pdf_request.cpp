/*
 * Turns a document request, or the check of one form, into bytes and back. Numbers are decimal
 * text ended by a newline; a title, file name or page content follows its own byte count, so it
 * may itself hold spaces and newlines. Nothing in the bytes names a field, so encoders and
 * decoders must keep the same fields in the same order. Decoding moves one view along the input,
 * each step taking its part off the front, and the first part that does not fit ends it with
 * nullopt.
 */
#include "printing/pdf_request.h"

#include <charconv>
#include <initializer_list>

namespace vedo {

namespace {

constexpr std::string_view kRequestHeader = "VEDO-PDF 2\n";
constexpr std::string_view kCheckHeader = "VEDO-PDF-CHECK 1\n";

// No form gives "0 0 0 0\n"; page 3 of "a.pdf", unshifted, gives "5 3 0 0\na.pdf".
void AppendForm(std::string& out, const std::optional<SideForm>& form) {
    const std::string file = form ? form->file.string() : std::string();
    out += std::to_string(file.size()) + " " + std::to_string(form ? form->page : 0) + " " +
           std::to_string(form ? form->shift.right : 0) + " " +
           std::to_string(form ? form->shift.down : 0) + "\n" + file;
}

// Reads "N N N ...\n" whole numbers off the front of `in`.
template <class Number>
bool Numbers(std::string_view& in, std::initializer_list<Number*> out) {
    for (Number* n : out) {
        while (!in.empty() && in.front() == ' ') in.remove_prefix(1);
        // from_chars skips no blanks itself, hence the loop above; it does take a minus sign,
        // which shifts need.
        const auto [end, ec] = std::from_chars(in.data(), in.data() + in.size(), *n);
        if (ec != std::errc()) return false;
        in.remove_prefix(static_cast<std::size_t>(end - in.data()));
    }
    // Exactly one newline is taken: the counted text after it may begin with another.
    if (in.empty() || in.front() != '\n') return false;
    in.remove_prefix(1);
    return true;
}

bool Take(std::string_view& in, long size, std::string& out) {
    // A count beyond what is left fails here, so a request cut short is not read as a shorter
    // text.
    if (size < 0 || static_cast<std::size_t>(size) > in.size()) return false;
    out.assign(in.substr(0, static_cast<std::size_t>(size)));
    in.remove_prefix(static_cast<std::size_t>(size));
    return true;
}

bool ReadForm(std::string_view& in, std::optional<SideForm>& form) {
    long size = 0, page = 0, right = 0, down = 0;
    std::string file;
    if (!Numbers<long>(in, {&size, &page, &right, &down}) || !Take(in, size, file)) return false;
    // The four numbers are already consumed, so the view stands at the next field with or without
    // a form.
    if (file.empty()) {
        form.reset();
        return true;
    }
    form = SideForm{file, static_cast<int>(page),
                    SideOffset{static_cast<int>(right), static_cast<int>(down)}};
    return true;
}

}  // namespace

// `pages` must equal the number of EncodePage results that follow: with fewer the decoder runs out
// of input, with more it finds bytes left over, and it refuses both.
std::string EncodeRequestHead(int width, int height, std::size_t pages, const PdfInfo& info) {
    std::string out(kRequestHeader);
    out +=
        std::to_string(width) + " " + std::to_string(height) + " " + std::to_string(pages) + "\n";
    out += std::to_string(info.title.size()) + "\n" + info.title;
    // The leading flag tells "no date" ("0 0") from a date of zero seconds ("1 0").
    out +=
        std::string(info.created ? "1 " : "0 ") + std::to_string(info.created.value_or(0)) + "\n";
    return out;
}

std::string EncodePage(const PdfPageRequest& page) {
    std::string out;
    AppendForm(out, page.form);
    out += std::to_string(page.content.size()) + "\n" + page.content;
    return out;
}

std::string EncodeRequest(const PdfRequest& request) {
    std::string out =
        EncodeRequestHead(request.width, request.height, request.pages.size(), request.info);
    for (const PdfPageRequest& page : request.pages) out += EncodePage(page);
    return out;
}

std::optional<PdfRequest> DecodeRequest(std::string_view in) {
    if (in.substr(0, kRequestHeader.size()) != kRequestHeader) return std::nullopt;
    in.remove_prefix(kRequestHeader.size());
    long width = 0, height = 0, count = 0, titleSize = 0;
    if (!Numbers<long>(in, {&width, &height, &count}) || count < 0 || count > 1000000)
        return std::nullopt;
    PdfRequest request;
    request.width = static_cast<int>(width), request.height = static_cast<int>(height);
    if (!Numbers<long>(in, {&titleSize}) || !Take(in, titleSize, request.info.title))
        return std::nullopt;
    long long dated = 0, created = 0;
    if (!Numbers<long long>(in, {&dated, &created}) || (dated != 0 && dated != 1))
        return std::nullopt;
    if (dated == 1) request.info.created = created;
    for (long i = 0; i < count; ++i) {
        PdfPageRequest page;
        long size = 0;
        if (!ReadForm(in, page.form) || !Numbers<long>(in, {&size}) ||
            !Take(in, size, page.content))
            return std::nullopt;
        request.pages.push_back(std::move(page));
    }
    if (!in.empty()) return std::nullopt;
    return request;
}

std::string EncodeFormCheck(const SideForm& form) {
    std::string out(kCheckHeader);
    AppendForm(out, form);
    return out;
}

std::optional<SideForm> DecodeFormCheck(std::string_view in) {
    if (in.substr(0, kCheckHeader.size()) != kCheckHeader) return std::nullopt;
    in.remove_prefix(kCheckHeader.size());
    std::optional<SideForm> form;
    // A check without a file name is refused, though a page may lack one.
    if (!ReadForm(in, form) || !in.empty() || !form) return std::nullopt;
    return form;
}

}  // namespace vedo
