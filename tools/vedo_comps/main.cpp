// vedo-comps: the helper that keeps the comparables store (SQLite), so that the database library
// never loads into VEDO itself. `vedo comps ...` runs it with the working folder in front:
//   vedo-comps --working-folder DIR [--db FILE] index [FOLDER...]
//   vedo-comps --working-folder DIR [--db FILE] import --uad FILE.xml...
//   vedo-comps --working-folder DIR [--db FILE] search [--text WORDS] [--price MIN-MAX] ...
// Status 0 everything done, 1 some of it failed (each failure named on standard error as
// "vedo: NAME: what happened"), 2 a wrong command line.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/failure.h"
#include "report/field_catalogue.h"
#include "report/report_format.h"
#include "report/settings_files.h"
#include "report/written_date.h"
#include "storage/files.h"
#include "vedo_comps/comps_store.h"
#include "vedo_comps/sale_rows.h"
#include "vedo_uad/uad_reader.h"

namespace vedo {

namespace {

namespace fs = std::filesystem;

// Run hands these back as the process status. A search that finds no sale still gives kDone.
// kFailed covers both a file or folder that could not be taken in and a store that could not be
// used.
constexpr int kDone = 0, kFailed = 1, kUsage = 2;
// A report file is some kilobytes; far more than any is not read.
constexpr std::size_t kLargestReport = 4u * 1024 * 1024;

// Flushed on each call, so a failure shows at once beside the work still going on. Callers pass
// the name as the user typed it, not the resolved path.
void Say(const std::string& name, const std::string& what) {
    std::cerr << "vedo: " << name << ": " << what << '\n' << std::flush;
}

// The bytes of a regular file of at most `most` bytes; a FIFO, a device or a folder is never
// opened for long or waited on. False with the reason in `why`.
bool ReadFile(const fs::path& path, std::size_t most, std::string& bytes, struct stat& st,
              std::string& why) {
    // O_NONBLOCK makes the open of a FIFO with no writer return at once instead of hanging. The
    // test of the file's type below then turns it away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    // Closes the descriptor on every way out below, early returns and exceptions included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // The open descriptor is asked, not the path, so the type, size and time in `st` belong to the
    // very file the bytes come from, even if the path is replaced meanwhile. Callers build their
    // stamp from this `st`. A folder opens without error for reading, so it is refused here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "is not a file";
        return false;
    }
    // A file already too large is refused before a byte of it is read. With `most` at 4194304 the
    // message says 4 MB.
    if (static_cast<std::size_t>(st.st_size) > most) {
        why = "is larger than " + std::to_string(most / (1024 * 1024)) + " MB";
        return false;
    }
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal has not failed, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            return false;
        }
        if (n == 0) return true;
        bytes.append(buffer, static_cast<std::size_t>(n));
        // The size is tested again as the bytes come in, since a file can grow after fstat. At
        // most one buffer beyond the limit is ever held.
        if (bytes.size() > most) {
            why = "is larger than " + std::to_string(most / (1024 * 1024)) + " MB";
            return false;
        }
    }
}

