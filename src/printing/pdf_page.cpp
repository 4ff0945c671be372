#include "printing/pdf_page.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "console/cp437.h"
#include "printing/pdf_document.h"

namespace vedo {

namespace {

// Code page 437 bytes 128..255 in WinAnsi (or ASCII) terms.
constexpr std::array<std::uint8_t, 128> kHighHalf = {
    0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7,  // 128 Ç ü é â ä à å ç
    0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,  // 136 ê ë è ï î ì Ä Å
    0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9,  // 144 É æ Æ ô ö ò û ù
    0xFF, 0xD6, 0xDC, 0xA2, 0xA3, 0xA5, 'P',  0x83,  // 152 ÿ Ö Ü ¢ £ ¥ peseta ƒ
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA,  // 160 á í ó ú ñ Ñ ª º
    0xBF, '-',  0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,  // 168 ¿ reversed-not ¬ ½ ¼ ¡ « »
    '#',  '#',  '#',  '|',  '+',  '+',  '+',  '+',   // 176 shades, box drawing
    '+',  '+',  '|',  '+',  '+',  '+',  '+',  '+',   // 184
    '+',  '+',  '+',  '+',  '-',  '+',  '+',  '+',   // 192
    '+',  '+',  '+',  '+',  '+',  '=',  '+',  '+',   // 200
    '+',  '+',  '+',  '+',  '+',  '+',  '+',  '+',   // 208
    '+',  '+',  '+',  '#',  '#',  '#',  '#',  '#',   // 216 box drawing, blocks
    'a',  0xDF, 'G',  'n',  'E',  'o',  0xB5, 't',   // 224 α ß Γ π Σ σ µ τ
    'O',  'O',  'O',  'd',  '8',  0xF8, 'e',  'n',   // 232 Φ Θ Ω δ ∞ φ ε ∩
    '=',  0xB1, '>',  '<',  '|',  '|',  0xF7, '~',   // 240 ≡ ± ≥ ≤ integral halves ÷ ≈
    0xB0, 0xB7, 0xB7, 'v',  'n',  0xB2, '#',  ' ',   // 248 ° ∙ · √ ⁿ ² ■ no-break space
};

// A coordinate in hundredths of a point, written as a PDF number with no needless digits.
std::string Number(long centipoints) {
    std::string s;
    if (centipoints < 0) {
        s += '-';
        centipoints = -centipoints;
    }
    s += std::to_string(centipoints / 100);
    const long frac = centipoints % 100;
    if (frac != 0) {
        s += '.';
        s += static_cast<char>('0' + frac / 10);
        if (frac % 10 != 0) s += static_cast<char>('0' + frac % 10);
    }
    return s;
}

void AppendPdfString(std::string& out, std::string_view winAnsi) {
    out += '(';
    for (const char ch : winAnsi) {
        const auto b = static_cast<std::uint8_t>(ch);
        if (ch == '(' || ch == ')' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (b >= 128) {
            // Octal keeps the file seven-bit clean.
            char esc[5];
            std::snprintf(esc, sizeof esc, "\\%03o", b);
            out += esc;
        } else {
            out += ch;
        }
    }
    out += ')';
}

// Inked stretches closer than this are written as one string with spaces between them: a space
// costs one byte, a new position some twenty.
constexpr int kJoinGap = 8;

// The cell in hundredths of a point; an offset of one hundredth of an inch is 72 of them.
constexpr long kCellWidth = static_cast<long>(CellWidthPoints * 100);
constexpr long kCellHeight = static_cast<long>(CellHeightPoints * 100);
constexpr long kBaseline = static_cast<long>(BaselineBelowCellTop * 100);
constexpr long kPerHundredthInch = 72;

}  // namespace

std::uint8_t WinAnsiFor(std::uint8_t cp437) {
    if (cp437 < 32 || cp437 == 127) return ' ';
    if (cp437 < 128) return cp437;
    return kHighHalf[cp437 - 128];
}

std::uint8_t Cp437ForPage(std::uint8_t cp437) {
    const std::uint8_t glyph = WinAnsiFor(cp437);
    if (glyph < 0x80) return glyph;
    // WinAnsi from 0xA0 on is Latin-1; of its 0x80 row the table uses only "ƒ".
    const char32_t c = glyph == 0x83 ? char32_t(0x192) : char32_t(glyph);
    const std::optional<std::uint8_t> byte = UnicodeToCp437(c);
    return byte ? *byte : cp437;
}

// The finished pages of a run in the form the helper reads them: in memory while they are few,
// then in an unnamed temporary file, so that a run of hundreds of reports into one PDF does not
// grow the program. Where no temporary file can be made they stay in memory.
struct PageRenderer::Spool {
    // About forty pages of text.
    static constexpr std::size_t kInMemory = 256 * 1024;

