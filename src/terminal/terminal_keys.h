// Turning what a terminal sends into the PC's keys: the strings of the terminal description's
// keys (and the common ones it leaves free) and typed characters become a character or
// character 0 with the PC's scan code, whatever the terminal type.
#pragma once

#include <cwchar>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/key.h"

namespace vedo {

// The terminfo key capabilities (kf1, kcuu1, ...) and the PC key each stands for.
const std::vector<std::pair<const char*, Key>>& KeyCapabilities();

// A typed character as the PC's key: Backspace as 8 whether the terminal sends 8 or 127, Enter
// as 13, Unicode through code page 437 ("⌂" is byte 127, a character like any other). A character
// the code page lacks, or one of its glyphs for the control codes (which would pose as Enter, Esc
// or Backspace), is the key keys::NotInCodePage. Nothing for what is no input at all: Ctrl-C and
// NUL.
std::optional<Key> KeyFromCharacter(char32_t c);

// The key that Esc followed at once by `c` stands for: Alt+1..Alt+9 and Alt+0 give F1..F10 for
// terminals that keep those function keys for themselves.
std::optional<Key> KeyFromAltCharacter(char32_t c);

// Bytes from the terminal in, keys out. A sequence that has only begun to arrive is kept until
// the rest comes or the caller says the input has paused (then a lone Esc is the Esc key).
class KeyDecoder {
  public:
    // `sequences`: the terminal's own key strings; the common strings of other terminals are
    // added where they mean nothing else. `utf8`: characters arrive as UTF-8, else in the
    // locale's multibyte form.
    KeyDecoder(std::vector<std::pair<std::string, Key>> sequences, bool utf8);

    void Feed(std::string_view bytes) { buffer_.append(bytes); }
    // The next whole key, if one has arrived. With `paused` the start of a sequence that has
    // waited long enough is taken as it stands.
    std::optional<Key> Next(bool paused = false);
    // Bytes are waiting that may yet become a key.
    bool Waiting() const { return !buffer_.empty(); }

  private:
    enum class Match { None, Partial, Whole };
    Match Sequence(std::size_t& length, Key& key) const;
    std::optional<std::size_t> UnknownEscapeLength(bool paused) const;
    bool Character(bool paused, std::size_t& length, std::optional<Key>& key);

    std::vector<std::pair<std::string, Key>> sequences_;
    bool utf8_;
    std::string buffer_;
};

}  // namespace vedo
