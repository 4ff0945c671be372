// The blank form under the text of a side: a page of the user's PDF, or a PNG or JPEG scan of
// the form, made into an object of the output document through the PDF library (qpdf) and the
// image libraries (libpng; a JPEG goes in as it is, its header read by libjpeg). Part of the
// helper vedo-pdf.
#pragma once

#include <map>
#include <memory>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <stdexcept>
#include <string>
#include <vector>

#include "printing/print_setup.h"

namespace vedo {

// A form that cannot be used, with the reason in the user's words ("FORM.PDF has no page 3").
struct FormError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Why `form` cannot be put under the text, or empty when it can (or none is set). Everything the
// form's page needs is read, within the limits of form_limits, so that damage deep inside shows
// now and not half-way through a print.
std::string CheckForm(const SideForm& form);

// Brings forms into one output document, each file and page once however many pages use it.
class FormPlacer {
  public:
    // `checking`: only to see whether the forms can be used; a scan's pixels are then read but
    // not packed again.
    explicit FormPlacer(QPDF& out, bool checking = false) : out_(out), checking_(checking) {}

    // The content that draws `form` on a page `width` x `height` points under what follows it,
    // with `name` the resource name it is given in `resources` (the page's /XObject dictionary).
    // A PDF page stands at its own size from the page's top left corner, an image is stretched
    // to the page; both moved by the form's shift. Throws FormError.
    std::string Draw(const SideForm& form, double width, double height, const std::string& name,
                     QPDFObjectHandle xobjects);

  private:
    struct Placed {
        QPDFObjectHandle object;
        bool image = false;
        double left = 0, top = 0;  // a PDF page's top left corner in its own space
    };
    const Placed& Load(const SideForm& form);

    QPDF& out_;
    bool checking_;
    std::vector<std::unique_ptr<QPDF>> sources_;  // alive until the output is written
    std::map<std::pair<std::string, int>, Placed> loaded_;
};

}  // namespace vedo