// FNV-1a over the bytes: it tells a changed file from one merely touched, nothing more.
std::string HashOf(const std::string& bytes) {
    // Unsigned arithmetic wraps at 64 bits, which the hash counts on. The result is kept in the
    // store and compared on later runs, so with other constants no stored hash would match and
    // every touched file would be read and stored anew.
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Sixteen hex digits and the closing zero. The padding with zeros gives every hash the same
    // length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// Joins seconds and nanoseconds into one count: 1700000000 s and 5 ns give 1700000000000000005.
// The cast to 64 bits comes before the multiplication so that it cannot overflow a narrower time
// type. The hash stays empty, and the caller fills it once the bytes are read.
FileStamp StampOf(const struct stat& st) {
    return {static_cast<std::int64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            {}};
}

// Leaves the hash out on purpose: a stamp fresh from StampOf has none, and this test is there to
// decide whether the file need be opened at all.
bool SameStamp(const FileStamp& a, const FileStamp& b) {
    return a.size == b.size && a.mtimeNs == b.mtimeNs;
}

// Takes the extension in any case, so "smith.rpt" and "SMITH.RPT" both count. The name itself is
// left as it is on disk.
bool IsReportName(const fs::path& name) {
    std::string ext = name.extension().string();
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext == ".RPT";
}

// The report as a load leaves it.
Report ReportOfFile(const std::string& bytes) {
    Report r;
    PutStartValues(r);
    ReadReportText(bytes, r);
    RecomputeAfterLoad(r, std::string(10, '|'));
    return r;
}

// The tally of one run. IndexFolder makes one for each folder, while the files of one import share
// a single one. Said leaves out the "not read" part when nothing failed.
struct Counts {
    int added = 0, changed = 0, removed = 0, unchanged = 0, failed = 0;
    std::string Said() const {
        return std::to_string(added) + " new, " + std::to_string(changed) + " changed, " +
               std::to_string(removed) + " removed, " + std::to_string(unchanged) + " unchanged" +
               (failed ? ", " + std::to_string(failed) + " not read" : "");
    }
};

// Brings the store up to date with one folder's report files.
bool IndexFolder(CompsStore& store, const fs::path& folder, const std::string& shown) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        std::error_code there;
        // A missing folder is tested for first, because `ec` may be set for it too and would give
        // a vaguer message. Returning here leaves the stored rows alone, so a drive that is not
        // mounted does not empty the store.
        Say(shown, !fs::exists(folder, there) ? std::string("does not exist")
                   : ec                       ? "cannot be read: " + ec.message()
                                              : std::string("is not a folder"));
        return false;
    }
    // The resolved path is the key in the store, so one folder reached by a relative path or
    // through a link is still the same folder. `shown` serves only for messages.
    const std::string key = fs::weakly_canonical(folder, ec).string();
    std::map<std::string, StoredReport> stored;
    // Only reports of this origin are fetched, so the removal at the end cannot touch UAD
    // documents imported from the same folder.
    for (StoredReport& r : store.ReportsIn(key, Origin::ReportFile)) stored[r.name] = r;
    Counts counts;
    // An unreadable folder must end the work here. Going on with an empty list of names would make
    // the last loop remove every stored report.
    fs::directory_iterator it(folder, ec);
    if (ec) {
        Say(shown, "cannot be read: " + ec.message());
        return false;
    }
    // The files by their names alone: a whole path for each of a folder's thousands of reports
    // was most of what an index's memory grew by.
    std::vector<std::string> names;
    for (const fs::directory_entry& e : it) {
        std::string name = e.path().filename().string();
        if (!IsReportName(name)) continue;
        std::error_code fec;
        if (!e.is_regular_file(fec)) continue;
        names.push_back(std::move(name));
    }
    // The binary search in the removal loop needs this order. It also makes the order of work and
    // of messages the same from run to run.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const fs::path path = folder / name;
        const std::string shownFile = (fs::path(shown) / name).string();
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) continue;  // gone since the listing: as if removed
        FileStamp stamp = StampOf(st);
        const auto old = stored.find(name);
        // The cheapest test comes first: a file of the same size and time is not even opened, so a
        // second run over an unchanged folder costs one stat for each file.
        if (old != stored.end() && SameStamp(old->second.stamp, stamp)) {
            ++counts.unchanged;
            continue;
        }
        std::string bytes, why;
        if (!ReadFile(path, kLargestReport, bytes, st, why)) {
            Say(shownFile, "not indexed: " + why);
            ++counts.failed;
            continue;
        }
        // Taken again from the `st` that ReadFile filled, so that the stamp stored goes with the
        // bytes just read and not with the earlier look at the path.
        stamp = StampOf(st);
        stamp.hash = HashOf(bytes);
        // The file was touched or copied but holds the same bytes. Storing the new time lets the
        // next run pass it over by its stamp, without reading it again.
        if (old != stored.end() && old->second.stamp.hash == stamp.hash) {
            store.Restamp(old->second.id, stamp);
            ++counts.unchanged;
            continue;
        }
        std::vector<Sale> sales;
        try {
            sales = SalesOf(ReportOfFile(bytes));
        } catch (const PlatformError& e) {
            // What the store held of it stays until the file reads whole again.
            Say(shownFile, std::string("not indexed: it is not a whole report: ") + e.what());
            ++counts.failed;
            continue;
        }
        store.PutReport(key, name, Origin::ReportFile, stamp, sales);
        // The conditional picks which counter is raised: a name the store did not hold counts as
        // new, any other as changed.
        ++(old == stored.end() ? counts.added : counts.changed);
    }
    // What is stored but no longer listed goes. A file that was listed but could not be read is
    // still in `names`, so its old sales stay.
    for (const auto& [name, r] : stored) {
        if (std::binary_search(names.begin(), names.end(), name)) continue;
        store.RemoveReport(r.id);
        ++counts.removed;
    }
    std::cout << shown << ": " << counts.Said() << '\n';
    return counts.failed == 0;
}

