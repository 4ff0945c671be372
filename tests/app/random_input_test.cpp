// Long runs of random keys through the whole headless program. After every key: no crash, no
// hang, no growth of the stack, a sane screen; the recovery copy made at that moment is a whole
// report and changes nothing in memory; a report file changes only by a save, which wrote
// the report in memory and whose load gives it back but for what a load derives again; while the
// report counts as saved some report file holds it; a side printed whole has the form's lines;
// nothing is written outside the scratch directory. A failure prints its seed and the shortest
// key sequence found that still shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "app/frame.h"
#include "app/recovery.h"
#include "console/headless.h"
#include "report/report_format.h"
#include "tests/support/harness.h"
#include "tests/support/random_keys.h"
#include "tests/support/report_samples.h"

namespace vedo::test {

namespace {

namespace fs = std::filesystem;

struct Outcome {
    bool failed = false;
    std::string what;
    int runs = 0, savesChecked = 0, sidesPrinted = 0;

    // The first fault found is the one reported; the counts stay.
    void Fail(std::string fault) {
        if (failed) return;
        failed = true;
        what = std::move(fault);
    }
};

// A report as a load leaves it: the program's own after-load step on a copy, so the items a load
// derives again (and only those) may differ between a report and the load of its save.
std::string AsLoaded(Report report, const std::string& bar) {
    RecomputeAfterLoad(report, bar);
    return WriteReportText(report);
}

// Blanks at the start of a line or after a comma dropped: what the reader skips in front of an
// item.
std::string WithoutBlanksInFront(const std::string& text) {
    std::string out;
    bool skipping = true;
    for (char c : text) {
        if (skipping && c == ' ') continue;
        skipping = c == ',' || c == '\n';
        out += c;
    }
    return out;
}

// A report file as the run last saw it.
struct FileSeen {
    std::string bytes;
    std::string bar;
    std::optional<std::size_t> loaded;  // the hash of what a load of it leaves, when it reads whole
};

std::optional<std::size_t> LoadedForm(const std::string& bytes, const std::string& bar) {
    Report back;
    try {
        ReadReportText(bytes, back);
    } catch (const PlatformError&) {
        return std::nullopt;
    }
    return std::hash<std::string>{}(WithoutBlanksInFront(AsLoaded(back, bar)));
}

// A report file that was just written: only a save of the report in memory writes one (a
// recovery file is the program's own), it writes the report as it stands, and a load of the file
// gives every item back in its place (a bare text loses only the blanks in front of it) but for
// what the load derives again.
bool CheckSave(const Program& p, const fs::path& path, const std::string& name,
               const FileSeen& file, Outcome& outcome) {
    if (WildcardMatch("RECOV???.RPT", name)) return true;
    const fs::path target = p.ui.files.Resolve(p.DataPath + p.CurrentFileName).lexically_normal();
    if (p.SavedFlag != 1 || target != path.lexically_normal())
        outcome.Fail("a report file was written without a save: " + name);
    else if (!file.loaded)
        outcome.Fail("a saved file does not read back: " + name);
    else if (file.bytes != WriteReportText(p.report))
        outcome.Fail("a save did not write the report in memory: " + name);
    else if (*file.loaded !=
             std::hash<std::string>{}(WithoutBlanksInFront(AsLoaded(p.report, p.BarString))))
        outcome.Fail("a saved file reads back to another report: " + name);
    else
        ++outcome.savesChecked;
    return !outcome.failed;
}

// Counts the lines of each printed side: one that went out whole has exactly the lines of the
// pre-printed form (85 on side one, 83 on side two), one cut short (F8, F10) no more.
class FormSink : public PrinterSink {
  public:
    void BeginRun() override { EndSide(false); }
    void BeginSide(int side) override {
        EndSide(true);
        side_ = side;
        lines_ = 0;
        ++sides;
    }
    void Write(std::string_view bytes) override {
        lines_ += static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
    }
    void EndRun() override { EndSide(true); }
    void CancelRun() override { EndSide(false); }

    std::string fault;
    int sides = 0;

