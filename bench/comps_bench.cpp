// The comparables store over 10,000 generated reports (40,000 sales), every figure through whole
// processes of the built binaries: `vedo comps index` of the folder against one `vedo check` of
// all its files (a command line of 10,000 names is some 200 kB, well within what exec takes),
// the store's size on disk, a second index with nothing changed, the helper's peak memory at
// 1,000 and at 10,000 reports, and `vedo comps search` for words, a price range and both
// (p50 and p99 of 100 processes each, with how many sales each search matches in all, and the
// p50 of `vedo comps --help`, what any of them costs before a store is opened).
// Once on the embedded store and once on a PostgreSQL server of its own, where one can be
// started here (as the tests start theirs); VEDO_COMPS_BENCH_REPORTS sets another count, and
// VEDO_COMPS_BENCH_KEEP a folder the reports are copied to and left in, to look into.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "tests/support/comps_reports.h"
#include "tests/support/shell.h"

namespace {

namespace fs = std::filesystem;

int Reports() {
    const char* n = std::getenv("VEDO_COMPS_BENCH_REPORTS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 10000;
}
constexpr int kSmall = 1000;  // the folder whose index shows how memory grows with the count
constexpr int kSearches = 100;

struct Ran {
    double seconds = 0;
    double peakMb = 0;  // the largest of the process and the children it waited for
    int status = -1;
};

// Runs `argv` in `dir`, its output to `out` (its errors too), standard input empty.
Ran RunIn(const fs::path& dir, const std::vector<std::string>& argv, const fs::path& out) {
    std::vector<char*> args;
    std::vector<std::string> copy = argv;
    for (std::string& a : copy) args.push_back(a.data());
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        const int to = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int none = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ::dup2(none, 0);
        ::dup2(to, 1);
        ::dup2(to, 2);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    Ran r;
    int status = 0;
    struct rusage use {};
    if (pid > 0 && ::wait4(pid, &status, 0, &use) == pid) {
        r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.peakMb = static_cast<double>(use.ru_maxrss) / 1024.0;
    }
    return r;
}

std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line.substr(0, 300);
}

std::string Shell(const std::string& command, int* status = nullptr) {
    std::string out = vedo::test::ShellOutput(command, status);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

// The folder of varied reports, made once for every benchmark here, and a folder of the first
// 1,000 of them.
struct Folder {
    vedo::bench::ScratchRun run{"comps"};
    std::vector<std::string> names;
    Folder() {
        fs::create_directories(run.Dir() / "reports");
        fs::create_directories(run.Dir() / "small");
        for (int n = 1; n <= Reports(); ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "R%05d.RPT", n);
            names.push_back(name);
            const std::string bytes = vedo::test::VariedReport(n);
            std::ofstream(run.Dir() / "reports" / name, std::ios::binary) << bytes;
            if (n <= kSmall) std::ofstream(run.Dir() / "small" / name, std::ios::binary) << bytes;
        }
        if (const char* keep = std::getenv("VEDO_COMPS_BENCH_KEEP"))
            fs::copy(run.Dir() / "reports", keep, fs::copy_options::recursive);
    }
    static Folder& Get() {
        static Folder folder;
        return folder;
    }
};

// The tests' way of starting a PostgreSQL server; its address, or empty with why.
struct Server {
    std::string url, why, dir;
    Server() {
        char scratch[] = "/tmp/vedo-pg-bench.XXXXXX";
        if (!::mkdtemp(scratch)) {
            why = "no scratch folder";
            return;
        }
        dir = scratch;
        int status = 0;
        const std::string said =
            Shell("bash '" VEDO_SOURCE_DIR "/tests/support/pg_server.sh' start '" + dir + "' " +
                      std::to_string(::getpid()) + " 2>&1",
                  &status);
        (status == 0 ? url : why) = said;
    }
    ~Server() {
        if (!dir.empty())
            Shell("bash '" VEDO_SOURCE_DIR "/tests/support/pg_server.sh' stop '" + dir + "' 2>&1");
    }
    std::string Database(const std::string& name) const {
        Shell("psql -X -q '" + url + "' -c 'CREATE DATABASE " + name + "' 2>&1");
        const auto q = url.find('?');
        return url.substr(0, url.rfind('/', q)) + "/" + name + url.substr(q);
    }
};

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const std::size_t i =
        std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())));
    return v[i];
}

enum class Store { Sqlite, Server };