// Unlike IndexFolder this reads the file every time and goes by its hash. It never removes
// anything, since the user names single files and says nothing of the others in the folder.
bool ImportUad(CompsStore& store, const fs::path& file, const std::string& shown, Counts& counts) {
    std::string bytes, why;
    struct stat st {};
    if (!ReadFile(file, kLargestUadDocument, bytes, st, why)) {
        Say(shown, "cannot be read: " + why);
        ++counts.failed;
        return false;
    }
    std::error_code ec;
    // The resolved path is split into folder and name, so a document given through a link or a
    // relative path finds the entry it made before.
    const fs::path real = fs::weakly_canonical(file, ec);
    const std::string folder = real.parent_path().string(), name = real.filename().string();
    FileStamp stamp = StampOf(st);
    stamp.hash = HashOf(bytes);
    bool known = false;
    for (const StoredReport& r : store.ReportsIn(folder, Origin::Uad)) {
        if (r.name != name) continue;
        known = true;
        // Same bytes, so there is nothing to parse. The stamp is written only if the size or time
        // differs, which spares a needless write.
        if (r.stamp.hash == stamp.hash) {
            if (!SameStamp(r.stamp, stamp)) store.Restamp(r.id, stamp);
            ++counts.unchanged;
            return true;
        }
    }
    const UadImport imported = ReadUadDocument(bytes);
    // A refusal comes back as a value, not an exception. PutReport is not reached, so the sales of
    // an earlier import of this document stay.
    if (!imported.read) {
        Say(shown, "cannot be imported: the document " + imported.refusal);
        ++counts.failed;
        return false;
    }
    store.PutReport(folder, name, Origin::Uad, stamp, SalesOf(imported.report));
    ++(known ? counts.changed : counts.added);
    return true;
}

// "MIN-MAX", "MIN-", "-MAX" or one number; "$" and separators ("," or ";") in the numbers are
// passed over.
bool ReadRange(const std::string& text, std::optional<double>& low, std::optional<double>& high) {
    // Reads one side of a range: "$350,000" gives 350000. An empty side is accepted and leaves
    // `out` unset, which is how an open end is told. Any other character fails the whole range.
    const auto number = [](std::string part, std::optional<double>& out) {
        std::string digits;
        for (char c : part) {
            if (c == ' ' || c == '$' || c == ',' || c == ';') continue;
            if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.')) return false;
            digits += c;
        }
        if (digits.empty()) return true;
        // std::stod throws on a lone "." and would stop silently at a second point, reading
        // "1.2.3" as 1.2, so both are refused first.
        if (std::count(digits.begin(), digits.end(), '.') > 1 || digits == ".") return false;
        out = std::stod(digits);
        return true;
    };
    const auto dash = text.find('-');
    if (dash == std::string::npos) {
        // A single number is both ends: "6" for rooms finds exactly 6. Text with no digit, such as
        // "$", passes the lambda but leaves `low` unset, hence the second test.
        if (!number(text, low) || !low) return false;
        high = low;
        return true;
    }
    // The first dash divides the two sides, so there are no negative numbers here: "-450000" means
    // up to 450000. A second dash is an error.
    if (text.find('-', dash + 1) != std::string::npos) return false;
    if (!number(text.substr(0, dash), low) || !number(text.substr(dash + 1), high)) return false;
    // "-" alone sets neither side and is refused, as is a range upside down like "450-300". Equal
    // ends are allowed.
    if (!low && !high) return false;
    return !(low && high && *low > *high);
}

std::string Amount(const std::optional<double>& v) {
    if (!v) return "";
    std::ostringstream o;
    // Whole numbers go out as integers, because a stream's default of six digits would write
    // 1234567 as 1.23457e+06. The bound of 1e15 keeps the cast well within a long long.
    if (*v == std::floor(*v) && std::fabs(*v) < 1e15)
        o << static_cast<long long>(*v);
    else
        o << *v;
    return o.str();
}

