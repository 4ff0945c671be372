// The comparables store through `vedo comps`: an index follows a folder of reports as they are
// added, changed, touched and removed; each search filter picks what it should; no word a user
// types reaches the database as search syntax or SQL; a store killed in the middle of an index
// still opens and the next index completes; a store of a later version is refused, an older one
// brought forward.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "report/field_catalogue.h"
#include "report/report_format.h"
#include "tests/support/cli.h"
#include "tests/support/comps_reports.h"
#include "tests/support/harness.h"
#include "tests/support/shell.h"

namespace vedo::test {

namespace {

namespace fs = std::filesystem;

// What a command prints, and its status.
std::string Shell(const std::string& command, int* status = nullptr) {
    return ShellOutput(command, status);
}

// The tests' own PostgreSQL server, started in a scratch folder at the first test that wants it
// and stopped when the tests end; empty (with the reason in `why`) where it cannot be started.
struct Server {
    // An empty url is how the tests tell that there is no server. dir is set before the start
    // script runs and stays set when the start fails, so Stop still runs the script's stop for a
    // half-made server.
    std::string url, why, dir;
    // Counts the databases handed out in this process; together with the process number it keeps
    // their names apart.
    int databases = 0;
    static Server& Get() {
        // Built once, at the first call, and never deleted, so the pointer is still good when the
        // handler registered below runs at exit.
        static Server* s = [] {
            auto* made = new Server;
            char scratch[] = "/tmp/vedo-pg.XXXXXX";
            // mkdtemp writes the chosen name over the X's, so the template has to be a writable
            // array and not a string literal.
            if (!::mkdtemp(scratch)) {
                made->why = "no scratch folder";
                return made;
            }
            made->dir = scratch;
            int status = 0;
            // The script gets the scratch folder and this process's number. Standard error is
            // folded in because the same text serves two ends: on status 0 the whole of it is
            // taken as the address, otherwise as the reason shown by the skipped tests. The script
            // must therefore print nothing but the address when it succeeds.
            std::string said =
                Shell("bash '" VEDO_SOURCE_DIR "/tests/support/pg_server.sh' start '" + made->dir +
                          "' " + std::to_string(::getpid()) + " 2>&1",
                      &status);
            while (!said.empty() && said.back() == '\n') said.pop_back();
            if (status == 0)
                made->url = said;
            else
                made->why = said;
            // Registered whether or not the start succeeded. By the time it runs the static above
            // is initialised, so Get only returns it and starts nothing.
            std::atexit([] { Server::Get().Stop(); });
            return made;
        }();
        return *s;
    }
    // Clearing dir makes a second call do nothing.
    void Stop() {
        if (!dir.empty())
            Shell("bash '" VEDO_SOURCE_DIR "/tests/support/pg_server.sh' stop '" + dir + "' 2>&1");
        dir.clear();
    }
    // A database of its own for one store; empty when there is no server.
    std::string NewDatabase() {
        // An empty address makes Store::StoreArgs fall to the SQLite file, so a test meant for the
        // server has to check url and skip before it builds its Store.
        if (url.empty()) return "";
        // The counter is raised before use: process 42 names its first database store_42_1 and its
        // second store_42_2.
        const std::string name =
            "store_" + std::to_string(::getpid()) + "_" + std::to_string(++databases);
        Psql(url, "CREATE DATABASE " + name);
        const auto q = url.find('?');
        return url.substr(0, url.rfind('/', q)) + "/" + name + url.substr(q);
    }
    // The options leave out the user's psqlrc, the headings and the alignment, so one value comes
    // back bare with a newline, as "2\n". The statement stands in double quotes for the shell: it
    // may hold single quotes, but a double quote, a dollar sign or a backquote would be taken by
    // the shell. An error comes back as text in place of the answer.
    static std::string Psql(const std::string& url, const std::string& sql) {
        return Shell("psql -X -q -t -A '" + url + "' -c \"" + sql + "\" 2>&1");
    }
};

// The kinds of store the same tests run on.
enum class Kind { Sqlite, Server };

// A scratch working folder with a `reports` folder in it and one store, picked at construction.
// Whether `server` is empty decides both the arguments given to the command and the tool that
// Query asks, so the two cannot point at different stores.
struct Store : Cli {
    explicit Store(Kind kind = Kind::Sqlite) {
        fs::create_directory(dir / "reports");
        if (kind == Kind::Server) {
            // The address reaches the command through a settings file and not on the command line,
            // which puts the reading of settings under test in each server run too.
            server = Server::Get().NewDatabase();
            Put("office.settings", "# the office's store\ncomps_database = " + server + "\n");
        }
    }
    std::vector<std::string> StoreArgs() const {
        if (!server.empty()) return {"--settings", (dir / "office.settings").string()};
        return {"--db", (dir / "comps.db").string()};
    }
    // Both inserts go to the front, so the later one ends up first: {"search"} becomes comps --db
    // DIR/comps.db search. The store's options have to stand before the subcommand's name.
    int Comps(std::vector<std::string> args) {
        const std::vector<std::string> store = StoreArgs();
        args.insert(args.begin(), store.begin(), store.end());
        args.insert(args.begin(), "comps");
        return Run(args);
    }
    // A statement's answer from the store, as the sqlite3 shell or psql prints it.
    std::string Query(const std::string& sql);
    // The sales a search finds, as "REPORT/COLUMN" (0 the subject).
    std::set<std::string> Found(std::vector<std::string> args) {
        args.insert(args.begin(), "search");
        // The high limit keeps the command's own limit from cutting the answer short; the largest
        // fixtures here hold a few thousand sales.
        args.insert(args.end(), {"--json", "--limit", "100000"});
        EXPECT_EQ(Comps(args), 0) << Err();
        // A set forgets order and folds a sale listed twice into one. Tests that care about order
        // read the JSON themselves.
        std::set<std::string> out;
        for (const auto& s : nlohmann::json::parse(Out()))
            out.insert(fs::path(s["report"].get<std::string>()).filename().string() + "/" +
                       std::to_string(s["column"].get<int>()));
        return out;
    }
    void PutReport(const std::string& name, const std::string& bytes) {
        Put("reports/" + name, bytes);
    }
    std::string server;  // the address of its server's database, when it is on one
};

// The statement stands in double quotes for the shell, so it may hold single quotes but no double
// ones. What sqlite3 complains of is returned as text, so a failed statement shows up as a wrong
// answer in the comparison. If the pipe cannot be opened the result is empty.
std::string Sqlite(const fs::path& db, const std::string& sql) {
    const std::string command = "sqlite3 '" + db.string() + "' \"" + sql + "\" 2>&1";
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;)
            out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

// Both tools print a bare value and a newline, so one expected string serves both kinds, as long
// as the statement is valid SQL for SQLite and for PostgreSQL.
std::string Store::Query(const std::string& sql) {
    return server.empty() ? Sqlite(dir / "comps.db", sql) : Server::Psql(server, sql);
}

// A test run on each kind of store; the server's are skipped, with why, where it cannot be
// started.
struct BothStores : ::testing::TestWithParam<Kind> {
    // A skip in SetUp keeps the test's body from running, so no Store is built without a server.
    // Asking for the server only when the parameter wants it means a run of the SQLite tests alone
    // never starts one.
    void SetUp() override {
        if (GetParam() == Kind::Server && Server::Get().url.empty())
            GTEST_SKIP() << "No PostgreSQL server for the tests: " << Server::Get().why;
    }
};

// GoogleTest accepts only letters, digits and underscores here; the result is the last part of the
// test's name, as in Stores/Indexes.TEST/sqlite.
std::string KindName(const ::testing::TestParamInfo<Kind>& k) {
    return k.param == Kind::Sqlite ? "sqlite" : "postgresql";
}

// Adds nothing to its base; the type of its own gives these tests a suite name and an
// instantiation apart from those of Together.
struct Indexes : BothStores {};
INSTANTIATE_TEST_SUITE_P(Stores, Indexes, ::testing::Values(Kind::Sqlite, Kind::Server), KindName);

TEST_P(Indexes, FollowsTheFolderAsReportsComeChangeAndGo) {
    Store s(GetParam());
    for (int n = 1; n <= 12; ++n) s.PutReport("R" + std::to_string(n) + ".RPT", GeneratedReport(n));
    s.Put("reports/NOTES.TXT", "not a report");
    ASSERT_EQ(s.Comps({"index", s.dir / "reports"}), 0) << s.Err();
    EXPECT_NE(s.Out().find("12 new, 0 changed, 0 removed, 0 unchanged"), std::string::npos)
        << s.Out();
    // Each generated report gives four sales, the subject and three comparables: 12 x 4 = 48.
    // NOTES.TXT adds none.
    EXPECT_EQ(s.Found({}).size(), 48u);

    // Two changed, one only touched (same bytes, a later time), two removed, one added.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The pause above lets these writes get file times later than the ones the first index saw;
    // without it R3 might not look touched at all.
    s.PutReport("R1.RPT", GeneratedReport(1, "PINE"));
    s.PutReport("R2.RPT", GeneratedReport(2, "PINE"));
    // The same bytes again: R3 has to be counted as unchanged in spite of its new time.
    s.PutReport("R3.RPT", GeneratedReport(3));
    fs::remove(s.dir / "reports" / "R4.RPT");
    fs::remove(s.dir / "reports" / "R5.RPT");
    // The lower-case name shows that the ending is matched without regard to case.
    s.PutReport("r13.rpt", GeneratedReport(13));
    ASSERT_EQ(s.Comps({"index", s.dir / "reports"}), 0) << s.Err();
    // Eleven reports are left: r13 is new, R1 and R2 are changed, and the 8 unchanged are R3 and
    // R6 to R12. R4 and R5 are the 2 removed.
    EXPECT_NE(s.Out().find("1 new, 2 changed, 2 removed, 8 unchanged"), std::string::npos)
        << s.Out();
    // 11 reports x 4 sales = 44, so the rows of changed reports were replaced and those of removed
    // ones dropped.
    EXPECT_EQ(s.Found({}).size(), 44u);
    // The street word given to GeneratedReport lands in the subject's address alone, so column 0
    // of each changed report is found and no comparable.
    EXPECT_EQ(s.Found({"--text", "pine"}), (std::set<std::string>{"R1.RPT/0", "R2.RPT/0"}));
    EXPECT_EQ(s.Found({"--text", "oak"}).count("R1.RPT/0"), 0u);
    EXPECT_EQ(s.Found({"--text", "41 elm"}), (std::set<std::string>{}));  // R4 is gone
    // A comparable's house number is the report's number followed by its column: report 13,
    // comparable 1 gives 131. In the same way 41 was the first comparable of R4.
    EXPECT_EQ(s.Found({"--text", "131 elm"}), (std::set<std::string>{"r13.rpt/1"}));

    // Nothing changed: nothing read again.
    ASSERT_EQ(s.Comps({"index", s.dir / "reports"}), 0) << s.Err();
    EXPECT_NE(s.Out().find("0 new, 0 changed, 0 removed, 11 unchanged"), std::string::npos)
        << s.Out();
}

TEST(CompsIndex, AReportNotWholeIsNamedAndKeepsWhatTheStoreHad) {
    Store s;
    s.PutReport("A.RPT", GeneratedReport(1));
    s.PutReport("B.RPT", GeneratedReport(2));
    ASSERT_EQ(s.Comps({"index", s.dir / "reports"}), 0) << s.Err();
    // Cut from a report with PINE in it, so that if any of the half were stored the search for OAK
    // at the end would lose A.RPT.
    std::string half = GeneratedReport(1, "PINE");
    half.resize(half.size() / 2);
    s.PutReport("A.RPT", half);
    s.PutReport("C.RPT", "\x1a");
    // One bad file makes the status 1, but the run goes on: both bad files are named below, and
    // the store can still be searched.
    EXPECT_EQ(s.Comps({"index", s.dir / "reports"}), 1);
    EXPECT_NE(s.Err().find("A.RPT: not indexed: it is not a whole report"), std::string::npos)
        << s.Err();
    EXPECT_NE(s.Err().find("C.RPT: not indexed"), std::string::npos) << s.Err();
    // A.RPT is still found by the word of its last whole version, B.RPT was not disturbed, and
    // C.RPT left no row.
    EXPECT_EQ(s.Found({"--text", "oak"}), (std::set<std::string>{"A.RPT/0", "B.RPT/0"}));
}

TEST(CompsIndex, TheDefaultFolderAndStoreAreTheDataPath) {
    Cli c;
    fs::create_directory(c.dir / "data");
    // The second line of setup.dat names the data folder in the DOS manner, with a closing
    // backslash. The index below is given neither a folder nor a store, so both have to come from
    // this line.
    c.Put("setup.dat", "A. APPRAISER\r\ndata\\\r\n");
    c.Put("data/X.RPT", GeneratedReport(7));
    ASSERT_EQ(c.Run({"comps", "index"}), 0) << c.Err();
    EXPECT_TRUE(fs::exists(c.dir / "data" / "comps.db"));
    // Two separate arguments after --text are both words of the one search, and a sale must have
    // each of them.
    ASSERT_EQ(c.Run({"comps", "search", "--text", "7", "oak"}), 0) << c.Err();
    EXPECT_NE(c.Out().find("7 OAK ST"), std::string::npos) << c.Out();
    // The journal mode is kept in the database file itself, so a separate sqlite3 process sees
    // what the index set.
    EXPECT_EQ(Sqlite(c.dir / "data" / "comps.db", "PRAGMA journal_mode"), "wal\n");
}

TEST(CompsIndex, AFolderThatIsNoneIsNamed) {
    Store s;
    EXPECT_EQ(s.Comps({"index", "nosuch"}), 1);
    EXPECT_NE(s.Err().find("vedo: nosuch: does not exist"), std::string::npos) << s.Err();
    // The first case is a name with nothing behind it; this one exists but is a plain file, and
    // the message must tell the two apart.
    s.Put("file", "x");
    EXPECT_EQ(s.Comps({"index", s.dir / "file"}), 1);
    EXPECT_NE(s.Err().find("file: is not a folder"), std::string::npos) << s.Err();
}

// The newest sale first and the undated last, whichever filters the search has and however
// few it may show: the stores sort dates and the lack of one each in their own way.
TEST_P(Indexes, TheNewestComeFirstAndTheUndatedLast) {
    Store s(GetParam());
    // Within U the undated sale has the lower column, so plain column order would put it before
    // the dated one.
    s.PutReport("U.RPT", ReportWith({{"sales.comparable[1].address", "1 UNDATED WAY"},
                                     {"sales.comparable[1].price", "100000"},
                                     {"sales.comparable[2].address", "2 DATED WAY"},
                                     {"sales.comparable[2].price", "100000"},
                                     {"sales.comparable[2].date_of_sale", "3/2020"}}));
    // Columns 2 and 3 share a date, which leaves their order to the rule for ties.
    s.PutReport("V.RPT", ReportWith({{"sales.comparable[1].address", "3 UNDATED WAY"},
                                     {"sales.comparable[1].price", "100000"},
                                     {"sales.comparable[2].address", "4 DATED WAY"},
                                     {"sales.comparable[2].price", "100000"},
                                     {"sales.comparable[2].date_of_sale", "4/2021"},
                                     {"sales.comparable[3].address", "5 DATED WAY"},
                                     {"sales.comparable[3].price", "100000"},
                                     {"sales.comparable[3].date_of_sale", "4/2021"}}));
    ASSERT_EQ(s.Comps({"index", s.dir / "reports"}), 0) << s.Err();
    // Like Store::Found, but keeps the order in which the command lists the sales and does not
    // raise the limit.
    const auto listed = [&s](std::vector<std::string> args) {
        args.insert(args.begin(), "search");
        args.push_back("--json");
        EXPECT_EQ(s.Comps(args), 0) << s.Err();
        std::vector<std::string> out;
        for (const auto& f : nlohmann::json::parse(s.Out()))
            out.push_back(fs::path(f["report"].get<std::string>()).filename().string() + "/" +
                          std::to_string(f["column"].get<int>()));
        return out;
    };
    using List = std::vector<std::string>;
    // April 2021 comes before March 2020, and the undated close the list. Ties go by report and
    // then by column: V/2 before V/3 on the same date, U/1 before V/1 among the undated. Neither
    // report fills in its subject, so no column 0 appears.
    const List all{"V.RPT/2", "V.RPT/3", "U.RPT/2", "U.RPT/1", "V.RPT/1"};
    EXPECT_EQ(listed({}), all);
    // The four newest leave out one undated sale, V.RPT/1. A store that limited first and sorted
    // afterwards could drop a dated one instead.
    EXPECT_EQ(listed({"--limit", "4"}), List(all.begin(), all.begin() + 4));
    EXPECT_EQ(listed({"--price", "100000"}), all);
    EXPECT_EQ(listed({"--text", "way", "--limit", "3"}), List(all.begin(), all.begin() + 3));
    EXPECT_EQ(listed({"--text", "undated"}), (List{"U.RPT/1", "V.RPT/1"}));
    // A word matches from its start, so "dated" does not find UNDATED; the date filter then takes
    // away U.RPT/2, sold in March 2020.
    EXPECT_EQ(listed({"--text", "dated", "--sold-after", "2021"}), (List{"V.RPT/2", "V.RPT/3"}));
    // No sale here has an area or a number of rooms, and a blank is not within a range, not even
    // one open at the top.
    EXPECT_EQ(listed({"--area", "1-", "--rooms", "1-"}), List{});
}

TEST_P(Indexes, LettersOfTheCodePageAndFolderNamesBeyondUtf8) {
    Store s(GetParam());
    // Code page 437: 0x90 is an E with an acute accent.
    s.PutReport("A.RPT", ReportWith({{"sales.comparable[1].address", "9 RUE DU CAF\x90"}}));
    ASSERT_EQ(s.Comps({"index", s.dir / "reports"}), 0) << s.Err();
    // The small and the capital accented letter in UTF-8, the plain letter, and a word that stops
    // before it must all reach the same sale.
    for (const char* words : {"caf\xc3\xa9", "CAF\xc3\x89", "cafe", "caf"})
        EXPECT_EQ(s.Found({"--text", words}), (std::set<std::string>{"A.RPT/1"})) << words;
    ASSERT_EQ(s.Comps({"search", "--json"}), 0) << s.Err();
    // The report's single byte 0x90 comes out as the two bytes of UTF-8 for the same letter.
    EXPECT_NE(s.Out().find("9 RUE DU CAF\xc3\x89"), std::string::npos) << s.Out();

    // The byte 0xff occurs in no valid UTF-8, yet Linux allows it in a folder's name. Index and
    // search must both get through such a path.
    const fs::path odd = s.dir / "r\xff";
    fs::create_directory(odd);
    WriteBytes(odd / "B.RPT", GeneratedReport(3));
    ASSERT_EQ(s.Comps({"index", odd}), 0) << s.Err();
    EXPECT_EQ(s.Comps({"search", "--json"}), 0) << s.Err();
    EXPECT_NE(s.Out().find("B.RPT"), std::string::npos) << s.Out();
}

// A fixture of known sales for the filters, made once for each kind of store: both must find the
// same sales for every search.
struct Filters : ::testing::TestWithParam<Kind> {
    void SetUp() override {
        // The skip comes before a Store is made, so no entry for the server is added to `stores`
        // when there is none.
        if (GetParam() == Kind::Server && Server::Get().url.empty())
            GTEST_SKIP() << "No PostgreSQL server for the tests: " << Server::Get().why;
        // A reference into the map: the first look-up for a kind inserts a null pointer, and the
        // assignment below fills that same entry for the tests that follow.
        Store*& made = stores[GetParam()];
        if (!made) Make(made = new Store(GetParam()));
        s = made;
    }
    // Static, so that a test outside this fixture can fill stores of its own with the same sales.
    static void Make(Store* s) {
        // The values are written as people write them: 1;500 has a semicolon between the
        // thousands, 3/87 is March 1987, 051426 is 5/14/2026, and 7-3-2 counts as 7 rooms. The
        // subject has no sale date of its own; the search dates it by the appraisal date, May 14,
        // 2026.
        s->PutReport("A.RPT", ReportWith({{"subject.address", "12 O'NEIL STREET"},
                                          {"subject.city", "SPRINGFIELD"},
                                          {"reconciliation.appraisal_date", "May 14, 2026"},
                                          {"sales.subject.price", "250000"},
                                          {"sales.subject.living_area", "1;500 sf"},
                                          {"sales.subject.rooms", "7-3-2"},
                                          {"sales.comparable[1].address", "40 BIRCH COURT"},
                                          {"sales.comparable[1].city", "OGDENVILLE"},
                                          {"sales.comparable[1].price", "199000"},
                                          {"sales.comparable[1].date_of_sale", "3/87"},
                                          {"sales.comparable[1].living_area", "980"},
                                          {"sales.comparable[1].rooms", "5"},
                                          {"sales.comparable[1].condition", "Average"},
                                          {"sales.comparable[2].address", "7 ELM ROAD"},
                                          {"sales.comparable[2].price", "301000"},
                                          {"sales.comparable[2].date_of_sale", "051426"},
                                          {"sales.comparable[2].living_area", "2;150"},
                                          {"sales.comparable[2].rooms", "10"},
                                          {"sales.comparable[2].design", "Colonial"}}));
        // A sale in the third column with the first two left blank, dated by its year alone.
        s->PutReport("B.RPT", ReportWith({{"sales.comparable[3].address", "99 NORTH HAVERBROOK"},
                                          {"sales.comparable[3].price", "250000"},
                                          {"sales.comparable[3].date_of_sale", "2025"},
                                          {"sales.comparable[3].living_area", "1500"}}));
        ASSERT_EQ(s->Comps({"index", s->dir / "reports"}), 0) << s->Err();
    }
    // Runs once, after the last test of the suite and so after both kinds. The stores live until
    // then because the tests only search them; a test that changed one would change what the later
    // tests find.
    static void TearDownTestSuite() {
        for (auto& [kind, store] : stores) delete store;
        stores.clear();
    }
    // Static because GoogleTest makes a new fixture object for each test, while the filled stores
    // are to be shared.
    static std::map<Kind, Store*> stores;
    // Borrowed from `stores`, which owns it.
    Store* s = nullptr;
};
std::map<Kind, Store*> Filters::stores;

INSTANTIATE_TEST_SUITE_P(Stores, Filters, ::testing::Values(Kind::Sqlite, Kind::Server),
                         [](const ::testing::TestParamInfo<Kind>& k) {
                             return k.param == Kind::Sqlite ? "sqlite" : "postgresql";
                         });

TEST_P(Filters, EachPicksTheSalesItShould) {
    // A range is LOW-HIGH, LOW-, -HIGH or one exact value, and its ends belong to it: -199000
    // finds the sale at 199000. The day given to --sold-after counts as well. A sale dated only
    // 2025 is held to its last possible day, so 12/31/2025 still finds it and 1/1/2026 does not.
    const struct {
        std::vector<std::string> args;
        std::set<std::string> found;
    } cases[] = {
        {{}, {"A.RPT/0", "A.RPT/1", "A.RPT/2", "B.RPT/3"}},
        {{"--text", "birch"}, {"A.RPT/1"}},
        {{"--text", "bir"}, {"A.RPT/1"}},          // a prefix
        {{"--text", "BIRCH court"}, {"A.RPT/1"}},  // every word, any case
        {{"--text", "birch", "elm"}, {}},          // no sale has both
        {{"--text", "ogdenville"}, {"A.RPT/1"}},   // the city
        {{"--text", "colonial"}, {"A.RPT/2"}},     // a descriptive row
        {{"--text", "average"}, {"A.RPT/1"}},
        {{"--text", "o'neil"}, {"A.RPT/0"}},  // the subject's address of screen A
        {{"--text", "springfield"}, {"A.RPT/0"}},
        {{"--price", "200000-300000"}, {"A.RPT/0", "B.RPT/3"}},
        {{"--price", "250000"}, {"A.RPT/0", "B.RPT/3"}},
        {{"--price", "$250,000-"}, {"A.RPT/0", "A.RPT/2", "B.RPT/3"}},
        {{"--price", "-199000"}, {"A.RPT/1"}},
        {{"--sold-after", "5/14/2026"}, {"A.RPT/0", "A.RPT/2"}},
        {{"--sold-after", "5/15/2026"}, {}},
        {{"--sold-after", "2025"}, {"A.RPT/0", "A.RPT/2", "B.RPT/3"}},
        {{"--sold-after", "12/31/2025"}, {"A.RPT/0", "A.RPT/2", "B.RPT/3"}},  // "2025" may be then
        {{"--sold-after", "1/1/2026"}, {"A.RPT/0", "A.RPT/2"}},
        {{"--sold-after", "1/1/1987"}, {"A.RPT/0", "A.RPT/1", "A.RPT/2", "B.RPT/3"}},
        {{"--area", "1500-1500"}, {"A.RPT/0", "B.RPT/3"}},  // "1;500 sf" is 1500
        {{"--area", "2000-"}, {"A.RPT/2"}},                 // "2;150"
        {{"--area", "-1000"}, {"A.RPT/1"}},
        {{"--rooms", "7-10"}, {"A.RPT/0", "A.RPT/2"}},  // "7-3-2" is 7
        {{"--rooms", "5"}, {"A.RPT/1"}},
        {{"--price", "190000-260000", "--area", "900-1000"}, {"A.RPT/1"}},
        {{"--text", "elm", "--price", "300000-"}, {"A.RPT/2"}},
    };
    for (const auto& c : cases) {
        // Only for the message of a failed case.
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        EXPECT_EQ(s->Found(c.args), c.found) << shown;
    }
}

// One definition of a match: every start of every word of the fixture's sales, in both cases,
// with the marks and letters users type around them, finds the same sales on both stores.
TEST(FiltersAgree, EveryWordFindsTheSameSalesOnBothStores) {
    if (Server::Get().url.empty())
        GTEST_SKIP() << "No PostgreSQL server for the tests: " << Server::Get().why;
    // Stores of its own: those of the fixture are kept per kind and deleted with their suite, so
    // this test cannot count on them.
    Store embedded(Kind::Sqlite), server(Kind::Server);
    Filters::Make(&embedded);
    Filters::Make(&server);
    // Apostrophes, hyphens, accented letters, a long dash, a letter of another script, words made
    // of marks alone and a byte that is not UTF-8. No right answer is written down; what is asked
    // is that the two stores give the same one.
    std::vector<std::string> words = {"o'neil",
                                      "o neil",
                                      "'neil",
                                      "neil",
                                      "12 o'neil",
                                      "street springfield",
                                      "o'neil street",
                                      "court ogdenville",
                                      "\xc3\x89LM",
                                      "caf\xc3\xa9",
                                      "\xc4\x81",
                                      "elm\xe2\x80\x94road",
                                      "\xe6\x97\xa5",
                                      "1;500",
                                      "7-3-2",
                                      "2;150",
                                      "$250,000",
                                      "--",
                                      "\"\"",
                                      "\xff",
                                      "north-haverbrook",
                                      "99north"};
    // The words of the fixture's sales, in capitals as the reports have them.
    for (const std::string word :
         {"12", "O'NEIL", "STREET", "SPRINGFIELD", "40", "BIRCH", "COURT", "OGDENVILLE", "AVERAGE",
          "7", "ELM", "ROAD", "COLONIAL", "99", "NORTH", "HAVERBROOK"})
        for (std::size_t n = 1; n <= word.size(); ++n) {
            // For ELM the loop adds E, e, ex, then EL, el, elx, then ELM, elm, elmx. The forms
            // with an x mostly find nothing, and the stores must agree on that too.
            std::string lower = word.substr(0, n);
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            words.push_back(word.substr(0, n));
            words.push_back(lower);
            words.push_back(lower + "x");
        }
    for (const std::string& w : words) {
        // SQLite's answer is the measure for the server's. That the answer is itself right is
        // checked by the cases of the Filters suite.
        const std::set<std::string> a = embedded.Found({"--text", w});
        EXPECT_EQ(server.Found({"--text", w}), a) << w;
    }
}

TEST_P(Filters, LimitAndTableShowTheNewestFirst) {
    ASSERT_EQ(s->Comps({"search", "--limit", "2"}), 0) << s->Err();
    const std::string out = s->Out();
    EXPECT_NE(out.find("REPORT SALE ADDRESS"), std::string::npos) << out;
    // These two share the newest date, 5/14/2026, so a limit of 2 must keep both. Their order
    // between themselves is not checked.
    const auto subject = out.find("12 O'NEIL STREET"), elm = out.find("7 ELM ROAD");
    ASSERT_NE(subject, std::string::npos) << out;
    ASSERT_NE(elm, std::string::npos) << out;
    // Sold in 1987, the oldest of the four sales, so it has to be cut.
    EXPECT_EQ(out.find("BIRCH"), std::string::npos) << out;
    EXPECT_NE(out.find("2 sales\n"), std::string::npos) << out;
}

TEST_P(Filters, ARangeOrDateThatIsNoneIsAWrongCommandLine) {
    // Among them a range with its ends the wrong way round, one with neither end, one with three
    // numbers, a date with no such month, and a limit that would show nothing. Each has to be
    // refused and not quietly taken as some other search.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--price", "abc"},
                                               {"--price", "300-200"},
                                               {"--price", "1-2-3"},
                                               {"--price", "-"},
                                               {"--area", "1.2.3-4"},
                                               {"--rooms", "x-"},
                                               {"--sold-after", "13/45/2026"},
                                               {"--sold-after", "soon"},
                                               {"--limit", "0"}}) {
        std::vector<std::string> full{"search"};
        full.insert(full.end(), args.begin(), args.end());
        // Status 2 means a wrong command line, apart from the 1 given when a store or a file
        // fails.
        EXPECT_EQ(s->Comps(full), 2) << args[0] << " " << args[1];
        EXPECT_NE(s->Err().find("vedo: comps: "), std::string::npos) << s->Err();
    }
}