void CompsTenThousandReports(benchmark::State& state, Store kind) {
    std::unique_ptr<Server> server;
    if (kind == Store::Server) {
        server = std::make_unique<Server>();
        if (server->url.empty()) {
            static std::string why;
            why = "no PostgreSQL server: " + server->why;
            state.SkipWithError(why.c_str());
            return;
        }
    }
    Folder& folder = Folder::Get();
    const fs::path dir = folder.run.Dir();
    const fs::path out = dir / "out.txt";
    const std::string vedo = VEDO_BINARY;
    const std::string tag = kind == Store::Sqlite ? "sqlite" : "server";
    int made = 0;
    // A store of its own for each index; the comps arguments that reach it.
    const auto storeArgs = [&](const std::string& name) -> std::vector<std::string> {
        if (kind == Store::Sqlite) {
            fs::remove(dir / (name + ".db"));
            fs::remove(dir / (name + ".db-wal"));
            fs::remove(dir / (name + ".db-shm"));
            return {"--db", name + ".db"};
        }
        const std::string settings = name + ".settings";
        std::ofstream(dir / settings) << "comps_database = "
                                      << server->Database(name + "_" + std::to_string(::getpid()) +
                                                          "_" + std::to_string(++made))
                                      << "\n";
        return {"--settings", settings};
    };
    const auto comps = [&](const std::vector<std::string>& store,
                           const std::vector<std::string>& args) {
        std::vector<std::string> all{vedo, "comps"};
        all.insert(all.end(), store.begin(), store.end());
        all.insert(all.end(), args.begin(), args.end());
        return RunIn(dir, all, out);
    };
    const auto failed = [&](const Ran& r, const char* what) {
        if (r.status == 0) return false;
        static std::string why;
        why = std::string(what) + " failed (" + std::to_string(r.status) + "): " + FirstLine(out);
        state.SkipWithError(why.c_str());
        return true;
    };

    for (auto _ : state) {
        std::vector<std::string> check{vedo, "check"};
        for (const std::string& n : folder.names) check.push_back("reports/" + n);
        const Ran checked = RunIn(dir, check, out);
        if (checked.status > 1 && failed(checked, "vedo check")) return;

        const std::vector<std::string> small = storeArgs("small_" + tag);
        const Ran smallIndex = comps(small, {"index", "small"});
        if (failed(smallIndex, "index of 1,000")) return;

        const std::vector<std::string> store = storeArgs("comps_" + tag);
        const Ran index = comps(store, {"index", "reports"});
        if (failed(index, "index")) return;
        const std::string said = FirstLine(out);
        if (said.find(std::to_string(folder.names.size()) + " new") == std::string::npos) {
            static std::string why;
            why = "the index said: " + said;
            state.SkipWithError(why.c_str());
            return;
        }
        double bytes = 0;
        if (kind == Store::Sqlite) {
            for (const char* end : {".db", ".db-wal"}) {
                std::error_code ec;
                const auto size =
                    fs::file_size(dir / (store[1].substr(0, store[1].size() - 3) + end), ec);
                if (!ec) bytes += static_cast<double>(size);
            }
        } else {
            std::ifstream settings(dir / store[1]);
            std::string line;
            std::getline(settings, line);
            const std::string url = line.substr(line.find('=') + 2);
            bytes = std::atof(Shell("psql -X -q -t -A '" + url +
                                    "' -c 'SELECT pg_database_size(current_database())' 2>&1")
                                  .c_str());
        }
        const Ran again = comps(store, {"index", "reports"});
        if (failed(again, "second index")) return;

        const struct {
            const char* name;
            std::vector<std::string> args;
        } searches[] = {
            {"text", {"--text", "maple"}},
            {"price", {"--price", "250000-275000"}},
            {"both", {"--text", "maple", "--price", "250000-275000"}},
            {"text2", {"--text", "cypress creek"}},
        };
        for (const auto& s : searches) {
            std::vector<std::string> args{"search"};
            args.insert(args.end(), s.args.begin(), s.args.end());
            std::vector<double> ms;
            for (int i = 0; i < kSearches; ++i) {
                const Ran r = comps(store, args);
                if (failed(r, "search")) return;
                ms.push_back(r.seconds * 1000);
            }
            state.counters[std::string(s.name) + "_p50_ms"] = Percentile(ms, 0.50);
            state.counters[std::string(s.name) + "_p99_ms"] = Percentile(ms, 0.99);
            args.insert(args.end(), {"--json", "--limit", "100000"});
            if (failed(comps(store, args), "search for the count")) return;
            std::ifstream in(out);
            std::stringstream all;
            all << in.rdbuf();
            state.counters[std::string(s.name) + "_matches"] =
                static_cast<double>(nlohmann::json::parse(all.str()).size());
        }

        // What any of them costs before a store is opened: vedo and its helper started.
        std::vector<double> started;
        for (int i = 0; i < kSearches; ++i) started.push_back(comps({}, {"--help"}).seconds * 1000);
        state.counters["start_p50_ms"] = Percentile(started, 0.50);

        state.counters["reports"] = static_cast<double>(folder.names.size());
        state.counters["check_s"] = checked.seconds;
        state.counters["index_s"] = index.seconds;
        state.counters["index_per_check"] = index.seconds / checked.seconds;
        state.counters["index_1k_s"] = smallIndex.seconds;
        state.counters["reindex_s"] = again.seconds;
        state.counters["reindex_per_index"] = again.seconds / index.seconds;
        state.counters["store_MB"] = bytes / 1e6;
        state.counters["index_peak_MB"] = index.peakMb;
        state.counters["index_1k_peak_MB"] = smallIndex.peakMb;
        state.counters["check_peak_MB"] = checked.peakMb;
    }
}

void BM_CompsTenThousandReportsSqlite(benchmark::State& state) {
    CompsTenThousandReports(state, Store::Sqlite);
}
BENCHMARK(BM_CompsTenThousandReportsSqlite)->Iterations(1)->Unit(benchmark::kSecond);

void BM_CompsTenThousandReportsPostgresql(benchmark::State& state) {
    CompsTenThousandReports(state, Store::Server);
}
BENCHMARK(BM_CompsTenThousandReportsPostgresql)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