    ~Spool() {
        if (fd >= 0) ::close(fd);
    }
    void Add(const std::string& bytes) {
        memory += bytes;
        if (memory.size() >= kInMemory && !failed) Flush();
    }
    void Flush() {
        if (fd < 0) {
            const char* tmp = std::getenv("TMPDIR");
            const std::string dir = tmp && tmp[0] == '/' ? tmp : "/tmp";
            fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
            if (fd < 0) {
                failed = true;
                return;
            }
        }
        std::size_t done = 0;
        while (done < memory.size()) {
            const ssize_t n = ::pwrite(fd, memory.data() + done, memory.size() - done,
                                       static_cast<off_t>(size + done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                failed = true;  // a full disk: the rest stays in memory
                return;
            }
            done += static_cast<std::size_t>(n);
        }
        size += memory.size();
        memory.clear();
    }

    int fd = -1;
    std::uint64_t size = 0;  // bytes of the file that hold pages
    std::string memory;      // the pages after those
    bool failed = false;
};

PageRenderer::PageRenderer(PrintSetup setup)
    : setup_(std::move(setup)), spool_(std::make_shared<Spool>()) {}

void PageRenderer::PutFormsUnder(bool alsoOutsideSides) {
    formsUnder_ = true;
    formsOutsideSides_ = alsoOutsideSides;
}

bool PageRenderer::HasForm(int side) const {
    return formsUnder_ && !leftOut_[side == 2 ? 1 : 0] && !setup_.FormFor(side).file.empty();
}

void PageRenderer::BeginSide(int side) {
    side_ = side == 2 ? 2 : 1;
    pageOpen_ = false;
    line_ = 1;
    column_ = 1;
}

PageRenderer::Page& PageRenderer::CurrentPage() {
    if (!pageOpen_) {
        // The page before is finished: nothing is printed on it again.
        for (const Page& page : pages_)
            spool_->Add(EncodePage(PageRequest(page, PageHeightPoints(setup_.paper))));
        finished_ += pages_.size();
        pages_.clear();
        pages_.push_back(Page{side_, {}});
        pageOpen_ = true;
    }
    return pages_.back();
}

void PageRenderer::NewLine() {
    column_ = 1;
    if (++line_ > LinesPerPage(setup_.paper)) {
        line_ = 1;
        pageOpen_ = false;
    }
}

void PageRenderer::Put(std::uint8_t cp437) {
    if (column_ > PrinterColumns) NewLine();
    const std::uint8_t glyph = WinAnsiFor(cp437);
    if (glyph != ' ') {
        Page& page = CurrentPage();
        if (page.lines.size() < static_cast<std::size_t>(line_)) page.lines.resize(line_);
        auto& layers = page.lines[line_ - 1].layers;
        const auto at = static_cast<std::size_t>(column_ - 1);
        std::size_t layer = 0;
        while (layer < layers.size() && layers[layer][at] != '\0') ++layer;
        if (layer == layers.size()) layers.emplace_back(PrinterColumns, '\0');
        layers[layer][at] = static_cast<char>(glyph);
    }
    ++column_;
}

void PageRenderer::Write(std::string_view bytes) {
    for (const char ch : bytes) {
        const auto b = static_cast<std::uint8_t>(ch);
        switch (b) {
            case '\r':
                column_ = 1;
                break;
            case '\n':
                NewLine();
                break;
            case '\f':
                pageOpen_ = false;
                line_ = 1;
                column_ = 1;
                break;
            case '\t':
                if (column_ > PrinterColumns) NewLine();
                column_ = std::min(PrinterColumns + 1, (column_ - 1) / 8 * 8 + 9);
                break;
            case '\b':
                if (column_ > 1) --column_;
                break;
            default:
                if (b >= 32 && b != 127) Put(b);
                break;
        }
    }
}

void PageRenderer::WritePdf(int fd, const PdfInfo& info,
                            const std::function<void(std::chrono::milliseconds)>& wait) const {
    WritePdfDocument(Parts(info), fd, wait);
}

void PageRenderer::WritePdf(const std::function<void(std::string_view)>& out, const PdfInfo& info,
                            const std::function<void(std::chrono::milliseconds)>& wait) const {
    WritePdfDocument(Parts(info), out, wait);
}

std::string PageRenderer::Pdf(const PdfInfo& info,
                              const std::function<void(std::chrono::milliseconds)>& wait) const {
    return MakePdfDocument(Parts(info), wait);
}

PdfPageRequest PageRenderer::PageRequest(const Page& page, long pageHeight) const {
    PdfPageRequest out;
    if (HasForm(page.side) && (page.side != 0 || formsOutsideSides_))
        out.form = setup_.FormFor(page.side);
    // Over a form the text stands where the form's own cells are; the printer's offsets are for
    // paper that comes pre-printed.
    const SideOffset none{};
    AppendText(out.content, page, out.form ? none : setup_.ForSide(page.side), pageHeight);
    return out;
}

RequestParts PageRenderer::Parts(const PdfInfo& info) const {
    RequestParts parts;
    const int width = PageWidthPoints(setup_.paper), height = PageHeightPoints(setup_.paper);
    parts.pages = static_cast<std::size_t>(PageCount());
    parts.head = EncodeRequestHead(width, height, parts.pages, info);
    parts.spool = spool_->fd;
    parts.spooledBytes = spool_->size;
    parts.tail = spool_->memory;
    if (!HasInk()) parts.tail += EncodePage({});
    for (const Page& page : pages_) parts.tail += EncodePage(PageRequest(page, height));
    return parts;
}

void PageRenderer::AppendText(std::string& c, const Page& page, const SideOffset& offset,
                              long pageHeight) const {
    for (std::size_t n = 0; n < page.lines.size(); ++n) {
        const Line& line = page.lines[n];
        if (line.layers.empty()) continue;
        // Points are 0.72 per hundredth of an inch, so every position is an exact multiple of
        // 0.01 pt and is written without rounding.
        const long baseline = pageHeight * 100 - (static_cast<long>(n) * kCellHeight + kBaseline +
                                                  offset.down * kPerHundredthInch);
        c += "BT /F1 12 Tf";
        for (const std::string& layer : line.layers) {
            int col = 0;
            while (col < PrinterColumns) {
                if (layer[col] == '\0') {
                    ++col;
                    continue;
                }
                const int start = col;
                int end = col;  // one past the last inked column of the run
                int gap = 0;
                for (int k = col; k < PrinterColumns && gap < kJoinGap; ++k) {
                    if (layer[k] != '\0') {
                        end = k + 1;
                        gap = 0;
                    } else {
                        ++gap;
                    }
                }
                std::string text;
                for (int k = start; k < end; ++k) text += layer[k] == '\0' ? ' ' : layer[k];
                c += " 1 0 0 1 " + Number(start * kCellWidth + offset.right * kPerHundredthInch) +
                     " " + Number(baseline) + " Tm ";
                AppendPdfString(c, text);
                c += " Tj";
                col = end;
            }
        }
        c += " ET\n";
    }
}

}  // namespace vedo
