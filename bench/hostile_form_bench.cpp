// `vedo print` of a report over a blank form built to exhaust its reader: a flate bomb (a PDF of
// 1 MB whose page stream inflates to 1 GiB) and a PNG whose header says 14000 x 14000 pixels
// (and whose rows are all there); and, for comparison, over an honest colour scan of a legal page
// at 300 dots to the inch. Wall time of the real binary, and the peak resident memory of the
// largest process of the run (VEDO or its helper: what wait4 reports for the binary).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/hostile_forms.h"

namespace vedo {

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path dir = [] {
        const fs::path d =
            fs::temp_directory_path() / ("vedo-hostile-bench-" + std::to_string(::getpid()));
        fs::create_directories(d);
        test::WriteFlateBomb(d / "bomb.pdf", 1ull << 30);
        test::WritePngOfSize(d / "huge.png", 14000, 14000, true);
        test::WriteLegalScan300(d / "scan300.png");
        fs::copy_file(fs::path(VEDO_SOURCE_DIR) / "tests/e2e/golden/acceptance.RPT", d / "A.RPT");
        test::WriteFileBytes(d / "setup.dat", "PAT\r\n\r\n");
        return d;
    }();
    return dir;
}

// 0: the flate bomb, 1: the 14000 x 14000 PNG, 2: the 300 dpi scan.
void BM_PrintOverHostileForm(benchmark::State& state) {
    const char* forms[] = {"bomb.pdf", "huge.png", "scan300.png"};
    const fs::path& dir = Folder();
    test::WriteFileBytes(dir / "printer.dat",
                         std::string("side1_form = ") + forms[state.range(0)] + "\n");
    long peak = 0;
    int status = 0;
    for (auto _ : state) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::chdir(dir.c_str()) != 0) ::_exit(126);
            const int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) ::dup2(null, STDERR_FILENO);
            ::execl(VEDO_BINARY, VEDO_BINARY, "print", "A.RPT", "--to", "pdf:out.pdf",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        rusage usage{};
        ::wait4(pid, &status, 0, &usage);
        peak = std::max(peak, usage.ru_maxrss);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024;
    state.counters["exit"] = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::error_code ec;
    fs::remove(dir / "out.pdf", ec);
}
BENCHMARK(BM_PrintOverHostileForm)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

}  // namespace vedo
