// vedo-pdf: the helper that makes the PDF documents of VEDO's print runs with the PDF library.
//   vedo-pdf write   a document request on standard input, the PDF on standard output
//   vedo-pdf check   a form on standard input; why it cannot be used (nothing if it can) out
// A form that cannot be used ends "write" with status 1 and the reason on standard error.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <string>

#include "platform/pdf_document.h"
#include "vedo_pdf/pdf_form.h"

namespace vedo {

namespace {

std::string ReadAll(int fd) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) continue;
        if (n == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string Document(const PdfRequest& request) {
    QPDF pdf;
    pdf.emptyPDF();
    // Viewers that print the file themselves are asked not to scale it and to take paper of the
    // page's own size, as the form needs.
    pdf.getRoot().replaceKey(
        "/ViewerPreferences",
        QPDFObjectHandle::parse("<< /PrintScaling /None /PickTrayByPDFSize true >>"));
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
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.forcePDFVersion("1.7");
    // The same report and form give the same bytes: no dates, an ID made from the content.
    writer.setDeterministicID(true);
    // The text stays readable in the file; a form's streams are taken as they come.
    writer.setCompressStreams(false);
    writer.setDecodeLevel(qpdf_dl_none);
    writer.write();
    const std::unique_ptr<Buffer> buffer(writer.getBuffer());
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

int Run(const std::string& mode) {
    const std::string input = ReadAll(STDIN_FILENO);
    if (mode == "check") {
        const std::optional<SideForm> form = DecodeFormCheck(input);
        if (!form) return 2;
        return WriteAll(STDOUT_FILENO, CheckForm(*form)) ? 0 : 3;
    }
    if (mode != "write") return 2;
    const std::optional<PdfRequest> request = DecodeRequest(input);
    if (!request) return 2;
    try {
        return WriteAll(STDOUT_FILENO, Document(*request)) ? 0 : 3;
    } catch (const FormError& e) {
        WriteAll(STDERR_FILENO, e.what());
        return 1;
    } catch (const std::exception& e) {
        // Damage in a form that shows only as its objects are copied.
        WriteAll(STDERR_FILENO, std::string("the form is a damaged PDF: ") + e.what());
        return 1;
    }
}

}  // namespace

}  // namespace vedo

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: vedo-pdf write|check (VEDO runs it; it reads its request on stdin)\n",
                   stderr);
        return 2;
    }
    return vedo::Run(argv[1]);
}