TEST_P(Filters, HostileWordsAreOnlyWords) {
    const char* hostile[] = {
        "\"",
        "\"\"",
        "'",
        "birch\"",
        "\"birch",
        "OR",
        "AND",
        "NOT",
        "NEAR(birch",
        "birch*",
        "*",
        "^birch",
        "-birch",
        "+",
        "address:birch",
        "{address city}: birch",
        "(",
        ")",
        "'; DROP TABLE sales; --",
        "\" OR 1=1 --",
        "birch OR elm",
        "NOT birch",
        "%",
        "_",
        "\\",
        "\x01\x02",
        "\xff\xfe",
        "ÉLM",
    };
    for (const char* words : hostile) {
        // Status 0 even for words made of marks alone: a search with nothing to find is still a
        // good search. Each string is passed as a single argument, without a shell between.
        EXPECT_EQ(s->Comps({"search", "--text", words, "--json"}), 0) << words << ": " << s->Err();
        EXPECT_EQ(s->Err(), "") << words;
        // fts5 is SQLite's full-text module; its name in a message would mean that a word was read
        // as part of a query.
        EXPECT_EQ(s->Err().find("fts5"), std::string::npos) << words;
    }
    // Search syntax is never obeyed: "OR" is a word to find, and none of the sales has it.
    EXPECT_EQ(s->Found({"--text", "birch OR elm"}), (std::set<std::string>{}));
    // The star is dropped and the word is left. The same goes for the lone quotation mark in the
    // next case, which opens no phrase.
    EXPECT_EQ(s->Found({"--text", "birch*"}), (std::set<std::string>{"A.RPT/1"}));
    EXPECT_EQ(s->Found({"--text", "\"birch"}), (std::set<std::string>{"A.RPT/1"}));
    // Not a search within the address column: "address" is one more word to find, and no sale has
    // it.
    EXPECT_EQ(s->Found({"--text", "address:birch"}), (std::set<std::string>{}));
    // And the store is whole after them all.
    EXPECT_EQ(s->Found({}).size(), 4u);
    // PostgreSQL has no such check to ask for, so there the count of the two reports shows that
    // the tables and their rows survived.
    if (GetParam() == Kind::Sqlite)
        EXPECT_EQ(Sqlite(s->dir / "comps.db", "PRAGMA integrity_check"), "ok\n");
    else
        EXPECT_EQ(s->Query("SELECT count(*) FROM reports"), "2\n");
}

