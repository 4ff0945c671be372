// The key reader: what terminals send, in one piece or split over reads, becomes the PC's keys.
#include "terminal/terminal_keys.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "terminal/terminal_caps.h"

namespace vedo {
namespace {

KeyDecoder DecoderFor(const char* type) {
    const int fd = open("/dev/null", O_RDWR);
    const TerminalCaps caps = TerminalCaps::Load(type, fd);
    close(fd);
    return KeyDecoder(caps.keys, true);
}

std::vector<Key> Decode(KeyDecoder& d, const std::string& bytes, bool paused = true) {
    d.Feed(bytes);
    std::vector<Key> keys;
    while (const std::optional<Key> k = d.Next(paused)) keys.push_back(*k);
    return keys;
}

struct SentCase {
    const char* type;
    const char* bytes;
    Key key;
};

TEST(KeyReader, WhatTerminalsSendIsThePcKey) {
    const SentCase cases[] = {
        {"xterm-256color", "\033OP", Key::Extended(keys::F1)},
        {"xterm-256color", "\033[21~", Key::Extended(keys::F10)},
        {"xterm-256color", "\033OA", Key::Extended(keys::Up)},
        {"xterm-256color", "\033[A", Key::Extended(keys::Up)},  // the other cursor-key mode
        {"xterm-256color", "\033OH", Key::Extended(keys::Home)},
        {"xterm-256color", "\033[1~", Key::Extended(keys::Home)},
        {"xterm-256color", "\033[3~", Key::Extended(keys::Del)},
        {"xterm-256color", "\033[6~", Key::Extended(keys::PgDn)},
        {"xterm-256color", "\033[Z", Key::Extended(15)},
        {"xterm-256color", "\033OM", Key::Char(keys::Enter)},
        {"xterm-256color", "\x7f", Key::Char(keys::Backspace)},
        {"xterm-256color", "\x08", Key::Char(keys::Backspace)},
        {"xterm-256color", "\r", Key::Char(keys::Enter)},
        {"xterm-256color",
         "\033"
         "1",
         Key::Extended(keys::F1)},  // Alt+1
        {"xterm-256color",
         "\033"
         "0",
         Key::Extended(keys::F10)},
        {"xterm-256color", "\xc3\xa9", Key::Char(130)},  // é in code page 437
        {"linux", "\033[[A", Key::Extended(keys::F1)},
        {"linux", "\033[[E", Key::Extended(keys::F5)},
        {"linux", "\033[4~", Key::Extended(keys::End)},
        {"tmux-256color", "\033[1~", Key::Extended(keys::Home)},
        {"screen", "\033[4~", Key::Extended(keys::End)},
    };
    for (const SentCase& c : cases) {
        KeyDecoder d = DecoderFor(c.type);
        const std::vector<Key> got = Decode(d, c.bytes);
        ASSERT_EQ(got.size(), 1u) << c.type << " " << c.bytes + 1;
        EXPECT_EQ(got[0], c.key) << c.type << " " << c.bytes + 1;
    }
}

TEST(KeyReader, ASequenceSplitOverReadsWaitsForItsRest) {
    KeyDecoder d = DecoderFor("xterm-256color");
    EXPECT_TRUE(Decode(d, "\033O", false).empty());
    EXPECT_TRUE(d.Waiting());
    EXPECT_EQ(Decode(d, "P", false), std::vector<Key>{Key::Extended(keys::F1)});
    EXPECT_TRUE(Decode(d, "\xc3", false).empty());
    EXPECT_EQ(Decode(d, "\xa9", false), std::vector<Key>{Key::Char(130)});
}

TEST(KeyReader, ALoneEscIsEscOnceTheInputPauses) {
    KeyDecoder d = DecoderFor("xterm-256color");
    EXPECT_TRUE(Decode(d, "\033", false).empty());
    EXPECT_EQ(d.Next(true), Key::Char(keys::Esc));
    EXPECT_FALSE(d.Waiting());
    // Esc and a letter typed together: both, in order.
    EXPECT_EQ(Decode(d, "\033x"), (std::vector<Key>{Key::Char(keys::Esc), Key::Char('x')}));
}

TEST(KeyReader, SequencesOfOtherKeysAreDroppedWhole) {
    // Ctrl+Up, a focus report and Shift+F1: none of their letters arrive as typed keys.
    KeyDecoder d = DecoderFor("xterm-256color");
    EXPECT_EQ(Decode(d, "\033[1;5Aa\033[Ib\033[1;2Pc"),
              (std::vector<Key>{Key::Char('a'), Key::Char('b'), Key::Char('c')}));
    // Ctrl-C and NUL are no input.
    EXPECT_EQ(Decode(d, std::string("\x03\0z", 3)), std::vector<Key>{Key::Char('z')});
}

// Every typed character from 32 up is the code page's byte, "⌂" (127) too, while a raw 127 stays
// Backspace. What the program cannot take, a character the code page lacks or one of its glyphs
// for the control codes, arrives as a key of its own that entries refuse with their tone.
TEST(KeyReader, TypedCharactersAreTheCodePagesBytesOrAKeyToRefuse) {
    struct Case {
        const char* bytes;
        Key key;
    } cases[] = {
        {"\xe2\x8c\x82", Key::Char(127)},                          // ⌂
        {"\x7f", Key::Char(keys::Backspace)},                      // raw DEL
        {" ", Key::Char(' ')},                                     // the first printable
        {"~", Key::Char('~')},                                     // the last ASCII one
        {"\xc2\xa0", Key::Char(255)},                              // no-break space
        {"\xe2\x96\x91", Key::Char(176)},                          // ░
        {"\xe2\x82\xac", Key::Extended(keys::NotInCodePage)},      // €
        {"\xe4\xb8\xad", Key::Extended(keys::NotInCodePage)},      // 中
        {"\xf0\x9f\x98\x80", Key::Extended(keys::NotInCodePage)},  // an emoji
        {"\xc2\x85", Key::Extended(keys::NotInCodePage)},          // a C1 control
        {"\xe2\x99\xaa", Key::Extended(keys::NotInCodePage)},      // ♪, the glyph of 13
        {"\xe2\x86\x90", Key::Extended(keys::NotInCodePage)},      // ←, the glyph of 27
    };
    for (const Case& c : cases) {
        KeyDecoder d = DecoderFor("xterm-256color");
        EXPECT_EQ(Decode(d, c.bytes), std::vector<Key>{c.key}) << c.bytes;
    }
    EXPECT_EQ(KeyFromCharacter(0x2302), Key::Char(127));
    EXPECT_EQ(KeyFromCharacter(127), Key::Char(keys::Backspace));
    EXPECT_EQ(KeyFromCharacter(0x263A), Key::Extended(keys::NotInCodePage));  // ☺, the glyph of 1
    EXPECT_FALSE(KeyFromCharacter(3).has_value());
}

}  // namespace
}  // namespace vedo