// An absent amount becomes JSON null, not 0 or an empty string. A whole one is given as an
// integer, so 350000 is not written as 350000.0.
nlohmann::ordered_json JsonAmount(const std::optional<double>& v) {
    if (!v) return nullptr;
    if (*v == std::floor(*v) && std::fabs(*v) < 1e15) return static_cast<long long>(*v);
    return *v;
}

void PrintTable(const std::vector<FoundSale>& found) {
    // Six is the length of the heading "REPORT". The column grows to the longest file name, while
    // the others have a fixed least width and a longer text pushes the rest of its row along.
    int width = 6;
    for (const FoundSale& f : found)
        width = std::max(width, static_cast<int>(fs::path(f.report).filename().string().size()));
    std::printf("%-*s %-4s %-30s %-16s %9s %-10s %6s %5s\n", width, "REPORT", "SALE", "ADDRESS",
                "CITY", "PRICE", "DATE", "AREA", "ROOMS");
    for (const FoundSale& f : found) {
        const std::string report = fs::path(f.report).filename().string();
        const std::string sale = f.gridColumn == 0 ? "subj" : std::to_string(f.gridColumn);
        // The normalized date is preferred. Where there is none, the date is shown as the report
        // wrote it.
        const std::string date = f.soldOn.empty() ? f.dateAsWritten : f.soldOn;
        std::printf("%-*s %-4s %-30s %-16s %9s %-10s %6s %5s\n", width, report.c_str(),
                    sale.c_str(), Cp437ToUtf8(f.address).c_str(), Cp437ToUtf8(f.city).c_str(),
                    Amount(f.price).c_str(), Cp437ToUtf8(date).c_str(), Amount(f.area).c_str(),
                    Amount(f.rooms).c_str());
    }
    std::printf("%zu sale%s\n", found.size(), found.size() == 1 ? "" : "s");
}

void PrintJson(const std::vector<FoundSale>& found) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const FoundSale& f : found) {
        // The subject is column 0 and has no index. Column 2 gives "sales.comparable[2]".
        const std::string column = f.gridColumn == 0
                                       ? "sales.subject"
                                       : "sales.comparable[" + std::to_string(f.gridColumn) + "]";
        // The braces make an object of name and value pairs, and ordered_json writes them in this
        // order. Programs may read these names, so a change of one is a change of the output's
        // format.
        out.push_back({{"report", f.report},
                       {"column", f.gridColumn},
                       {"kind", f.gridColumn == 0 ? "subject" : "comparable"},
                       {"field_prefix", column},
                       {"address", Cp437ToUtf8(f.address)},
                       {"city", Cp437ToUtf8(f.city)},
                       {"proximity", Cp437ToUtf8(f.proximity)},
                       {"price", JsonAmount(f.price)},
                       {"date", Cp437ToUtf8(f.dateAsWritten)},
                       {"sold_on", f.soldOn.empty() ? nlohmann::ordered_json(nullptr)
                                                    : nlohmann::ordered_json(f.soldOn)},
                       {"living_area", JsonAmount(f.area)},
                       {"rooms", JsonAmount(f.rooms)},
                       {"value", JsonAmount(f.value)}});
    }
    // A folder's name need not be UTF-8: what is not is shown replaced, never refused.
    std::cout << out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

// The store of the settings in force: comps.db in the data path of setup.dat in the working
// folder; the working folder itself when setup.dat names none or cannot be read.
fs::path DefaultStore(const Files& files) {
    std::string dataPath;
    try {
        dataPath = ReadSettingsText(files.Read("setup.dat")).DataPath;
    } catch (const PlatformError&) {
    }
    // Nothing is put between the two parts: "data/" gives "data/comps.db". An empty data path
    // leaves just "comps.db", which is resolved against the working folder.
    return files.Resolve(dataPath + "comps.db");
}