  private:
    void EndSide(bool whole) {
        const int room = side_ == 1 ? 85 : 83;
        if (side_ != 0 && (lines_ > room || (whole && lines_ != room)) && fault.empty())
            fault = "side " + std::to_string(side_) + " printed " + std::to_string(lines_) +
                    " lines, not " + std::to_string(room);
        side_ = 0;
    }
    int side_ = 0, lines_ = 0;
};

bool LeadsOutside(const Files& files, const std::string& dataPath, const fs::path& work) {
    const fs::path host = files.Resolve(dataPath + "X").lexically_normal();
    const fs::path inside = host.lexically_relative(work);
    return inside.empty() || *inside.begin() == "..";
}

// `defaultReport`, when given, is the DEFAULT.RPT that the first start-up loads.
Outcome RunKeys(const std::vector<Key>& keys, const std::string& defaultReport) {
    const fs::path root = MakeScratchDirectory();
    const fs::path work = root / "work";
    fs::create_directory(work);
    CopyRunFiles(work);
    if (!defaultReport.empty()) WriteBytes(work / "DEFAULT.RPT", defaultReport);
    Outcome outcome;
    std::size_t given = 0;
    std::atomic<std::size_t> read{0};
    std::atomic<bool> done{false};
    // A key that is never answered is a hang: the watchdog ends the test run with the evidence.
    std::thread watchdog([&] {
        std::size_t last = 0;
        auto since = std::chrono::steady_clock::now();
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (read != last) {
                last = read;
                since = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(20)) {
                std::fprintf(stderr, "hang after key %zu\n", last);
                std::abort();
            }
        }
    });
    std::map<fs::path, FileSeen> seen;
    for (const auto& e : fs::directory_iterator(work)) seen[e.path()].bytes = ReadBytes(e.path());
    while (given < keys.size() && !outcome.failed) {
        HeadlessBackend io;
        Program p(io, work);
        auto sink = std::make_unique<FormSink>();
        const FormSink& printed = *sink;
        p.printerSink = std::move(sink);
        for (std::size_t i = given; i < keys.size(); ++i) io.Press(keys[i]);
        std::uintptr_t base = 0;
        std::optional<std::string> insidePath;  // the data path last found inside
        io.beforeKey = [&](const Console& c) {
            ++read;
            if (outcome.failed) throw ScriptExhausted();
            // A data path that leads out of the scratch directory ("\", a drive's root, "..") is
            // the user's right, not a fault; the run keeps it inside. Checked before every key,
            // so the settings file is never written with such a path either.
            if (p.DataPath != insidePath) {
                if (LeadsOutside(p.ui.files, p.DataPath, work)) p.DataPath.clear();
                insidePath = p.DataPath;
            }
            if (base == 0) base = p.ui.StackMark();
            if (base - p.ui.StackMark() > 256 * 1024) {
                outcome.Fail("the stack grew by more than 256 KB");
            }
            if (!printed.fault.empty()) outcome.Fail(printed.fault);
            if (c.CursorRow() < 1 || c.CursorRow() > 25 || c.CursorColumn() < 1 ||
                c.CursorColumn() > 80 || c.Foreground() > 31 || c.Background() > 7)
                outcome.Fail("cursor or colours out of range");
            // The recovery copy, with what is typed into the entry as if confirmed, is a whole
            // report and leaves the report in memory as it was.
            {
                const std::string inMemory = WriteReportText(p.report);
                const std::string kept = RecoveryText(p);
                Report back;
                if (WriteReportText(p.report) != inMemory)
                    outcome.Fail("the recovery copy changed the report in memory");
                try {
                    ReadReportText(kept, back);
                } catch (const PlatformError&) {
                    outcome.Fail("the recovery copy is not a whole report");
                }
            }
            // A report file written since the last key must read back to the report in memory.
            // And while the report counts as saved (Quit lets it go without a question), some
            // report file on disk must hold it.
            std::optional<std::size_t> memory;  // the hash of the report as loaded, when needed
            bool onDisk = false;
            for (const auto& e : fs::directory_iterator(work)) {
                if (!e.is_regular_file()) continue;
                std::string name = e.path().filename().string();
                for (char& ch : name)
                    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                if (name.size() < 4 || name.substr(name.size() - 4) != ".RPT") continue;
                std::string bytes = ReadBytes(e.path());
                auto it = seen.find(e.path());
                if (it == seen.end() || it->second.bytes != bytes ||
                    it->second.bar != p.BarString) {
                    const bool written = it == seen.end() || it->second.bytes != bytes;
                    FileSeen& file = seen[e.path()];
                    file = {bytes, p.BarString, LoadedForm(bytes, p.BarString)};
                    if (written && !CheckSave(p, e.path(), name, file, outcome)) break;
                    it = seen.find(e.path());
                }
                if (p.SavedFlag == 1 && !onDisk && it->second.loaded) {
                    if (!memory)
                        memory = std::hash<std::string>{}(
                            WithoutBlanksInFront(AsLoaded(p.report, p.BarString)));
                    onDisk = *it->second.loaded == *memory;
                }
            }
            if (p.SavedFlag == 1 && !onDisk && !outcome.failed)
                outcome.Fail("the report counts as saved, but no report file holds it");
            if (outcome.failed) throw ScriptExhausted();
        };
        try {
            RunProgram(p);
        } catch (const ScriptExhausted&) {
        } catch (const StartupFailure& e) {
            outcome.Fail(std::string("start-up failed: ") + e.what());
        } catch (const std::exception& e) {
            outcome.Fail(std::string("escaped exception: ") + e.what());
        }
        ++outcome.runs;
        // The print menu keeps the sink it was given.
        if (p.printerSink.get() == &printed) outcome.sidesPrinted += printed.sides;
        given += io.KeysRead();
        if (io.KeysLeft() == 0) break;
        if (io.KeysRead() == 0) break;  // nothing read: the program ended at once
    }
    done = true;
    watchdog.join();
    // Nothing outside the working directory.
    for (const auto& e : fs::directory_iterator(root))
        if (e.path() != work) outcome.Fail("wrote outside: " + e.path().string());
    std::error_code ec;
    fs::remove_all(root, ec);
    return outcome;
}

std::string Describe(const std::vector<Key>& keys) {
    static const std::map<std::uint8_t, const char*> named = {
        {keys::F1, "F1"},   {keys::F2, "F2"},     {keys::F5, "F5"},     {keys::F7, "F7"},
        {keys::F8, "F8"},   {keys::F9, "F9"},     {keys::F10, "F10"},   {keys::Home, "Home"},
        {keys::Up, "Up"},   {keys::PgUp, "PgUp"}, {keys::Left, "Left"}, {keys::Right, "Right"},
        {keys::End, "End"}, {keys::Down, "Down"}, {keys::PgDn, "PgDn"}, {keys::Ins, "Ins"},
        {keys::Del, "Del"}};
    std::ostringstream s;
    for (const Key& k : keys) {
        if (k.IsExtended()) {
            const auto it = named.find(k.scan);
            if (it != named.end())
                s << "<" << it->second << ">";
            else
                s << "<" << int(k.scan) << ">";
        } else if (k.ch == keys::Enter) {
            s << "<Enter>";
        } else if (k.ch == keys::Esc) {
            s << "<Esc>";
        } else if (k.ch == keys::Backspace) {
            s << "<Backspace>";
        } else if (k.ch < 32 || k.ch > 126) {
            s << "<#" << int(k.ch) << ">";
        } else {
            s << static_cast<char>(k.ch);
        }
    }
    return s.str();
}

// Cuts the sequence down while it still fails (delta debugging, bounded).
std::vector<Key> Shrink(std::vector<Key> keys, const std::string& defaultReport) {
    int budget = 300;
    for (std::size_t chunk = keys.size() / 2; chunk >= 1 && budget > 0; chunk /= 2) {
        for (std::size_t start = 0; start < keys.size() && budget > 0;) {
            std::vector<Key> shorter(keys.begin(),
                                     keys.begin() + static_cast<std::ptrdiff_t>(start));
            shorter.insert(
                shorter.end(),
                keys.begin() + static_cast<std::ptrdiff_t>(std::min(keys.size(), start + chunk)),
                keys.end());
            --budget;
            if (RunKeys(shorter, defaultReport).failed)
                keys = std::move(shorter);
            else
                start += chunk;
        }
    }
    return keys;
}

void Soak(std::uint64_t seed, std::size_t count, const std::string& defaultReport = {}) {
    std::printf("random keys: seed %llu, %zu keys\n", static_cast<unsigned long long>(seed), count);
    const std::vector<Key> keys = RandomKeys(seed, count);
    const Outcome outcome = RunKeys(keys, defaultReport);
    std::printf("  %d program runs, %d saves read back, %d sides printed\n", outcome.runs,
                outcome.savesChecked, outcome.sidesPrinted);
    if (!outcome.failed) return;
    const std::vector<Key> shortest = Shrink(keys, defaultReport);
    ADD_FAILURE() << "seed " << seed << ": " << outcome.what << "\nshortest keys ("
                  << shortest.size() << "): " << Describe(shortest);
}

std::size_t EnvCount(const char* name, std::size_t fallback) {
    const char* v = std::getenv(name);
    return v ? static_cast<std::size_t>(std::strtoull(v, nullptr, 10)) : fallback;
}

}  // namespace

