// vedo-pdf: the helper that makes the PDF documents of VEDO's print runs with the PDF library.
//   vedo-pdf write   a document request on standard input, the PDF written to standard output
//                    (the file or pipe VEDO gives it) as it is made
//   vedo-pdf check   a form on standard input; why it cannot be used (nothing if it can) out
// A form that cannot be used ends "write" with status 1 and the reason on standard error; the
// other statuses are those of pdf_request.h.
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <string>

#include "helper_io.h"
#include "printing/pdf_request.h"
#include "vedo_pdf/pdf_form.h"

#ifndef VEDO_VERSION
#define VEDO_VERSION "unknown"
#endif

namespace vedo {

namespace {

// The largest request VEDO sends: the text of some thousands of pages.
constexpr std::size_t kLargestRequest = 256u * 1024 * 1024;

// The address space the helper may take: far more than the largest form within the limits
// needs, far less than a form built to exhaust the machine would take where no limit of
// form_limits reaches (the library's own tables).
constexpr rlim_t kAddressSpace = 1024ull * 1024 * 1024;

bool ReadAll(int fd, std::string& bytes) {
    return helper_io::ReadAll(fd, bytes, kLargestRequest);
}

using helper_io::WriteAll;

// The output could not be written (errno).
struct OutputError {
    int error;
};

// The end of the writer's pipeline: the document goes into the descriptor as it is made, in
// pieces of 64 KB (the writer hands on a few bytes at a time), so that neither the helper nor
// VEDO ever holds the whole of it. A failed write is kept, not thrown (the writer finishes its
// pipelines as it unwinds), and what comes after it is dropped.
class DescriptorPipeline : public Pipeline {
  public:
    explicit DescriptorPipeline(int fd) : Pipeline("output", nullptr), fd_(fd) {
        buffer_.reserve(kPiece);
    }
    void write(unsigned char const* data, size_t len) override {
        if (error_ != 0) return;
        buffer_.append(reinterpret_cast<const char*>(data), len);
        if (buffer_.size() >= kPiece) Flush();
    }
    void finish() override { Flush(); }
    // The error of the first write that failed, or 0.
    int Error() {
        Flush();
        return error_;
    }

  private:
    static constexpr std::size_t kPiece = 64 * 1024;

    void Flush() {
        const char* data = buffer_.data();
        std::size_t len = buffer_.size();
        while (len > 0 && error_ == 0) {
            const ssize_t n = ::write(fd_, data, len);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                error_ = n < 0 ? errno : EIO;
                break;
            }
            data += n;
            len -= static_cast<std::size_t>(n);
        }
        buffer_.clear();
    }

    int fd_;
    std::string buffer_;
    int error_ = 0;
};

// A PDF date in UTC: D:YYYYMMDDHHmmSSZ.
std::string PdfDate(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    ::gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "D:%Y%m%d%H%M%SZ", &utc);
    return text;
}

void WriteInfo(QPDF& pdf, const PdfInfo& info) {
    QPDFObjectHandle dict = QPDFObjectHandle::newDictionary();
    if (!info.title.empty())
        dict.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(info.title));
    dict.replaceKey("/Producer", QPDFObjectHandle::newUnicodeString("VEDO " VEDO_VERSION));
    if (info.created)
        dict.replaceKey("/CreationDate", QPDFObjectHandle::newString(PdfDate(*info.created)));
    pdf.getTrailer().replaceKey("/Info", pdf.makeIndirectObject(dict));
}

void WriteDocument(const PdfRequest& request, int fd) {
    QPDF pdf;
    pdf.emptyPDF();
    // Viewers that print the file themselves are asked not to scale it and to take paper of the
    // page's own size, as the form needs.
    pdf.getRoot().replaceKey(
        "/ViewerPreferences",
        QPDFObjectHandle::parse("<< /PrintScaling /None /PickTrayByPDFSize true >>"));
    WriteInfo(pdf, request.info);
    const QPDFObjectHandle font = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>"));
    const QPDFObjectHandle mediaBox = QPDFObjectHandle::parse(
        "[0 0 " + std::to_string(request.width) + " " + std::to_string(request.height) + "]");
    FormPlacer forms(pdf);
    QPDFPageDocumentHelper document(pdf);
    for (const PdfPageRequest& page : request.pages) {
        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
        fonts.replaceKey("/F1", font);
        resources.replaceKey("/Font", fonts);
        std::string content;
        if (page.form) {
            QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
            content = forms.Draw(*page.form, request.width, request.height, "/Form1", xobjects);
            resources.replaceKey("/XObject", xobjects);
        }
        content += page.content;
        QPDFObjectHandle dict = QPDFObjectHandle::newDictionary();
        dict.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
        dict.replaceKey("/MediaBox", mediaBox);
        dict.replaceKey("/Resources", resources);
        dict.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content));
        document.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(dict)), false);
    }
    DescriptorPipeline out(fd);
    QPDFWriter writer(pdf);
    writer.setOutputPipeline(&out);
    writer.forcePDFVersion("1.7");
    // The same report and form give the same bytes: an ID made from the content, and the date
    // VEDO gives (that of the report's file), never the time of writing.
    writer.setDeterministicID(true);
    // The text stays readable in the file; a form's streams are taken as they come.
    writer.setCompressStreams(false);
    writer.setDecodeLevel(qpdf_dl_none);
    writer.write();
    if (const int error = out.Error()) throw OutputError{error};
}

int Refuse(const std::string& reason) {
    WriteAll(STDERR_FILENO, reason);
    return helper_status::Refused;
}

int Run(const std::string& mode) {
    std::string input;
    if (!ReadAll(STDIN_FILENO, input)) return helper_status::BadRequest;
    if (mode == "check") {
        const std::optional<SideForm> form = DecodeFormCheck(input);
        if (!form) return helper_status::BadRequest;
        return WriteAll(STDOUT_FILENO, CheckForm(*form)) ? 0 : helper_status::WriteFailed;
    }
    if (mode != "write") return helper_status::BadRequest;
    const std::optional<PdfRequest> request = DecodeRequest(input);
    if (!request) return helper_status::BadRequest;
    input = std::string();
    try {
        WriteDocument(*request, STDOUT_FILENO);
        return 0;
    } catch (const OutputError& e) {
        WriteAll(STDERR_FILENO,
                 std::string("the PDF could not be written: ") + std::strerror(e.error));
        const bool full = e.error == ENOSPC || e.error == EDQUOT || e.error == EFBIG;
        return full ? helper_status::OutputFull : helper_status::WriteFailed;
    } catch (const FormError& e) {
        return Refuse(e.what());
    } catch (const std::bad_alloc&) {
        return Refuse("the form needs more memory than a form may take");
    } catch (const std::exception& e) {
        // Damage in a form that shows only as its objects are copied.
        return Refuse(std::string("the form is a damaged PDF: ") + e.what());
    }
}

void LimitAddressSpace() {
#if defined(__SANITIZE_ADDRESS__)
    return;  // the sanitizer reserves far more address space than it uses
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return;
#endif
#endif
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0) return;
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < kAddressSpace) return;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < kAddressSpace) return;
    limit.rlim_cur = kAddressSpace;
    ::setrlimit(RLIMIT_AS, &limit);
}

}  // namespace

}  // namespace vedo

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: vedo-pdf write|check (VEDO runs it; it reads its request on stdin)\n",
                   stderr);
        return vedo::helper_status::BadRequest;
    }
    vedo::LimitAddressSpace();
    return vedo::Run(argv[1]);
}