// The server a settings file names by `comps_database = postgresql://...`; empty when it names
// none. Lines are `name = value`; "#" starts a comment line.
std::string ServerOf(const Files& files, const std::string& settings) {
    const fs::path path = files.Resolve(settings);
    std::string bytes, why;
    struct stat st {};
    // Settings asked for but unreadable stop the run. Falling back to the local store would index
    // or search the wrong database without a word.
    if (!ReadFile(path, 1024 * 1024, bytes, st, why))
        throw StoreError(settings + ": the settings cannot be read: " + why);
    std::istringstream lines(bytes);
    std::string server;
    const auto trimmed = [](std::string t) {
        const auto a = t.find_first_not_of(" \t\r");
        // A line of blanks alone gives an empty string. "\r" is among the characters cut, so files
        // with Windows line ends read the same.
        if (a == std::string::npos) return std::string();
        return t.substr(a, t.find_last_not_of(" \t\r") - a + 1);
    };
    for (std::string line; std::getline(lines, line);) {
        line = trimmed(line);
        if (line.empty() || line[0] == '#') continue;
        const auto eq = line.find('=');
        // Other settings and lines without "=" are passed over. Only the first "=" divides, so an
        // address may hold more of them, as in "?sslmode=require".
        if (eq == std::string::npos || trimmed(line.substr(0, eq)) != "comps_database") continue;
        server = trimmed(line.substr(eq + 1));
        // An empty value fails this test too. If the name stands more than once, each value is
        // tested and the last one is used. The message leaves the value out, as it may hold a
        // password.
        if (server.rfind("postgresql://", 0) != 0 && server.rfind("postgres://", 0) != 0)
            throw StoreError(settings + ": comps_database is not a postgresql:// address");
    }
    return server;
}

fs::path DefaultFolder(const Files& files) {
    std::string dataPath;
    try {
        dataPath = ReadSettingsText(files.Read("setup.dat")).DataPath;
    } catch (const PlatformError&) {
    }
    return dataPath.empty() ? files.WorkingDirectory() : files.Resolve(dataPath);
}

