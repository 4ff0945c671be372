#include "terminal/terminal_keys.h"

#include <algorithm>

#include "console/cp437.h"

namespace vedo {

namespace {

constexpr Key Ext(std::uint8_t scan) {
    return Key::Extended(scan);
}

// What xterm's two cursor-key modes, rxvt's Home and End and the Linux console's F1 to F5 send,
// for terminals whose description names only some of them.
const std::vector<std::pair<std::string, Key>>& CommonSequences() {
    static const std::vector<std::pair<std::string, Key>> kCommon = {
        {"\033[A", Ext(keys::Up)},
        {"\033[B", Ext(keys::Down)},
        {"\033[C", Ext(keys::Right)},
        {"\033[D", Ext(keys::Left)},
        {"\033OA", Ext(keys::Up)},
        {"\033OB", Ext(keys::Down)},
        {"\033OC", Ext(keys::Right)},
        {"\033OD", Ext(keys::Left)},
        {"\033[H", Ext(keys::Home)},
        {"\033[F", Ext(keys::End)},
        {"\033OH", Ext(keys::Home)},
        {"\033OF", Ext(keys::End)},
        {"\033[1~", Ext(keys::Home)},
        {"\033[4~", Ext(keys::End)},
        {"\033[7~", Ext(keys::Home)},
        {"\033[8~", Ext(keys::End)},
        {"\033[2~", Ext(keys::Ins)},
        {"\033[3~", Ext(keys::Del)},
        {"\033[5~", Ext(keys::PgUp)},
        {"\033[6~", Ext(keys::PgDn)},
        {"\033OP", Ext(keys::F1)},
        {"\033OQ", Ext(keys::F2)},
        {"\033OR", Ext(keys::F3)},
        {"\033OS", Ext(keys::F4)},
        {"\033[11~", Ext(keys::F1)},
        {"\033[12~", Ext(keys::F2)},
        {"\033[13~", Ext(keys::F3)},
        {"\033[14~", Ext(keys::F4)},
        {"\033[15~", Ext(keys::F5)},
        {"\033[17~", Ext(keys::F6)},
        {"\033[18~", Ext(keys::F7)},
        {"\033[19~", Ext(keys::F8)},
        {"\033[20~", Ext(keys::F9)},
        {"\033[21~", Ext(keys::F10)},
        {"\033[23~", Ext(133)},
        {"\033[24~", Ext(134)},
        {"\033[[A", Ext(keys::F1)},
        {"\033[[B", Ext(keys::F2)},
        {"\033[[C", Ext(keys::F3)},
        {"\033[[D", Ext(keys::F4)},
        {"\033[[E", Ext(keys::F5)},
        {"\033[Z", Ext(15)},
        {"\033OM", Key::Char(keys::Enter)},
    };
    return kCommon;
}

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

}  // namespace

const std::vector<std::pair<const char*, Key>>& KeyCapabilities() {
    static const std::vector<std::pair<const char*, Key>> kKeys = {
        {"kf1", Ext(keys::F1)},
        {"kf2", Ext(keys::F2)},
        {"kf3", Ext(keys::F3)},
        {"kf4", Ext(keys::F4)},
        {"kf5", Ext(keys::F5)},
        {"kf6", Ext(keys::F6)},
        {"kf7", Ext(keys::F7)},
        {"kf8", Ext(keys::F8)},
        {"kf9", Ext(keys::F9)},
        {"kf10", Ext(keys::F10)},
        {"kf11", Ext(133)},
        {"kf12", Ext(134)},
        {"kcuu1", Ext(keys::Up)},
        {"kcud1", Ext(keys::Down)},
        {"kcub1", Ext(keys::Left)},
        {"kcuf1", Ext(keys::Right)},
        {"khome", Ext(keys::Home)},
        {"kend", Ext(keys::End)},
        {"kpp", Ext(keys::PgUp)},
        {"knp", Ext(keys::PgDn)},
        {"kich1", Ext(keys::Ins)},
        {"kdch1", Ext(keys::Del)},
        {"kcbt", Ext(15)},  // the PC's Shift+Tab
        {"kbs", Key::Char(keys::Backspace)},
        {"kent", Key::Char(keys::Enter)},
        {"ka1", Ext(keys::Home)},
        {"kfnd", Ext(keys::Home)},
        {"kc1", Ext(keys::End)},
        {"kslt", Ext(keys::End)},
        {"ka3", Ext(keys::PgUp)},
        {"kc3", Ext(keys::PgDn)},
    };
    return kKeys;
}

std::optional<Key> KeyFromCharacter(char32_t c) {
    switch (c) {
        case 0:  // a NUL would read as the first half of an extended key
        case 3:  // Ctrl-C: the terminal is raw so it cannot interrupt, and it is no input either
            return std::nullopt;
        case 127:
        case 8:
            return Key::Char(keys::Backspace);
        case 10:
        case 13:
            return Key::Char(keys::Enter);
        default:
            break;
    }
    if (c < 0x80) return Key::Char(static_cast<std::uint8_t>(c));
    // The code page's glyphs for bytes below 32 (a typed "♪" is byte 13) must not act as Enter,
    // Esc or Backspace. 127's glyph arrives as byte 127, which no key sends: raw 127 is
    // Backspace above.
    const std::optional<std::uint8_t> byte = UnicodeToCp437(c);
    if (!byte || *byte < 32) return Key::Extended(keys::NotInCodePage);
    return Key::Char(*byte);
}

std::optional<Key> KeyFromAltCharacter(char32_t c) {
    if (c == '0') return Key::Extended(keys::F10);
    if (c >= '1' && c <= '9') return Key::Extended(static_cast<std::uint8_t>(keys::F1 + (c - '1')));
    return std::nullopt;
}

KeyDecoder::KeyDecoder(std::vector<std::pair<std::string, Key>> sequences, bool utf8)
    : utf8_(utf8) {
    // Only sequences that start with a control character: the terminal's meaning wins over
    // the common one.
    for (auto& [text, key] : sequences)
        if (!text.empty() && IsControl(static_cast<unsigned char>(text[0])))
            sequences_.emplace_back(std::move(text), key);
    for (const auto& [text, key] : CommonSequences()) {
        const bool taken = std::any_of(sequences_.begin(), sequences_.end(),
                                       [&](const auto& s) { return s.first == text; });
        if (!taken) sequences_.emplace_back(text, key);
    }
}

KeyDecoder::Match KeyDecoder::Sequence(std::size_t& length, Key& key) const {
    Match best = Match::None;
    for (const auto& [text, k] : sequences_) {
        if (buffer_.size() >= text.size()) {
            if (buffer_.compare(0, text.size(), text) == 0 && text.size() > length) {
                length = text.size();
                key = k;
                if (best == Match::None) best = Match::Whole;
            }
        } else if (text.compare(0, buffer_.size(), buffer_) == 0) {
            best = Match::Partial;  // a longer sequence may still be on its way
        }
    }
    if (best == Match::Partial && length > 0) {
        // A whole shorter match and a longer one that has begun: wait only while it may come.
        return Match::Partial;
    }
    return best;
}

std::optional<std::size_t> KeyDecoder::UnknownEscapeLength(bool paused) const {
    // Sequences the tables do not name (a modified arrow, a focus report) are dropped whole,
    // so that their letters do not arrive as typed keys.
    if (buffer_.size() < 2 || buffer_[0] != '\033') return std::nullopt;
    if (buffer_[1] == 'O') {
        if (buffer_.size() >= 3) return 3;
        return paused ? std::optional<std::size_t>(2) : std::optional<std::size_t>(0);
    }
    if (buffer_[1] != '[') return std::nullopt;
    for (std::size_t i = 2; i < buffer_.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(buffer_[i]);
        if (c >= 0x40 && c <= 0x7e) return i + 1;
        if (c < 0x20 || c > 0x3f) return i;  // not a sequence after all: drop what came
    }
    return paused ? std::optional<std::size_t>(buffer_.size()) : std::optional<std::size_t>(0);
}

bool KeyDecoder::Character(bool paused, std::size_t& length, std::optional<Key>& key) {
    const unsigned char first = static_cast<unsigned char>(buffer_[0]);
    char32_t c = first;
    length = 1;
    if (first >= 0x80) {
        if (utf8_) {
            const std::size_t need = first >= 0xf0 ? 4 : first >= 0xe0 ? 3 : first >= 0xc0 ? 2 : 1;
            if (need == 1 || first >= 0xf8) {
                key.reset();  // a stray continuation byte
                return true;
            }
            if (buffer_.size() < need) {
                if (!paused) return false;
                length = buffer_.size();
                key.reset();
                return true;
            }
            c = first & (0x7f >> need);
            for (std::size_t i = 1; i < need; ++i) {
                const unsigned char b = static_cast<unsigned char>(buffer_[i]);
                if ((b & 0xc0) != 0x80) {
                    length = i;
                    key.reset();
                    return true;
                }
                c = (c << 6) | (b & 0x3f);
            }
            length = need;
        } else {
            std::mbstate_t state{};
            wchar_t wc = 0;
            const std::size_t got = std::mbrtowc(&wc, buffer_.data(), buffer_.size(), &state);
            if (got == static_cast<std::size_t>(-2)) {
                if (!paused) return false;
                length = buffer_.size();
                key.reset();
                return true;
            }
            if (got == static_cast<std::size_t>(-1) || got == 0) {
                key.reset();
                return true;
            }
            length = got;
            c = static_cast<char32_t>(wc);
        }
    }
    key = KeyFromCharacter(c);
    return true;
}

std::optional<Key> KeyDecoder::Next(bool paused) {
    while (!buffer_.empty()) {
        std::size_t length = 0;
        std::optional<Key> key;
        if (IsControl(static_cast<unsigned char>(buffer_[0]))) {
            Key k{};
            const Match m = Sequence(length, k);
            if (m == Match::Partial && !paused) return std::nullopt;
            if (length > 0) {
                key = k;
            } else if (buffer_[0] == '\033') {
                if (buffer_.size() == 1) {
                    if (!paused) return std::nullopt;
                    length = 1;
                    key = Key::Char(keys::Esc);
                } else if (const std::optional<Key> alt =
                               KeyFromAltCharacter(static_cast<unsigned char>(buffer_[1]))) {
                    length = 2;
                    key = alt;
                } else if (const std::optional<std::size_t> unknown = UnknownEscapeLength(paused)) {
                    if (*unknown == 0) return std::nullopt;
                    length = *unknown;
                } else {
                    length = 1;  // Esc, and what follows is read as typed
                    key = Key::Char(keys::Esc);
                }
            }
        }
        if (length == 0 && !Character(paused, length, key)) return std::nullopt;
        buffer_.erase(0, length);
        if (key) return key;
    }
    return std::nullopt;
}

}  // namespace vedo
