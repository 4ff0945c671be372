// A seeded generator of keys the way an appraiser's fingers produce them, shared by the random
// input test and the keys-per-second benchmark so both drive the program with the same mix.
#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "console/key.h"

namespace vedo::test {

// Mostly menu and section letters, digits and Enter, with every other kind of key mixed in. No
// path separators, so the data path the settings screen may be given stays inside the scratch
// directory.
inline std::vector<Key> RandomKeys(std::uint64_t seed, std::size_t count) {
    std::mt19937_64 rng(seed);
    const std::string printable =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,:;-+?!=\"'#$%()*";
    const std::uint8_t extended[] = {keys::Home, keys::Up,   keys::PgUp, keys::Left, keys::Right,
                                     keys::End,  keys::Down, keys::PgDn, keys::Ins,  keys::Del,
                                     keys::F2,   keys::F5,   keys::F7};
    std::vector<Key> out;
    out.reserve(count);
    while (out.size() < count) {
        const int kind = static_cast<int>(rng() % 100);
        if (kind < 50)
            out.push_back(
                Key::Char(static_cast<std::uint8_t>(printable[rng() % printable.size()])));
        else if (kind < 68)
            out.push_back(Key::Char(keys::Enter));
        else if (kind < 72)
            out.push_back(Key::Char(keys::Esc));
        else if (kind < 76)
            out.push_back(Key::Char(keys::Backspace));
        else if (kind < 88)
            out.push_back(Key::Extended(extended[rng() % std::size(extended)]));
        else if (kind < 89)
            out.push_back(Key::Extended(keys::F1));
        else if (kind < 91)
            out.push_back(Key::Extended(keys::F8));
        else if (kind < 93)
            out.push_back(Key::Extended(keys::F9));
        else if (kind < 95)
            out.push_back(Key::Extended(keys::F10));
        else if (kind < 97)  // "⌂" (127) and the code page's upper half
            out.push_back(Key::Char(static_cast<std::uint8_t>(127 + rng() % 129)));
        else if (const auto control = static_cast<std::uint8_t>(rng() % 32); control != 0)
            out.push_back(Key::Char(control));
        else  // a character the code page lacks
            out.push_back(Key::Extended(keys::NotInCodePage));
    }
    return out;
}

}  // namespace vedo::test