// The bounded run of the test command. VEDO_SOAK_SEEDS and VEDO_SOAK_KEYS make it longer
// (the build's soak target runs it that way).
TEST(RandomInput, TensOfThousandsOfKeysKeepEveryInvariant) {
    const std::size_t seeds = EnvCount("VEDO_SOAK_SEEDS", 3);
    const std::size_t count = EnvCount("VEDO_SOAK_KEYS", 20000);
    const std::uint64_t first = EnvCount("VEDO_SOAK_FIRST_SEED", 1);
    for (std::uint64_t seed = first; seed < first + seeds; ++seed) Soak(seed, count);
}

// The same from a default report in which every item of the file holds a short value that fits
// its room on the form, the property-rights code among them, so that the print menu prints it
// at once (the installed default report has no code, and random keys hardly ever give one). One
// seed in the bounded run.
TEST(RandomInput, FromAFullReportThatPrints) {
    const std::size_t seeds = EnvCount("VEDO_SOAK_SEEDS", 1);
    const std::size_t count = EnvCount("VEDO_SOAK_KEYS", 20000);
    const std::uint64_t first = EnvCount("VEDO_SOAK_FIRST_SEED", 1);
    Report full;
    int n = 0;
    ForEachFileText(full, [&](std::string& text, bool) { text = std::to_string(++n % 10); });
    ForEachFileNumber(full, [&](float& number) { number = static_cast<float>(++n % 9 + 1); });
    full.PropertyRightsCode = 1;
    const std::string start = WriteReportText(full);
    for (std::uint64_t seed = first; seed < first + seeds; ++seed) Soak(seed, count, start);
}

}  // namespace vedo::test
