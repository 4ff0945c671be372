// What the benchmarks share: scratch folders holding the shipped data files (build/data, never
// what a session left in build/run), so nothing a benchmark
// makes the program write lands in it, and a terminal whose output goes to a file, so its bytes
// can be counted.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "terminal/terminal_backend.h"

namespace vedo::bench {

// A directory of its own (`tag` names the benchmark), holding copies of the shipped data
// files unless `withRunFiles` is false; removed again when it goes.
class ScratchRun {
  public:
    explicit ScratchRun(const std::string& tag, bool withRunFiles = true)
        : dir_(std::filesystem::temp_directory_path() /
               ("vedo-" + tag + "-" + std::to_string(::getpid()))) {
        Refill(withRunFiles);
    }
    ~ScratchRun() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchRun(const ScratchRun&) = delete;
    ScratchRun& operator=(const ScratchRun&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }

    // Empties the directory and copies the run files in afresh.
    void Refill(bool withRunFiles = true) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        std::filesystem::create_directories(dir_);
        if (!withRunFiles) return;
        for (const auto& e : std::filesystem::directory_iterator(VEDO_DATA_DIR))
            if (e.is_regular_file())
                std::filesystem::copy_file(e.path(), dir_ / e.path().filename());
    }

  private:
    std::filesystem::path dir_;
};

// A terminal (80 x 25 unless told) whose output goes to a file, so its bytes can be counted.
struct FileTerminal {
    explicit FileTerminal(bool redrawEverything, int columns = Console::kColumns,
                          int rows = Console::kRows) {
        setenv("LINES", std::to_string(rows).c_str(), 1);
        setenv("COLUMNS", std::to_string(columns).c_str(), 1);
        out = std::tmpfile();
        in = std::fopen("/dev/null", "r");
        TerminalOptions options;
        options.in = in;
        options.out = out;
        options.terminalType = "xterm-256color";
        options.ownsProcess = false;
        options.redrawEverything = redrawEverything;
        backend.emplace(options);
    }
    ~FileTerminal() {
        backend.reset();
        std::fclose(out);
        std::fclose(in);
    }
    FileTerminal(const FileTerminal&) = delete;
    FileTerminal& operator=(const FileTerminal&) = delete;

    long Bytes() const {
        std::fflush(out);
        struct stat st {};
        fstat(fileno(out), &st);
        return static_cast<long>(st.st_size);
    }

    std::FILE* out = nullptr;
    std::FILE* in = nullptr;
    std::optional<TerminalBackend> backend;
};

// A printed side of `lines` lines in which every other line carries a few items spread over the
// width, the way the form's blanks are filled; `tail` ends each such line after its "Equal".
inline std::string SideBytes(int lines, const std::string& tail = "") {
    std::string bytes;
    for (int n = 1; n <= lines; ++n) {
        if (n % 2 == 0 && n <= lines - 5) {
            bytes += std::string(11, ' ') + "1234 Main Street" + std::string(20, ' ') + "X" +
                     std::string(12, ' ') + "125000  " + "Equal" + tail;
        }
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace vedo::bench