// The command line is checked in full, ranges and date included, before any store is opened, so a
// mistake in it ends with kUsage and makes no database file.
int Run(int argc, char** argv) {
    CLI::App app{"Keeps the store of the comparable sales of your reports.", "vedo comps"};
    app.set_help_flag();
    app.set_help_all_flag("-h,--help", "Shows this help and ends");
    app.require_subcommand(1, 1);
    app.fallthrough();  // --db after the command too
    std::string workingFolder, db, settings;
    // The empty group hides this option from the help.
    app.add_option("--working-folder", workingFolder)->group("");
    app.add_option("--db", db, "The store (default: comps.db in the data path of setup.dat)");
    app.add_option("--settings", settings,
                   "A settings file whose comps_database = postgresql://... names the office's "
                   "server (default: $VEDO_COMPS_SETTINGS)");
    app.footer(R"(
Exit status: 0 done, 1 some of the work failed (each failure is named on standard
error), 2 the command line was wrong.)");

    std::vector<std::string> folders;
    CLI::App* index = app.add_subcommand("index", "Brings the store up to date with report files");
    index->add_option("FOLDER", folders,
                      "Folders of .RPT files (default: the data path of setup.dat)");
    index->footer(R"(
Each .RPT file of each FOLDER that is new or changed (by its size and time, then its
bytes) is read and its subject and comparables put in the store; the sales of a
file no longer there are taken out. One report at a time, each in one step, so an
index stopped at any moment leaves the store whole; the next one goes on from there.)");

    std::vector<std::string> uadFiles;
    bool uad = false;
    CLI::App* import = app.add_subcommand("import", "Adds the sales of UAD XML reports");
    import->add_flag("--uad", uad, "The files are the data standard's XML (UAD 3.6)")->required();
    import->add_option("FILE", uadFiles, "UAD XML files")->required();

    std::vector<std::string> text;
    std::string price, soldAfter, area, rooms;
    int limit = 50;
    bool json = false;
    CLI::App* search = app.add_subcommand("search", "Finds sales in the store");
    search->add_option("--text", text,
                       "Words: each the start of a word of the address, city or any text of "
                       "the sale");
    search->add_option("--price", price, "The price, MIN-MAX (MIN- or -MAX leaves a side open)");
    search->add_option("--sold-after", soldAfter,
                       "Sold (a subject: appraised) on or after DATE (5/2026, 05/14/26, ...)");
    search->add_option("--area", area, "The living area, MIN-MAX");
    search->add_option("--rooms", rooms, "The room count, MIN-MAX");
    search->add_option("--limit", limit, "At most this many sales (default 50)")
        ->check(CLI::Range(1, 100000));
    search->add_flag("--json", json, "Write the sales as JSON");

    try {
        // Help also arrives as an exception. The two help types derive from ParseError, so they
        // must be caught before it or a request for help would count as a wrong command line.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e) == 0 ? kDone : kUsage;
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e) == 0 ? kDone : kUsage;
    } catch (const CLI::ParseError& e) {
        Say("comps", std::string(e.what()) + " (vedo comps --help tells more)");
        return kUsage;
    }

    SaleQuery query;
    if (*search) {
        for (const std::string& t : text) {
            std::istringstream words(t);
            // Splits at blanks, so --text "oak street" and --text oak --text street give the same
            // two words, both of which must match.
            for (std::string w; words >> w;) query.words.push_back(w);
        }
        const auto range = [](const std::string& option, const std::string& value,
                              std::optional<double>& low, std::optional<double>& high) {
            // An option not given is an empty string here and leaves both ends unset, which puts
            // no condition on the search.
            if (value.empty() || ReadRange(value, low, high)) return true;
            Say("comps", option + ": \"" + value +
                             "\" is not a range MIN-MAX (vedo comps search --help tells more)");
            return false;
        };
        if (!range("--price", price, query.priceLow, query.priceHigh) ||
            !range("--area", area, query.areaLow, query.areaHigh) ||
            !range("--rooms", rooms, query.roomsLow, query.roomsHigh))
            return kUsage;
        if (!soldAfter.empty()) {
            const std::optional<WrittenDate> d = ReadWrittenDate(soldAfter);
            if (!d) {
                Say("comps", "--sold-after: \"" + soldAfter +
                                 "\" is not a date (5/14/2026, 5/2026, May 14, 2026, 2026)");
                return kUsage;
            }
            // Makes YYYYMMDD, with a missing month or day (0) taken as the first: 5/2026 gives
            // 20260501 and 2026 gives 20260101.
            query.soldFrom =
                d->year * 10000L + (d->month ? d->month : 1) * 100L + (d->day ? d->day : 1);
        }
        query.limit = limit;
    }

    const Files files(workingFolder.empty() ? fs::current_path() : fs::path(workingFolder));
    // The environment counts only when --settings was not given.
    if (settings.empty())
        if (const char* e = std::getenv("VEDO_COMPS_SETTINGS")) settings = e;
    try {
        std::string server;
        // An explicit --db wins over a server in the settings, which are then not even read.
        // Settings that name no server lead to the default SQLite file.
        if (db.empty() && !settings.empty()) server = ServerOf(files, settings);
        const std::unique_ptr<CompsStore> opened =
            !server.empty() ? OpenServerStore(server)
                            : std::make_unique<SqliteStore>(db.empty() ? DefaultStore(files)
                                                                       : files.Resolve(db));
        CompsStore& store = *opened;
        if (*search) {
            const std::vector<FoundSale> found = store.Search(query);
            if (json)
                PrintJson(found);
            else
                PrintTable(found);
            std::cout << std::flush;
            return kDone;
        }
        bool good = true;
        if (*index) {
            // With no FOLDER given the loop below has nothing to do, and the default folder is the
            // only one indexed.
            if (folders.empty())
                good = IndexFolder(store, DefaultFolder(files), DefaultFolder(files).string());
            // The call stands before "&& good" so that it is always made: after one folder fails,
            // the others are still indexed. The import loop below does the same.
            for (const std::string& f : folders)
                good = IndexFolder(store, files.Resolve(f), f) && good;
        } else {
            Counts counts;
            for (const std::string& f : uadFiles)
                good = ImportUad(store, files.Resolve(f), f, counts) && good;
            std::cout << "UAD files: " << counts.Said() << '\n';
        }
        std::cout << std::flush;
        return good ? kDone : kFailed;
    } catch (const StoreError& e) {
        std::cout << std::flush;
        std::cerr << "vedo: " << e.what() << '\n';
        return kFailed;
    }
}

}  // namespace

}  // namespace vedo

int main(int argc, char** argv) {
    try {
        return vedo::Run(argc, argv);
    } catch (const std::exception& e) {
        // Catches what Run lets through, such as a filesystem error, so that the program ends with
        // a message and status 1 rather than by std::terminate.
        std::cerr << "vedo: comps: " << e.what() << '\n';
        return 1;
    }
}