// The helper itself, started as vedo starts it, so that it can be killed at any moment.
pid_t StartIndex(const fs::path& db, const fs::path& folder) {
    // The helper is built into the same folder as the vedo binary.
    const std::string helper = (fs::path(VEDO_BINARY).parent_path() / "vedo-comps").string();
    const pid_t pid = ::fork();
    // The child leaves through _exit and not exit: exit would run the handlers this process
    // registered, among them the one that stops the PostgreSQL server the parent is still using.
    // Status 127 says that the helper could not be started, as in a shell.
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execl(helper.c_str(), "vedo-comps", "--db", db.c_str(), "index", folder.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

TEST(CompsIndex, AKillNineLeavesAStoreThatOpensAndTheNextIndexCompletes) {
    Store s;
    constexpr int kReports = 300;
    for (int n = 1; n <= kReports; ++n)
        s.PutReport("R" + std::to_string(n) + ".RPT", GeneratedReport(n));
    // At several moments of the index: its start, its middle, near its end.
    int midway = 0;  // the kills that stopped it between its first report and its last
    // A fresh database for each delay, so that each kill meets an index that started from nothing.
    for (const int ms : {5, 30, 80, 150, 300}) {
        const fs::path db = s.dir / ("killed" + std::to_string(ms) + ".db");
        const pid_t pid = StartIndex(db, s.dir / "reports");
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A kill that came before the file was made passes as well, since sqlite3 opens a missing
        // file as an empty database.
        EXPECT_EQ(Sqlite(db, "PRAGMA integrity_check"), "ok\n") << ms << " ms";
        // Made whole or not at all.
        const std::string tables =
            Sqlite(db,
                   "SELECT count(*) FROM sqlite_master WHERE name IN ('schema_version', 'reports', "
                   "'sales', 'sales_words')");
        // All four tables appear together or none does, so the schema has to be made in a single
        // transaction.
        EXPECT_TRUE(tables == "0\n" || tables == "4\n") << ms << " ms: " << tables;
        const std::string reports = Sqlite(db, "SELECT count(*) FROM reports");
        // Adds 1 when the count lies strictly between 0 and 300. The tables are checked first
        // because without them `reports` holds sqlite3's error text and not a number.
        midway += tables == "4\n" && reports != "0\n" && reports != std::to_string(kReports) + "\n";
        if (tables == "4\n") {
            // Every report in the store is there whole: four sales each.
            EXPECT_EQ(Sqlite(db,
                             "SELECT count(*) FROM reports r WHERE (SELECT count(*) FROM sales "
                             "WHERE report_id = r.id) <> 4"),
                      "0\n")
                << ms << " ms";
        }
        // Run directly, since Comps would add the path of the fixture's own comps.db.
        const std::vector<std::string> db_args{"comps", "--db", db.string()};
        std::vector<std::string> args = db_args;
        args.push_back("search");
        // Must work on whatever the kill left, even on a store with no tables yet.
        EXPECT_EQ(s.Run(args), 0) << ms << " ms: " << s.Err();
        args = db_args;
        args.insert(args.end(), {"index", (s.dir / "reports").string()});
        ASSERT_EQ(s.Run(args), 0) << ms << " ms: " << s.Err();
        // 300 reports x 4 sales = 1200, whatever share of them the killed run had stored. Rows
        // written twice would show here as well.
        EXPECT_EQ(Sqlite(db, "SELECT count(*) FROM sales"), std::to_string(kReports * 4) + "\n")
            << ms << " ms";
        EXPECT_EQ(Sqlite(db, "SELECT count(*) FROM sales_words"),
                  std::to_string(kReports * 4) + "\n")
            << ms << " ms";
    }
    // Where each kill lands depends on the speed of the machine, so only one of the five has to
    // hit the middle. With none, the checks above would have proved little.
    EXPECT_GE(midway, 1) << "no kill came in the middle of the index";
}

TEST(CompsIndex, ASigintEndsTheHelperWithVedoAndSaysSo) {
    Store s;
    // Enough reports that the index is still at work when the signal comes after 150 ms; the check
    // that the count is below 1500 fails if it was not.
    constexpr int kReports = 1500;
    for (int n = 1; n <= kReports; ++n)
        s.PutReport("R" + std::to_string(n) + ".RPT", GeneratedReport(n));
    const fs::path db = s.dir / "comps.db", said = s.dir / "said.txt";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int to = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(to, 1);
        ::dup2(to, 2);
        ::execl(VEDO_BINARY, "vedo", "comps", "--db", db.c_str(), "index",
                (s.dir / "reports").c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    ::kill(pid, SIGINT);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // vedo has to end by an exit of its own and not die of the signal. It then reports 130, which
    // is 128 + 2, the number of SIGINT. The signal goes to vedo's process alone, not to the group,
    // so it is up to vedo to end its helper.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130) << ReadBytes(said);
    EXPECT_NE(ReadBytes(said).find("vedo: comps: ended by SIGINT: the store keeps every report"),
              std::string::npos)
        << ReadBytes(said);
    // The helper went with it: the store does not grow after.
    const std::string before = Sqlite(db, "SELECT count(*) FROM reports");
    // Time for a helper left running to store more reports, which the next count would show.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(Sqlite(db, "SELECT count(*) FROM reports"), before);
    // Had the index finished first, a count that stays the same would say nothing about the
    // helper.
    EXPECT_NE(before, std::to_string(kReports) + "\n");
    EXPECT_EQ(Sqlite(db, "PRAGMA integrity_check"), "ok\n");
    ASSERT_EQ(s.Comps({"index", s.dir / "reports"}), 0) << s.Err();
    EXPECT_EQ(Sqlite(db, "SELECT count(*) FROM sales"), std::to_string(kReports * 4) + "\n");
}

// The helper with the store's arguments and `args`, what it says going to `said`.
pid_t StartHelper(const Store& s, const std::vector<std::string>& args, const fs::path& said) {
    const std::string helper = (fs::path(VEDO_BINARY).parent_path() / "vedo-comps").string();
    std::vector<std::string> all{"vedo-comps"};
    for (const std::string& a : s.StoreArgs()) all.push_back(a);
    all.insert(all.end(), args.begin(), args.end());
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Opened for appending because several helpers write to the one file at the same time;
        // each write goes to the end and does not overwrite another's.
        const int to = ::open(said.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        ::dup2(to, 1);
        ::dup2(to, 2);
        // execv wants an array of writable pointers closed by a null one. They point into the
        // strings of `all`, which outlive the call.
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(helper.c_str(), argv.data());
        ::_exit(127);
    }
    return pid;
}

// Waits for the end of the process and collects it, so it may be called once for each. A death by
// signal is given as the shell gives it: 128 + 9 = 137 after SIGKILL, which no ordinary exit
// status in these tests equals.
int StatusOf(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Two indexes and searches at once, on each kind of store: an office's machines share one.
struct Together : BothStores {
    // Every report in the store is there whole: four sales each, and as many words.
    static void ExpectWhole(Store& s, const std::string& when) {
        // Counts the reports whose number of sales is not four, so "0\n" is the good answer. It
        // catches a report stored without all its sales as well as one whose sales were stored
        // twice.
        EXPECT_EQ(s.Query("SELECT count(*) FROM reports r WHERE (SELECT count(*) FROM sales"
                          " WHERE report_id = r.id) <> 4"),
                  "0\n")
            << when;
        // The two checks below belong to SQLite: its own integrity check, and the table of words,
        // which must have one row for each sale.
        if (s.server.empty()) {
            EXPECT_EQ(Sqlite(s.dir / "comps.db", "PRAGMA integrity_check"), "ok\n") << when;
            EXPECT_EQ(s.Query("SELECT count(*) FROM sales_words"),
                      s.Query("SELECT count(*) FROM sales"))
                << when;
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Stores, Together, ::testing::Values(Kind::Sqlite, Kind::Server), KindName);

TEST_P(Together, TwoIndexesAndASearchLoseNoRowAndNeverSayLocked) {
    Store s(GetParam());
    constexpr int kReports = 150;
    fs::create_directory(s.dir / "other");
    for (int n = 1; n <= kReports; ++n) {
        s.PutReport("R" + std::to_string(n) + ".RPT", GeneratedReport(n));
        // The numbers go on from 151, so no report in `other` has the addresses of one in
        // `reports`, and PINE tells the two folders apart in a search.
        s.Put("other/S" + std::to_string(n) + ".RPT", GeneratedReport(n + kReports, "PINE"));
    }
    const fs::path said = s.dir / "said.txt";
    // The same folder twice, and another one, while searches run.
    const pid_t one = StartHelper(s, {"index", (s.dir / "reports").string()}, said);
    // A second index of the same folder at the same time: both see the same new files, and each
    // file may still be stored only once.
    const pid_t two = StartHelper(s, {"index", (s.dir / "reports").string()}, said);
    const pid_t three = StartHelper(s, {"index", (s.dir / "other").string()}, said);
    int searches = 0;
    // One search after another, each waited for, while the three indexes go on behind them.
    for (int i = 0; i < 20; ++i) {
        const pid_t search = StartHelper(s, {"search", "--text", "oak", "--json"}, said);
        EXPECT_EQ(StatusOf(search), 0) << ReadBytes(said);
        ++searches;
    }
    EXPECT_EQ(StatusOf(one), 0) << ReadBytes(said);
    EXPECT_EQ(StatusOf(two), 0) << ReadBytes(said);
    EXPECT_EQ(StatusOf(three), 0) << ReadBytes(said);
    // One file for the messages of all the helpers, so a single look finds a complaint by any of
    // them. The command may wait for a lock but may not tell the user of one.
    const std::string all = ReadBytes(said);
    EXPECT_EQ(all.find("locked"), std::string::npos) << all;
    EXPECT_EQ(all.find("busy"), std::string::npos) << all;
    EXPECT_EQ(all.find("vedo:"), std::string::npos) << all;
    // 300 and not 450: the folder indexed twice counts once, and indexing one folder does not
    // remove the reports of another.
    EXPECT_EQ(s.Query("SELECT count(*) FROM reports"), std::to_string(2 * kReports) + "\n");
    EXPECT_EQ(s.Query("SELECT count(*) FROM sales"), std::to_string(2 * kReports * 4) + "\n");
    ExpectWhole(s, "after");
    // One for each report in `other`, its subject, the only sale whose address has PINE.
    EXPECT_EQ(s.Found({"--text", "pine"}).size(), static_cast<std::size_t>(kReports));
}

TEST_P(Together, AKillNineOfAnyOfThemLeavesTheStoreWhole) {
    Store s(GetParam());
    constexpr int kReports = 300;
    for (int n = 1; n <= kReports; ++n)
        s.PutReport("R" + std::to_string(n) + ".RPT", GeneratedReport(n));
    const fs::path said = s.dir / "said.txt";
    // The rounds in which the victim really died of the kill; one that had already finished does
    // not count.
    int midway = 0;
    // Each round kills one of them: the first index, the second, the search.
    for (int round = 0; round < 6; ++round) {
        const std::string when = "round " + std::to_string(round);
        if (round % 2 == 1) {
            // Every report changes, so that the indexes replace rows rather than add them.
            for (int n = 1; n <= kReports; ++n)
                s.PutReport("R" + std::to_string(n) + ".RPT",
                            GeneratedReport(n, round % 4 == 1 ? "ASH" : "OAK"));
        }
        // So that the messages read below come from this round alone.
        fs::remove(said);
        const pid_t index1 = StartHelper(s, {"index", (s.dir / "reports").string()}, said);
        const pid_t index2 = StartHelper(s, {"index", (s.dir / "reports").string()}, said);
        const pid_t search = StartHelper(s, {"search", "--limit", "100000", "--json"}, said);
        // Rounds 0 and 3 kill the first index, 1 and 4 the second, 2 and 5 the search. The delay
        // grows from 40 ms to 190 ms, so the kills land at different stages.
        const pid_t victim = round % 3 == 0 ? index1 : round % 3 == 1 ? index2 : search;
        std::this_thread::sleep_for(std::chrono::milliseconds(40 + 30 * round));
        ::kill(victim, SIGKILL);
        for (const pid_t p : {index1, index2, search}) {
            // The killed process is not collected until here, so its number cannot have passed to
            // another process before the kill was sent.
            const int status = StatusOf(p);
            // The others must not suffer from the death: whatever lock the victim held has to be
            // let go, and they finish with status 0.
            if (p != victim) EXPECT_EQ(status, 0) << when << ": " << ReadBytes(said);
            midway += p == victim && status == 128 + SIGKILL;
        }
        const std::string all = ReadBytes(said);
        EXPECT_EQ(all.find("locked"), std::string::npos) << when << ": " << all;
        ExpectWhole(s, when);
        // The index that lived brought the store up to date.
        EXPECT_EQ(s.Query("SELECT count(*) FROM sales"), std::to_string(kReports * 4) + "\n")
            << when;
        // One more index finds nothing left to do. A report left out or stored from its older text
        // would be counted as new or changed here.
        ASSERT_EQ(s.Comps({"index", s.dir / "reports"}), 0) << when << ": " << s.Err();
        EXPECT_NE(s.Out().find(std::to_string(kReports) + " unchanged"), std::string::npos)
            << when << ": " << s.Out();
    }
    EXPECT_GE(midway, 1) << "no kill came while the helper ran";
}

// What the settings name, and what is said when they cannot be followed: never the password.
TEST(CompsServer, SettingsThatCannotBeFollowedAreNamedWithoutThePassword) {
    Store s;
    const struct {
        std::string settings;  // the file's text; empty: no file at all
        std::string said;
    } cases[] = {
        {"", "office.settings: the settings cannot be read: "},
        {"comps_database = /home/x/comps.db\n", "comps_database is not a postgresql:// address"},
        // No server there: named by its address, the password left out wherever it is written.
        {"comps_database = postgresql://ann:s3cret@/office?host=/nonexistent&port=1\n",
         "postgresql://ann@/office: cannot be reached: "},
        {"# the office\n  comps_database=postgresql:///office?host=/nonexistent&password=s3cret\n",
         "postgresql:///office: cannot be reached: "},
        {"comps_database = postgresql://ann:s3@cret@/office?host=/nonexistent\n",
         "postgresql://ann@/office: cannot be reached: "},
        // Where the library quotes what it could not read of the address.
        {"comps_database = postgresql://ann:s3cret%zz@/office\n", "postgresql://ann@/office: "},
        {"comps_database = postgresql:///office?password=s3cret%zz\n", "postgresql:///office: "},
    };
    for (const auto& c : cases) {
        // Takes away the file of the case before, so that the case without text really has no
        // settings to read.
        fs::remove(s.dir / "office.settings");
        if (!c.settings.empty()) s.Put("office.settings", c.settings);
        // A command that reads and one that writes both have to open the store, and both have to
        // fail in the same way.
        for (const char* command : {"search", "index"}) {
            EXPECT_EQ(s.Run({"comps", "--settings", (s.dir / "office.settings").string(), command}),
                      1)
                << c.settings;
            EXPECT_NE(s.Err().find(c.said), std::string::npos) << c.settings << s.Err();
            // Looked for in both streams, since an address might be quoted in either.
            EXPECT_EQ(s.Err().find("s3cret"), std::string::npos) << s.Err();
            EXPECT_EQ(s.Out().find("s3cret"), std::string::npos) << s.Out();
        }
    }
    // A server that cannot be reached must not lead to a local store being made in its place.
    EXPECT_FALSE(fs::exists(s.dir / "comps.db"));
    // The environment names the settings when the command line does not; --db goes first.
    s.Put("office.settings",
          "comps_database = postgresql://ann:s3cret@/office?host=/nonexistent\n");
    ::setenv("VEDO_COMPS_SETTINGS", (s.dir / "office.settings").c_str(), 1);
    EXPECT_EQ(s.Run({"comps", "search"}), 1);
    EXPECT_NE(s.Err().find("postgresql://ann@/office: cannot be reached"), std::string::npos)
        << s.Err();
    // Comps passes --db while the variable is still set, so success here shows that the command
    // line wins over the environment.
    EXPECT_EQ(s.Comps({"search"}), 0) << s.Err();
    ::unsetenv("VEDO_COMPS_SETTINGS");
    // Settings that name no server leave the store where it was.
    s.Put("office.settings", "# nothing here yet\n");
    // A file with nothing but a comment is no error: the command goes on with the store it would
    // have used without settings.
    EXPECT_EQ(s.Run({"comps", "--settings", (s.dir / "office.settings").string(), "search"}), 0)
        << s.Err();
}

TEST(CompsIndex, AWriterWaitsForAnotherRatherThanFail) {
    Store s;
    s.PutReport("A.RPT", GeneratedReport(1));
    ASSERT_EQ(s.Comps({"index", s.dir / "reports"}), 0) << s.Err();
    s.PutReport("B.RPT", GeneratedReport(2));
    // Another program holds the store's write lock for a second.
    const std::string hold = "(echo 'BEGIN IMMEDIATE;'; sleep 1; echo 'COMMIT;') | sqlite3 '" +
                             (s.dir / "comps.db").string() + "' &";
    // The command goes to the background, so a status of 0 says only that the shell started it,
    // not that the lock is held.
    ASSERT_EQ(std::system(hold.c_str()), 0);
    // Gives sqlite3 time to take the lock, which leaves about 800 ms during which the index has to
    // wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(s.Comps({"index", s.dir / "reports"}), 0) << s.Err();
    EXPECT_EQ(s.Err().find("locked"), std::string::npos) << s.Err();
    // The subjects of A.RPT and B.RPT: the report added while the lock was held was stored too.
    EXPECT_EQ(s.Found({"--text", "oak"}).size(), 2u);
}

TEST(CompsStore, ALaterVersionIsRefusedAnOlderOneBroughtForward) {
    Store s;
    s.PutReport("A.RPT", GeneratedReport(1));
    ASSERT_EQ(s.Comps({"index", s.dir / "reports"}), 0) << s.Err();
    const fs::path db = s.dir / "comps.db";
    EXPECT_EQ(Sqlite(db, "SELECT version FROM schema_version"), "1\n");
    // A store made when the catalogue had no garage row yet.
    Sqlite(db, "ALTER TABLE sales DROP COLUMN garage");
    // Sqlite returns an error as text and does not fail by itself, so this makes sure the column
    // is gone. Otherwise the rest would pass without testing anything.
    ASSERT_EQ(Sqlite(db, "SELECT count(*) FROM pragma_table_info('sales') WHERE name='garage'"),
              "0\n");
    s.PutReport("B.RPT", ReportWith({{"sales.comparable[1].address", "1 NEW RD"},
                                     {"sales.comparable[1].garage", "2 car"}}));
    ASSERT_EQ(s.Comps({"index", s.dir / "reports"}), 0) << s.Err();
    // The index has to add the missing column before it can store this value; the version number
    // stays 1 in such a store, so it cannot tell which columns are there.
    EXPECT_EQ(Sqlite(db, "SELECT garage FROM sales WHERE sale_address = '1 NEW RD'"), "2 car\n");
    // The four sales of A.RPT, kept through the change, and the one of B.RPT.
    EXPECT_EQ(s.Found({}).size(), 5u);

    // Far above any version this build knows. Even a search must refuse the store, since its
    // tables might mean something else.
    Sqlite(db, "UPDATE schema_version SET version = 99");
    EXPECT_EQ(s.Comps({"search"}), 1);
    EXPECT_NE(s.Err().find("was made by a later VEDO (store version 99"), std::string::npos)
        << s.Err();

    // Bytes without the header of an SQLite file. The command has to say so and, as the last check
    // shows, leave the file as it found it and not make a store over it.
    s.Put("junk.db", std::string(8192, 'x'));
    EXPECT_EQ(s.Run({"comps", "--db", (s.dir / "junk.db").string(), "search"}), 1);
    EXPECT_NE(s.Err().find("is not a comparables store"), std::string::npos) << s.Err();
    EXPECT_EQ(s.Get("junk.db"), std::string(8192, 'x'));
}

TEST(CompsServer, ALaterVersionIsRefusedAnOlderOneBroughtForward) {
    if (Server::Get().url.empty())
        GTEST_SKIP() << "No PostgreSQL server for the tests: " << Server::Get().why;
    Store s(Kind::Server);
    s.PutReport("A.RPT", GeneratedReport(1));
    ASSERT_EQ(s.Comps({"index", s.dir / "reports"}), 0) << s.Err();
    EXPECT_EQ(s.Query("SELECT version FROM schema_version"), "1\n");
    // A store made when the catalogue had no garage row yet, and before its sales were kept
    // newest first in an index.
    s.Query("ALTER TABLE sales DROP COLUMN garage");
    // The index on the sales has to come back as well as the column, which the query on pg_indexes
    // checks.
    s.Query("DROP INDEX sales_newest");
    s.PutReport("B.RPT", ReportWith({{"sales.comparable[1].address", "1 NEW RD"},
                                     {"sales.comparable[1].garage", "2 car"}}));
    ASSERT_EQ(s.Comps({"index", s.dir / "reports"}), 0) << s.Err();
    EXPECT_EQ(s.Query("SELECT garage FROM sales WHERE sale_address = '1 NEW RD'"), "2 car\n");
    EXPECT_EQ(s.Query("SELECT count(*) FROM pg_indexes WHERE indexname = 'sales_newest'"), "1\n");
    EXPECT_EQ(s.Found({}).size(), 5u);
    s.Query("UPDATE schema_version SET version = 99");
    EXPECT_EQ(s.Comps({"search"}), 1);
    EXPECT_NE(s.Err().find("was made by a later VEDO (store version 99"), std::string::npos)
        << s.Err();
    // The address has to start right after "vedo: ", at position 6, with the user kept and nothing
    // between the user and the @.
    EXPECT_EQ(s.Err().find("postgresql://vedo@/store_"), 0u + std::string("vedo: ").size())
        << s.Err();
}

TEST(CompsStore, TheColumnsAreTheCatalogueNamesOfTheGrid) {
    Store s;
    s.PutReport("A.RPT", GeneratedReport(1));
    ASSERT_EQ(s.Comps({"index", s.dir / "reports"}), 0) << s.Err();
    // Joins the column names with spaces into one line, so that a name can be looked for with a
    // space on each side. That way "age" does not match inside another name, but the name must be
    // neither the first column nor the last.
    const std::string columns = Sqlite(
        s.dir / "comps.db", "SELECT group_concat(name, ' ') FROM pragma_table_info('sales')");
    for (const char* name :
         {"address", "city", "proximity", "price", "date_of_sale", "location", "living_area",
          "rooms", "age", "condition", "condition_adjustment", "net_adjustment", "adjusted_price"})
        EXPECT_NE(columns.find(std::string(" ") + name + " "), std::string::npos) << name;
    // Ties the store to the catalogue: each row of the comparables grid, such as
    // sales.comparable[].garage, needs a column named by what follows the prefix. A row added to
    // the catalogue is checked here without a change to the test.
    for (const FieldEntry* e : Catalogue()) {
        const std::string_view prefix = "sales.comparable[].";
        if (e->name.substr(0, prefix.size()) != prefix) continue;
        // No space after the name here, since the column may be the last of the list.
        EXPECT_NE(columns.find(" " + std::string(e->name.substr(prefix.size()))), std::string::npos)
            << e->name;
    }
}

// The folder named in the environment goes first, and an empty variable counts as unset. A named
// folder without `samples` in it gives nothing; the default place is not tried after it.
std::optional<fs::path> UadSamples() {
    const char* named = std::getenv("VEDO_UAD_DIR");
    const fs::path dir =
        named && *named ? fs::path(named) : fs::path(VEDO_SOURCE_DIR) / ".." / "shared" / "uad";
    if (fs::is_directory(dir / "samples")) return dir / "samples";
    return std::nullopt;
}

TEST(CompsImport, TheSalesOfUadReportsComeIn) {
    const std::optional<fs::path> samples = UadSamples();
    if (!samples)
        GTEST_SKIP() << "The agencies' samples are missing (set VEDO_UAD_DIR): NOTHING imported";
    Store s;
    std::vector<std::string> args{"import", "--uad"};
    for (const auto& e : fs::directory_iterator(*samples))
        if (e.path().extension() == ".xml") args.push_back(e.path().string());
    s.Put("broken.xml", "<MESSAGE");
    // Put last, so that pop_back below takes it off again for the second import.
    args.push_back((s.dir / "broken.xml").string());
    // The broken document makes the status 1, but the eight good ones beside it are still
    // imported.
    EXPECT_EQ(s.Comps(args), 1);
    EXPECT_NE(s.Err().find("broken.xml: cannot be imported: the document"), std::string::npos)
        << s.Err();
    EXPECT_NE(s.Out().find("8 new"), std::string::npos) << s.Out();
    ASSERT_EQ(s.Comps({"search", "--json", "--limit", "1000"}), 0) << s.Err();
    const nlohmann::json found = nlohmann::json::parse(s.Out());
    int comparables = 0;
    // Column 0 is the subject, so only the comparables are counted.
    for (const auto& f : found) comparables += f["column"].get<int>() != 0;
    // At least three comparables for each of the eight reports, 24 in all.
    EXPECT_GE(comparables, 8 * 3);
    // Imported again unchanged: nothing new.
    args.pop_back();
    EXPECT_EQ(s.Comps(args), 0) << s.Err();
    EXPECT_NE(s.Out().find("0 new, 0 changed, 0 removed, 8 unchanged"), std::string::npos)
        << s.Out();
}

TEST(CompsCommand, AMissingHelperIsNamed) {
    Cli c;
    ::setenv("VEDO_COMPS_HELPER", "/nonexistent/vedo-comps", 1);
    // The status is kept and checked later, so that the variable is cleared first and cannot reach
    // the tests that follow.
    const int status = c.Run({"comps", "search"});
    ::unsetenv("VEDO_COMPS_HELPER");
    EXPECT_EQ(status, 1);
    EXPECT_NE(c.Err().find("vedo: comps: vedo-comps is missing"), std::string::npos) << c.Err();
}

}  // namespace

}  // namespace vedo::test
