// Forms made to exhaust a reader, made at run time (a few hundred kilobytes each, never kept in
// the tree): a PDF whose page stream inflates to far more than it is, one with more objects than
// a form has, pictures whose headers claim more pixels than a form has, and an honest colour
// scan of a legal page at 300 dots to the inch, which must pass.
#pragma once

#include <jpeglib.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <string>
#include <vector>

namespace vedo::test {

inline void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// `expanded` bytes of blanks (a content stream of nothing but white space), deflated.
inline std::string DeflatedBlanks(std::uint64_t expanded) {
    Pl_Buffer out("bomb");
    Pl_Flate flate("bomb", &out, Pl_Flate::a_deflate);
    const std::string chunk(1 << 20, ' ');
    for (std::uint64_t done = 0; done < expanded; done += chunk.size())
        flate.write(
            reinterpret_cast<const unsigned char*>(chunk.data()),
            static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), expanded - done)));
    flate.finish();
    const std::unique_ptr<Buffer> buffer(out.getBuffer());
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

// A legal page whose one content stream inflates to `expanded` bytes: some 1,000 times what it
// holds (1 GiB from 1 MB).
inline void WriteFlateBomb(const std::filesystem::path& file, std::uint64_t expanded) {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle page =
        QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 1008] /Resources << >> >>");
    QPDFObjectHandle contents = QPDFObjectHandle::newStream(&pdf);
    contents.replaceStreamData(DeflatedBlanks(expanded), QPDFObjectHandle::newName("/FlateDecode"),
                               QPDFObjectHandle::newNull());
    page.replaceKey("/Contents", contents);
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
    QPDFWriter writer(pdf, file.c_str());
    writer.setDecodeLevel(qpdf_dl_none);
    writer.setCompressStreams(false);
    writer.setDeterministicID(true);
    writer.write();
}

// A one-page PDF whose page draws an image of `width` x `height` pixels (by its dictionary; its
// data is a few bytes).
inline void WritePdfWithImage(const std::filesystem::path& file, int width, int height) {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle image = QPDFObjectHandle::newStream(&pdf, std::string(16, '\0'));
    image.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    image.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
    image.getDict().replaceKey("/Width", QPDFObjectHandle::newInteger(width));
    image.getDict().replaceKey("/Height", QPDFObjectHandle::newInteger(height));
    image.getDict().replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceGray"));
    image.getDict().replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
    QPDFObjectHandle page = QPDFObjectHandle::parse(
        "<< /Type /Page /MediaBox [0 0 612 1008] /Resources << /XObject << >> >> >>");
    page.getKey("/Resources").getKey("/XObject").replaceKey("/Im1", image);
    page.replaceKey("/Contents",
                    QPDFObjectHandle::newStream(&pdf, "q 612 0 0 1008 0 0 cm /Im1 Do Q\n"));
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
    QPDFWriter writer(pdf, file.c_str());
    writer.setDeterministicID(true);
    writer.write();
}

// A one-page PDF with `objects` objects besides its page (written as text: the library would take
// a while to make them one by one).
inline void WritePdfWithObjects(const std::filesystem::path& file, int objects) {
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    auto object = [&](const std::string& body) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 1008] /Resources << >> >>");
    for (int i = 0; i < objects; ++i) object("null");
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t at : offsets) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", at);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    WriteFileBytes(file, pdf);
}

inline std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline std::string BigEndian(std::uint32_t n) {
    return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
            static_cast<char>(n)};
}

inline std::string PngChunk(const std::string& type, const std::string& data) {
    return BigEndian(static_cast<std::uint32_t>(data.size())) + type + data +
           BigEndian(Crc32(type + data));
}

// A colour PNG whose header says `width` x `height`, with the rows of white that the header
// promises when `whole`, else only a first piece of them (a reader that trusts the header has
// to take the memory before it finds out).
inline void WritePngOfSize(const std::filesystem::path& file, std::uint32_t width,
                           std::uint32_t height, bool whole) {
    const std::string header =
        BigEndian(width) + BigEndian(height) + std::string("\x08\x02\0\0\0", 5);
    const std::uint64_t rows = whole ? height : std::min<std::uint32_t>(height, 16);
    Pl_Buffer out("png");
    Pl_Flate flate("png", &out, Pl_Flate::a_deflate);
    std::string row(1 + static_cast<std::size_t>(width) * 3, '\xFF');
    row[0] = '\0';
    for (std::uint64_t y = 0; y < rows; ++y)
        flate.write(reinterpret_cast<const unsigned char*>(row.data()), row.size());
    flate.finish();
    const std::unique_ptr<Buffer> idat(out.getBuffer());
    WriteFileBytes(
        file, std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) +
                  PngChunk("IDAT", std::string(reinterpret_cast<const char*>(idat->getBuffer()),
                                               idat->getSize())) +
                  PngChunk("IEND", ""));
}

// A colour scan of a legal page at 300 dots to the inch (2550 x 4200): lines of a form on
// white, with some grey in between as a scanner leaves it.
inline void WriteLegalScan300(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2550;
    image.height = 4200;
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(image.width) * image.height * 3,
                                      250);
    for (unsigned y = 0; y < image.height; ++y)
        for (unsigned x = 0; x < image.width; ++x) {
            unsigned char* p = &pixels[(static_cast<std::size_t>(y) * image.width + x) * 3];
            if (y % 50 == 0 || x % 300 == 0) p[0] = p[1] = p[2] = 20;
            p[2] = static_cast<unsigned char>(p[2] - (x * 7 + y * 13) % 5);
        }
    png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr);
}

// A small JPEG whose frame header is then made to say `width` x `height`.
inline void WriteJpegOfSize(const std::filesystem::path& file, unsigned width, unsigned height) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = 16;
    info.image_height = 16;
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(16, 255);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string jpeg(reinterpret_cast<const char*>(bytes), size);
    std::free(bytes);
    // The baseline frame header: FF C0, length, precision, height, width.
    const std::size_t sof = jpeg.find("\xFF\xC0");
    if (sof != std::string::npos) {
        jpeg[sof + 5] = static_cast<char>(height >> 8), jpeg[sof + 6] = static_cast<char>(height);
        jpeg[sof + 7] = static_cast<char>(width >> 8), jpeg[sof + 8] = static_cast<char>(width);
    }
    WriteFileBytes(file, jpeg);
}

}  // namespace vedo::test
