#include "vedo_pdf/pdf_form.h"

#include <fcntl.h>
#include <jpeglib.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>
#include <qpdf/FileInputSource.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Discard.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFMatrix.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <set>

#include "printing/pdf_request.h"

namespace vedo {

namespace {

// A scan of a legal page at 600 dots to the inch is some 50 MB as a PNG at worst; anything far
// larger is not a form.
constexpr off_t kLargestForm = 256L * 1024 * 1024;

std::string NameOf(const SideForm& form) {
    return form.file.filename().string();
}

std::string Grouped(std::uint64_t n) {
    std::string digits = std::to_string(n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// A picture's size as its header gives it, held to the limit before a pixel is read.
void CheckPixels(const std::string& name, std::uint64_t width, std::uint64_t height) {
    if (width == 0 || height == 0) return;
    if (width > form_limits::kPixels || height > form_limits::kPixels ||
        width * height > form_limits::kPixels)
        throw FormError(name + " has an image of " + std::to_string(width) + " x " +
                        std::to_string(height) + " pixels, more than the " +
                        Grouped(form_limits::kPixels) + " a form may have");
}

// The form's file opened for reading: a regular file only, opened without blocking on anything
// else.
int OpenForm(const SideForm& form, off_t& size) {
    const std::string name = NameOf(form);
    struct stat st {};
    if (::stat(form.file.c_str(), &st) != 0)
        throw FormError(errno == ENOENT || errno == ENOTDIR ? name + " is not there"
                                                            : name + " cannot be read");
    if (!S_ISREG(st.st_mode)) throw FormError(name + " is not a file");
    if (st.st_size > kLargestForm) throw FormError(name + " is too large for a form");
    const int fd = ::open(form.file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) throw FormError(name + " cannot be read");
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw FormError(name + " is not a file");
    }
    size = st.st_size;
    return fd;
}

// Up to `most` bytes from the start of the open file (all of a picture, the header of a PDF).
std::string ReadFrom(int fd, const std::string& name, std::size_t most) {
    std::string bytes;
    char buffer[65536];
    while (bytes.size() < most) {
        const ssize_t n = ::pread(fd, buffer, std::min(sizeof buffer, most - bytes.size()),
                                  static_cast<off_t>(bytes.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FormError(name + " cannot be read");
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

enum class Kind { Pdf, Png, Jpeg, Other };

Kind KindOf(const std::string& bytes) {
    if (bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0) return Kind::Png;
    if (bytes.rfind("\xFF\xD8\xFF", 0) == 0) return Kind::Jpeg;
    // A PDF's header may follow a little junk, as readers allow.
    if (bytes.substr(0, 1024).find("%PDF-") != std::string::npos) return Kind::Pdf;
    return Kind::Other;
}

std::string Flate(const std::string& raw) {
    Pl_Buffer out("form image");
    Pl_Flate flate("form image", &out, Pl_Flate::a_deflate);
    flate.write(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
    flate.finish();
    const std::unique_ptr<Buffer> buffer(out.getBuffer());
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

// The image dictionary and stream of a PNG: its pixels over white (a transparent scan shows the
// paper), grey or colour as it is, compressed again.
QPDFObjectHandle PngImage(QPDF& out, const std::string& bytes, const std::string& name,
                          bool checking) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        throw FormError(name + " is a damaged PNG image");
    const bool colour = (image.format & PNG_FORMAT_FLAG_COLOR) != 0;
    image.format = colour ? PNG_FORMAT_RGB : PNG_FORMAT_GRAY;
    try {
        CheckPixels(name, image.width, image.height);
    } catch (const FormError&) {
        png_image_free(&image);
        throw;
    }
    std::string pixels(PNG_IMAGE_SIZE(image), '\0');
    const png_color white{255, 255, 255};
    if (!png_image_finish_read(&image, &white, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        throw FormError(name + " is a damaged PNG image");
    }
    QPDFObjectHandle stream = QPDFObjectHandle::newStream(&out);
    QPDFObjectHandle dict = stream.getDict();
    dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
    if (checking) {
        // Read whole, so what a print would find it has found; not packed again.
        stream.replaceStreamData(std::string(), QPDFObjectHandle::newNull(),
                                 QPDFObjectHandle::newNull());
        return stream;
    }
    dict.replaceKey("/Width", QPDFObjectHandle::newInteger(image.width));
    dict.replaceKey("/Height", QPDFObjectHandle::newInteger(image.height));
    dict.replaceKey("/ColorSpace",
                    QPDFObjectHandle::newName(colour ? "/DeviceRGB" : "/DeviceGray"));
    dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
    stream.replaceStreamData(Flate(pixels), QPDFObjectHandle::newName("/FlateDecode"),
                             QPDFObjectHandle::newNull());
    return stream;
}

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// A JPEG goes into the document as it is; only its header is read, for its size and colours.
QPDFObjectHandle JpegImage(QPDF& out, const std::string& bytes, const std::string& name) {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = [](j_common_ptr common) {
        std::longjmp(reinterpret_cast<JpegErrors*>(common->err)->jump, 1);
    };
    errors.manager.output_message = [](j_common_ptr) {};
    JDIMENSION width = 0, height = 0;
    int components = 0;
    bool adobe = false;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        throw FormError(name + " is a damaged JPEG image");
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    width = info.image_width, height = info.image_height;
    components = info.num_components;
    adobe = info.saw_Adobe_marker;
    jpeg_destroy_decompress(&info);
    if (width == 0 || height == 0 || (components != 1 && components != 3 && components != 4))
        throw FormError(name + " is a damaged JPEG image");
    CheckPixels(name, width, height);

    QPDFObjectHandle stream = QPDFObjectHandle::newStream(&out);
    QPDFObjectHandle dict = stream.getDict();
    dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
    dict.replaceKey("/Width", QPDFObjectHandle::newInteger(width));
    dict.replaceKey("/Height", QPDFObjectHandle::newInteger(height));
    const char* space = components == 1   ? "/DeviceGray"
                        : components == 3 ? "/DeviceRGB"
                                          : "/DeviceCMYK";
    dict.replaceKey("/ColorSpace", QPDFObjectHandle::newName(space));
    dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
    // Adobe's CMYK JPEGs store their inks inverted.
    if (components == 4 && adobe)
        dict.replaceKey("/Decode", QPDFObjectHandle::parse("[1 0 1 0 1 0 1 0]"));
    stream.replaceStreamData(bytes, QPDFObjectHandle::newName("/DCTDecode"),
                             QPDFObjectHandle::newNull());
    return stream;
}

// A number for a content stream: at most four decimals, none needless.
std::string Num(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

constexpr double kPointsPerHundredth = 0.72;

}  // namespace

// Counts the expanded bytes of the streams piped through it; past the limit it stops the stream
// it is in (the library takes the exception for damage in that stream, so `over` tells).
class ContentCounter : public Pipeline {
  public:
    ContentCounter(std::size_t& total, bool& over)
        : Pipeline("form content", nullptr), total_(total), over_(over) {}
    void write(unsigned char const*, size_t len) override {
        total_ += len;
        if (total_ > form_limits::kContentBytes) {
            over_ = true;
            throw std::length_error("the form's content passes its limit");
        }
    }
    void finish() override {}

  private:
    std::size_t& total_;
    bool& over_;
};

// What a page of a PDF form draws, held to the limits before it is copied: its content streams
// and those of the forms and tiling patterns they draw, expanded, at most kContentBytes in all;
// each image at most kPixels by its dictionary. Shared objects count once.
class DrawnContent {
  public:
    explicit DrawnContent(std::string name) : name_(std::move(name)) {}

    // Each content stream through the counter as it is expanded (the library's own way of
    // reading a page's content holds a whole stream before it hands it on).
    void Page(QPDFPageObjectHelper page) {
        QPDFObjectHandle contents = page.getObjectHandle().getKey("/Contents");
        if (contents.isStream()) Stream(contents);
        if (contents.isArray())
            for (QPDFObjectHandle part : contents.getArrayAsVector())
                if (part.isStream()) Stream(part);
        Resources(page.getAttribute("/Resources", false), 0);
    }

  private:
    void Check() const {
        if (over_)
            throw FormError(name_ + " draws more than " +
                            std::to_string(form_limits::kContentBytes / (1024 * 1024)) +
                            " MB of content on its page, more than a form may");
    }

    void Stream(QPDFObjectHandle stream) {
        ContentCounter counter(total_, over_);
        stream.pipeStreamData(&counter, 0, qpdf_dl_specialized, true);
        Check();
    }

    void Resources(QPDFObjectHandle resources, int depth) {
        // Deeper than any real form nests its drawings: the rest is left to the viewer.
        if (!resources.isDictionary() || depth > 32) return;
        for (const char* kind : {"/XObject", "/Pattern"}) {
            QPDFObjectHandle entries = resources.getKey(kind);
            if (!entries.isDictionary()) continue;
            for (const std::string& key : entries.getKeys()) {
                QPDFObjectHandle object = entries.getKey(key);
                if (!object.isStream()) continue;
                if (object.isIndirect() && !seen_.insert(object.getObjGen()).second) continue;
                QPDFObjectHandle dict = object.getDict();
                if (dict.getKey("/Subtype").isNameAndEquals("/Image")) {
                    Image(dict);
                    continue;
                }
                const bool form = dict.getKey("/Subtype").isNameAndEquals("/Form");
                const bool tiling = std::string(kind) == "/Pattern" &&
                                    dict.getKey("/PatternType").isInteger() &&
                                    dict.getKey("/PatternType").getIntValue() == 1;
                if (!form && !tiling) continue;
                Stream(object);
                Resources(dict.getKey("/Resources"), depth + 1);
            }
        }
    }

    void Image(QPDFObjectHandle dict) {
        auto size = [](QPDFObjectHandle n) -> std::uint64_t {
            return n.isInteger() && n.getIntValue() > 0
                       ? static_cast<std::uint64_t>(n.getIntValue())
                       : 0;
        };
        CheckPixels(name_, size(dict.getKey("/Width")), size(dict.getKey("/Height")));
        QPDFObjectHandle mask = dict.getKey("/SMask");
        if (mask.isStream()) Image(mask.getDict());
    }

    std::string name_;
    std::size_t total_ = 0;
    bool over_ = false;
    std::set<QPDFObjGen> seen_;
};

const FormPlacer::Placed& FormPlacer::Load(const SideForm& form) {
    auto key = std::make_pair(form.file.string(), form.page);
    if (const auto found = loaded_.find(key); found != loaded_.end()) return found->second;
    const std::string name = NameOf(form);
    off_t size = 0;
    const int fd = OpenForm(form, size);
    std::string head;
    try {
        head = ReadFrom(fd, name, 1024);
    } catch (...) {
        ::close(fd);
        throw;
    }
    const Kind kind = KindOf(head);
    // A picture has no pages: both sides on one scan share it.
    if (kind == Kind::Png || kind == Kind::Jpeg) {
        key.second = 0;
        if (const auto found = loaded_.find(key); found != loaded_.end()) {
            ::close(fd);
            return found->second;
        }
    }
    Placed placed;
    switch (kind) {
        case Kind::Png:
        case Kind::Jpeg: {
            std::string bytes;
            try {
                bytes = ReadFrom(fd, name, static_cast<std::size_t>(size));
            } catch (...) {
                ::close(fd);
                throw;
            }
            ::close(fd);
            placed.object = kind == Kind::Png ? PngImage(out_, bytes, name, checking_)
                                              : JpegImage(out_, bytes, name);
            placed.image = true;
            break;
        }
        case Kind::Pdf: {
            // Read from the file as the library needs it, not held whole.
            std::FILE* file = ::fdopen(fd, "rb");
            if (!file) {
                ::close(fd);
                throw FormError(name + " cannot be read");
            }
            auto source = std::make_unique<QPDF>();
            source->setSuppressWarnings(true);
            try {
                auto input = std::make_shared<FileInputSource>();
                input->setFile(name.c_str(), file, true);
                source->processInputSource(input);
                if (source->getObjectCount() > form_limits::kObjects)
                    throw FormError(name + " has more than " + Grouped(form_limits::kObjects) +
                                    " objects, more than a form may have");
                std::vector<QPDFPageObjectHelper> pages =
                    QPDFPageDocumentHelper(*source).getAllPages();
                if (form.page < 1 || static_cast<std::size_t>(form.page) > pages.size())
                    throw FormError(name + " has no page " + std::to_string(form.page));
                QPDFPageObjectHelper chosen = pages[static_cast<std::size_t>(form.page - 1)];
                DrawnContent(name).Page(chosen);
                QPDFObjectHandle page = chosen.getFormXObjectForPage();
                QPDFObjectHandle::Rectangle box =
                    page.getDict().getKey("/BBox").getArrayAsRectangle();
                QPDFObjectHandle matrix = page.getDict().getKey("/Matrix");
                if (matrix.isArray())
                    box = QPDFMatrix(matrix.getArrayAsMatrix()).transformRectangle(box);
                placed.left = box.llx;
                placed.top = box.ury;
                placed.object = out_.copyForeignObject(page);
            } catch (const FormError&) {
                throw;
            } catch (const QPDFExc& e) {
                throw FormError(e.getErrorCode() == qpdf_e_password
                                    ? name + " is locked with a password"
                                    : name + " is a damaged PDF");
            } catch (const std::bad_alloc&) {
                throw FormError(name + " needs more memory than a form may take");
            } catch (const std::exception&) {
                throw FormError(name + " is a damaged PDF");
            }
            sources_.push_back(std::move(source));
            break;
        }
        case Kind::Other:
            ::close(fd);
            throw FormError(name + " is not a PDF, PNG or JPEG file");
    }
    return loaded_.emplace(key, std::move(placed)).first->second;
}

std::string FormPlacer::Draw(const SideForm& form, double width, double height,
                             const std::string& name, QPDFObjectHandle xobjects) {
    const Placed& placed = Load(form);
    xobjects.replaceKey(name, placed.object);
    const double right = form.shift.right * kPointsPerHundredth;
    const double down = form.shift.down * kPointsPerHundredth;
    if (placed.image)
        return "q " + Num(width) + " 0 0 " + Num(height) + " " + Num(right) + " " + Num(-down) +
               " cm " + name + " Do Q\n";
    return "q 1 0 0 1 " + Num(right - placed.left) + " " + Num(height - down - placed.top) +
           " cm " + name + " Do Q\n";
}

std::string CheckForm(const SideForm& form) {
    if (form.file.empty()) return {};
    try {
        QPDF scratch;
        scratch.emptyPDF();
        FormPlacer placer(scratch, /*checking=*/true);
        QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
        placer.Draw(form, 612, 792, "/Form", xobjects);
        // Writing reads every object the form needs, so damage deep inside shows now, not
        // halfway through a print.
        scratch.getRoot().replaceKey("/FormCheck", xobjects);
        QPDFWriter writer(scratch);
        Pl_Discard discard;
        writer.setOutputPipeline(&discard);
        // The form's streams are copied as they stand, as a print copies them: only what the
        // page draws is expanded (within its limit), never a stream of the rest.
        writer.setCompressStreams(false);
        writer.setDecodeLevel(qpdf_dl_none);
        writer.write();
        return {};
    } catch (const FormError& e) {
        return e.what();
    } catch (const std::bad_alloc&) {
        return NameOf(form) + " needs more memory than a form may take";
    } catch (const std::exception&) {
        return NameOf(form) + " is a damaged PDF";
    }
}

}  // namespace vedo
