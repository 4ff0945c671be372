// Code page 437, the PC's character set, against Unicode: every byte has a glyph (0..31 and 127
// the PC's symbols), and every Unicode character that the code page holds maps back to its byte.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vedo {

char32_t Cp437ToUnicode(std::uint8_t byte);
std::optional<std::uint8_t> UnicodeToCp437(char32_t c);

// UTF-8 text to code page 437 bytes; characters the code page lacks become "?".
std::string Utf8ToCp437(std::string_view utf8);
// Code page 437 bytes to UTF-8 (control bytes as the PC's glyphs).
std::string Cp437ToUtf8(std::string_view bytes);
// One Unicode character as UTF-8.
std::string Utf8(char32_t c);

}  // namespace vedo
