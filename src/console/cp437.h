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

// File names. Inside the program a name is code page 437 bytes; on the disk it is UTF-8, as every
// other program here writes it. Plain ASCII (control bytes included) stays as it is both ways;
// byte 127 is "⌂" on the disk.
std::string HostNameFromCp437(std::string_view name);
// The characters of a name found on the disk. UTF-8 where the bytes are UTF-8; a byte that is not
// part of UTF-8 is a name written raw in a single-byte code page: below 0xA6 it is taken as code
// page 437 (its accented letters, which earlier versions of this program wrote raw), from 0xA6
// on as Latin-1, where the accented letters of other single-byte code pages stand (code page 437
// has lines and boxes there).
std::u32string HostNameCharacters(std::string_view hostName);
// A name found on the disk as the program shows and types it: characters that code page 437
// lacks become "?".
std::string Cp437FromHostName(std::string_view hostName);

// The character that stands for `c` and its other case (capital and small letters of the Latin
// and Greek letters that code page 437 holds), so that names can be matched without regard to
// case.
char32_t FoldCase(char32_t c);

}  // namespace vedo
