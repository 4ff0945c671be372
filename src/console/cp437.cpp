/*
 * Converts text and file names between code page 437 bytes, UTF-8 and single Unicode characters.
 * Both directions rest on one glyph table: it is indexed by byte one way, and the reverse map is
 * built from it on first use. Text and names part ways over control characters: the text functions
 * swap them for glyphs or "?", while the name functions let ASCII through untouched. UTF-8 input
 * is decoded strictly, and each caller decides what a byte that does not decode becomes.
 */
#include "console/cp437.h"

#include <array>
#include <optional>
#include <unordered_map>

namespace vedo {

namespace {

// The position is the byte, so moving an entry changes both directions at once. U+0020 stands
// twice, for bytes 0 and 32, and ReverseTable has to settle which one wins.
constexpr std::array<char32_t, 256> kGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

const std::unordered_map<char32_t, std::uint8_t>& ReverseTable() {
    static const std::unordered_map<char32_t, std::uint8_t> table = [] {
        std::unordered_map<char32_t, std::uint8_t> t;
        // Runs downwards so that the lowest byte wins a shared glyph. That leaves space on byte 0
        // until the ASCII loop below puts it back on 32.
        for (int b = 255; b >= 0; --b)
            t[kGlyphs[static_cast<std::size_t>(b)]] = static_cast<std::uint8_t>(b);
        // Plain ASCII always maps to itself, and a few look-alikes that keyboards send.
        for (char32_t c = 32; c < 127; ++c) t[c] = static_cast<std::uint8_t>(c);
        t[0x25B6] = 16;  // black right-pointing triangle
        t[0x25C0] = 17;
        t[0x00A0] = 255;
        return t;
    }();
    return table;
}

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t byte) {
    return kGlyphs[byte];
}

// Control characters and U+007F are not keys of the map and give nothing; byte 127 is reached only
// through U+2302.
std::optional<std::uint8_t> UnicodeToCp437(char32_t c) {
    const auto& t = ReverseTable();
    const auto it = t.find(c);
    if (it == t.end()) return std::nullopt;
    return it->second;
}

// The range is not checked, so `c` must be a valid code point. U+00E9 takes the two-byte branch:
// 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

namespace {

// The character that starts at `s[i]` when the bytes there are well-formed UTF-8 (no overlong
// form, no surrogate), with its length in `n`; nothing otherwise.
std::optional<char32_t> DecodeUtf8At(std::string_view s, std::size_t i, std::size_t& n) {
    // `i` must lie inside `s`. On failure `n` may already hold 2 to 4, so callers must then step
    // by one byte and not by `n`.
    const auto b = static_cast<unsigned char>(s[i]);
    char32_t c;
    if (b < 0x80) {
        n = 1;
        return b;
    }
    // 0x80 to 0xC1 fall through to the refusal: they are continuation bytes, or leads that could
    // only begin an overlong form.
    if (b >= 0xC2 && b <= 0xDF)
        c = b & 0x1F, n = 2;
    else if (b >= 0xE0 && b <= 0xEF)
        c = b & 0x0F, n = 3;
    else if (b >= 0xF0 && b <= 0xF4)
        c = b & 0x07, n = 4;
    else
        return std::nullopt;
    if (i + n > s.size()) return std::nullopt;
    for (std::size_t k = 1; k < n; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds six bits: E2 8C 82 goes 0x2, 0x8C, 0x2302.
        c = (c << 6) | (next & 0x3F);
    }
    if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
        (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    return c;
}

}  // namespace

std::string Utf8ToCp437(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = 1;
        const std::optional<char32_t> c = DecodeUtf8At(s, i, n);
        if (!c) {
            out += '?';
            // Only one byte is skipped, so a valid character right after a broken one is still
            // found. A text cut off after E2 8C gives two "?".
            ++i;
            continue;
        }
        i += n;
        // A line break has no entry in the reverse map, so it comes out as "?" here.
        const auto byte = UnicodeToCp437(*c);
        out += byte ? static_cast<char>(*byte) : '?';
    }
    return out;
}

std::string HostNameFromCp437(std::string_view name) {
    std::string out;
    for (char b : name) {
        const auto byte = static_cast<std::uint8_t>(b);
        // 127 is the PC's "⌂", typed like any other character; as a raw byte it would be a
        // control character in the name.
        if (byte < 0x7F)
            out += b;
        else
            out += Utf8(Cp437ToUnicode(byte));
    }
    return out;
}

std::u32string HostNameCharacters(std::string_view hostName) {
    std::u32string out;
    for (std::size_t i = 0; i < hostName.size();) {
        std::size_t n = 1;
        if (const std::optional<char32_t> c = DecodeUtf8At(hostName, i, n)) {
            out += *c;
            i += n;
            continue;
        }
        // Only bytes from 0x80 up get here, since ASCII always decodes. Raw 0x82 (code page 437)
        // and raw 0xE9 (Latin-1) both become U+00E9. Raw bytes that happen to form valid UTF-8 are
        // taken as UTF-8 above.
        const auto byte = static_cast<std::uint8_t>(hostName[i++]);
        out += byte < 0xA6 ? Cp437ToUnicode(byte) : static_cast<char32_t>(byte);
    }
    return out;
}

std::string Cp437FromHostName(std::string_view hostName) {
    std::string out;
    for (const char32_t c : HostNameCharacters(hostName)) {
        // ASCII skips the reverse map, which would turn control characters into "?" and break the
        // round trip with HostNameFromCp437.
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        const auto byte = UnicodeToCp437(c);
        out += byte ? static_cast<char>(*byte) : '?';
    }
    return out;
}

char32_t FoldCase(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    // 0xD7 is the multiplication sign; adding 0x20 would make it match the division sign, 0xF7.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;     // Latin-1 capitals
    if (c == 0x178) return 0xFF;                                  // Y with diaeresis
    // 0x3A2 is unassigned. Capital sigma, 0x3A3, becomes 0x3C3, which the next line also gives for
    // the final sigma, so all three forms match.
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;  // Greek capitals
    if (c == 0x3C2) return 0x3C3;                                 // the final sigma
    return c;
}

std::string Cp437ToUtf8(std::string_view bytes) {
    std::string out;
    // The cast comes first because char may be signed, and a negative value must not reach the
    // table. Byte 10 becomes the glyph U+25D9, so line breaks do not survive as such.
    for (char b : bytes) out += Utf8(Cp437ToUnicode(static_cast<std::uint8_t>(b)));
    return out;
}

}  // namespace vedo
