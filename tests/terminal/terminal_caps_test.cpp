// The terminal's parameterised strings: worked out when first asked for, each must be what the
// terminfo format gives for its parameters, whether it is put together from the format's fixed
// texts (the decimal ones) or the format is applied (any other).
#include "terminal/terminal_caps.h"

#include <gtest/gtest.h>
#include <term.h>
#undef lines
#undef columns
#undef bell

#include <cstring>
#include <string>

namespace vedo {

namespace {

// The format applied as the terminal library applies it, its delays ("$<5>") left out.
std::string Applied(const char* capability, int a, int b, bool two) {
    const char* format = tigetstr(const_cast<char*>(capability));
    if (!format || format == reinterpret_cast<const char*>(-1)) return "";
    const char* s = two ? tiparm(format, a, b) : tiparm(format, a);
    std::string out;
    for (const char* p = s ? s : ""; *p; ++p) {
        if (p[0] == '$' && p[1] == '<' && std::strchr(p, '>')) {
            p = std::strchr(p, '>');
            continue;
        }
        out += *p;
    }
    return out;
}

}  // namespace

TEST(TerminalCaps, EveryPositionAndCountIsWhatTheFormatGives) {
    // vt52 addresses by characters, not decimal numbers; the others in decimal.
    for (const char* type :
         {"xterm-256color", "tmux-256color", "screen", "linux", "vt100", "ansi", "xterm", "vt52"}) {
        const TerminalCaps caps = TerminalCaps::Load(type, -1);
        TERMINAL* before = cur_term;
        int status = 0;
        ASSERT_EQ(setupterm(const_cast<char*>(type), -1, &status), 0) << type;
        for (int r = 0; r < Console::kRows; ++r)
            for (int c = 0; c < Console::kColumns; ++c)
                ASSERT_EQ(caps.address[static_cast<std::size_t>(r * Console::kColumns + c)],
                          Applied("cup", r, c, true))
                    << type << " row " << r << " column " << c;
        const struct {
            const AppliedStrings& strings;
            const char* capability;
            int first, last;
        } counts[] = {{caps.column, "hpa", 0, 79}, {caps.right, "cuf", 1, 80},
                      {caps.left, "cub", 1, 80},   {caps.eraseCharacters, "ech", 1, 80},
                      {caps.row, "vpa", 0, 24},    {caps.down, "cud", 1, 25},
                      {caps.up, "cuu", 1, 25}};
        for (const auto& c : counts) {
            for (int n = c.first; n <= c.last; ++n)
                ASSERT_EQ(c.strings[static_cast<std::size_t>(n)],
                          Applied(c.capability, n, 0, false))
                    << type << " " << c.capability << " " << n;
            EXPECT_EQ(c.strings[static_cast<std::size_t>(c.last + 1)], "") << "beyond the page";
        }
        TERMINAL* mine = cur_term;
        set_curterm(before);
        del_curterm(mine);
    }
}

}  // namespace vedo
