/*
 * Gives tests a scratch folder, binary file access and a scripted run of the program. A Scenario
 * makes its folder first, builds the program there on the headless backend, and removes the folder
 * when destroyed. Keys are queued before Run; screen and tones are read after it.
 */
#include "tests/support/harness.h"

#include <fstream>
#include <random>
#include <sstream>

namespace vedo::test {

namespace fs = std::filesystem;

fs::path MakeScratchDirectory() {
    static std::mt19937_64 rng(std::random_device{}());
    for (;;) {
        fs::path dir = fs::temp_directory_path() / ("vedo-test-" + std::to_string(rng()));
        std::error_code ec;
        // False when the name is already taken, so another number is drawn and a folder is never
        // shared.
        if (fs::create_directory(dir, ec)) return dir;
    }
}

void CopyRunFiles(const fs::path& to) {
    for (const auto& entry : fs::directory_iterator(VEDO_DATA_DIR)) {
        if (!entry.is_regular_file()) continue;
        fs::copy_file(entry.path(), to / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
    }
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

int FailureCode(const std::function<void()>& f) {
    try {
        // Exceptions other than PlatformError pass through to the caller.
        f();
    } catch (const PlatformError& e) {
        return e.code;
    }
    return 0;
}

Scenario::Scenario(bool withRunFiles) : dir(MakeScratchDirectory()), p(io, dir) {
    if (withRunFiles) CopyRunFiles(dir);
}

Scenario::~Scenario() {
    std::error_code ec;
    // Removing entries needs the owner's rights on the folder, which a test may have taken away;
    // ec keeps the destructor from throwing.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
}

bool Scenario::Run(Destination from) {
    try {
        RunProgram(p, from);
        return false;
    } catch (const ScriptExhausted&) {
        return true;
    }
}

std::string Scenario::Screen() const {
    std::string s;
    for (int r = 1; r <= 25; ++r) s += Row(r) + "\n";
    return s;
}

int Scenario::TonesOf(int hz) const {
    int n = 0;
    // A match adds 1, anything else 0.
    for (const ToneRecord& t : io.Tones()) n += t.hz == hz;
    return n;
}

}  // namespace vedo::test
