// The keys of the appraiser's acceptance session (tests/e2e/acceptance.sh), for tests and
// benchmarks that replay on the headless side the very session the end-to-end test drives.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/key.h"

namespace vedo::test {

// The keys of one run of the program in the acceptance session.
using RunKeys = std::vector<Key>;

inline std::optional<Key> KeyOfTmuxName(const std::string& name) {
    if (name.size() == 1) return Key::Char(static_cast<std::uint8_t>(name[0]));
    static const struct {
        const char* name;
        Key key;
    } named[] = {{"Enter", Key::Char(keys::Enter)},      {"Escape", Key::Char(keys::Esc)},
                 {"BSpace", Key::Char(keys::Backspace)}, {"Tab", Key::Char(keys::Tab)},
                 {"End", Key::Extended(keys::End)},      {"Home", Key::Extended(keys::Home)},
                 {"Up", Key::Extended(keys::Up)},        {"Down", Key::Extended(keys::Down)},
                 {"Left", Key::Extended(keys::Left)},    {"Right", Key::Extended(keys::Right)},
                 {"PPage", Key::Extended(keys::PgUp)},   {"NPage", Key::Extended(keys::PgDn)},
                 {"F1", Key::Extended(keys::F1)},        {"F2", Key::Extended(keys::F2)},
                 {"F5", Key::Extended(keys::F5)},        {"F8", Key::Extended(keys::F8)},
                 {"F9", Key::Extended(keys::F9)},        {"F10", Key::Extended(keys::F10)}};
    for (const auto& n : named)
        if (name == n.name) return n.key;
    return std::nullopt;
}

// The acceptance script run by bash with its tmux steps replaced by stand-ins that write the keys
// it sends, one to a line, so the benchmark replays the very session the test drives. Starting
// the program (typing the command line) begins a run; waiting for its exit ends it.
inline std::vector<RunKeys> AcceptanceSessionKeys() {
    const std::filesystem::path script =
        std::filesystem::path(VEDO_SOURCE_DIR) / "tests/e2e/acceptance.sh";
    std::ifstream in(script);
    std::stringstream body;
    // The helpers of lib.sh stay; only the steps that touch tmux or wait are stood in for.
    body << "source '" << (std::filesystem::path(VEDO_SOURCE_DIR) / "tests/e2e/lib.sh").string()
         << "'\n"
         << R"(trap - EXIT; set +u
E2E_DIR=/nonexistent/run E2E_WORK=/nonexistent E2E_VEDO=vedo E2E_RUN_DIR=/nonexistent
e2e_init() { :; }; e2e_fail() { :; }; e2e_log() { :; }; e2e_tmux() { :; }; e2e_screen() { :; }
e2e_wait_for() { :; }; e2e_wait_gone() { :; }; e2e_wait_any() { echo 1; }; e2e_row() { :; }
e2e_expect_at() { :; }; e2e_expect_at_soon() { :; }; e2e_expect_style() { :; }; e2e_pass() { :; }
sleep() { :; }; e2e_wait_exit() { echo 'X' >&3; }
e2e_keys() { local k; for k in "$@"; do printf 'K%s\n' "$k" >&3; done; }
e2e_type() { printf 'T%s\n' "$1" >&3; }
)";
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("source ", 0) != 0) body << line << '\n';
    const std::filesystem::path shim =
        std::filesystem::temp_directory_path() /
        ("vedo-acceptance-keys-" + std::to_string(::getpid()) + ".sh");
    std::ofstream(shim) << body.str();
    const std::string command = "bash '" + shim.string() + "' 3>&1 1>/dev/null 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    std::vector<RunKeys> runs;
    bool skipEnter = false;
    char buf[4096];
    while (pipe && std::fgets(buf, sizeof buf, pipe)) {
        std::string item(buf);
        if (!item.empty() && item.back() == '\n') item.pop_back();
        if (item.empty()) continue;
        const char kind = item[0];
        const std::string text = item.substr(1);
        if (kind == 'T' && text.rfind("clear; cd ", 0) == 0) {
            runs.emplace_back();  // the command line that starts the program
            skipEnter = true;
        } else if (kind == 'T' && !runs.empty()) {
            for (char c : text) runs.back().push_back(Key::Char(static_cast<std::uint8_t>(c)));
        } else if (kind == 'K' && !runs.empty()) {
            if (skipEnter && text == "Enter") {
                skipEnter = false;
                continue;
            }
            const std::optional<Key> k = KeyOfTmuxName(text);
            if (!k) {
                std::fprintf(stderr, "acceptance session: no key for tmux name %s\n", text.c_str());
                std::abort();
            }
            runs.back().push_back(*k);
        }
    }
    if (pipe) ::pclose(pipe);
    std::filesystem::remove(shim);
    return runs;
}

}  // namespace vedo::test
