// The comparables store: one SQLite database (comps.db), or an office's PostgreSQL server, holding
// a row for every sale of every report indexed (the subject and each comparable), the file it came
// from with its size, time and hash, and the sales' words for a search. Every statement is prepared
// once with parameters; no SQL is ever made from what a user or a file holds.
//
// The store is written by one transaction per report, so a process killed at any moment leaves
// it as it was before that report or after it. WAL lets searches read while an index writes, and
// a busy timeout makes a second writer wait its turn rather than fail.
#pragma once

#include <sqlite3.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "vedo_comps/sale_rows.h"

namespace vedo {

// A store that cannot be opened, read or written; what() says why in words for the user.
class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What a file was when it was indexed: a changed size or time makes it read again, and the hash
// then tells whether its bytes changed at all.
struct FileStamp {
    std::int64_t size = 0;
    std::int64_t mtimeNs = 0;
    std::string hash;
};

// Where a report came from: a report file, or a UAD document imported.
enum class Origin { ReportFile, Uad };

// How each store writes an origin.
inline const char* Kind(Origin o) {
    return o == Origin::Uad ? "uad" : "rpt";
}

// A catalogue name as a column: the catalogue's names are lower-case words with "_" and digits,
// so they need no quoting; one that is not is never put into SQL.
inline bool PlainName(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name)
        if (!(std::islower(static_cast<unsigned char>(c)) ||
              std::isdigit(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}

struct StoredReport {
    std::int64_t id = 0;
    std::string name;  // the file's name in its folder
    FileStamp stamp;
};

// A search: every part that is set must hold.
struct SaleQuery {
    // Each a prefix of a word of the sale's address, city or texts, in UTF-8 as typed.
    std::vector<std::string> words;
    std::optional<double> priceLow, priceHigh;
    std::optional<long> soldFrom;  // YYYYMMDD: the sale's date can be this day or later
    std::optional<double> areaLow, areaHigh;
    std::optional<double> roomsLow, roomsHigh;
    int limit = 50;
};

struct FoundSale {
    std::string report;  // the file's path
    int gridColumn = 0;
    std::string address, city, soldOn, dateAsWritten;
    std::optional<double> price, area, rooms, value;
    std::string proximity;
};

// The store, wherever it lives. One report's change is one transaction in every implementation, a
// writer waits for another rather than fail, and a search means the same in each: every word a
// prefix of a word (as WordsOf reads words) of the sale's address, city or texts, the ranges
// inclusive, and the newest sale first.
class CompsStore {
  public:
    virtual ~CompsStore() = default;

    static constexpr int kSchemaVersion = 1;
    virtual int SchemaVersion() = 0;

    // The reports indexed from `folder` (an absolute path) of that origin.
    virtual std::vector<StoredReport> ReportsIn(const std::string& folder, Origin origin) = 0;
    // Replaces what the store holds of the report at folder/name by its sales, in one
    // transaction.
    virtual void PutReport(const std::string& folder, const std::string& name, Origin origin,
                           const FileStamp& stamp, const std::vector<Sale>& sales) = 0;
    // Notes the file's new time where its bytes did not change.
    virtual void Restamp(std::int64_t report, const FileStamp& stamp) = 0;
    // Forgets a report and its sales, in one transaction.
    virtual void RemoveReport(std::int64_t report) = 0;

    virtual std::vector<FoundSale> Search(const SaleQuery& query) = 0;
};

// The words of a text in UTF-8 as a search reads them: runs of letters and digits, case and
// accents folded, each in UTF-8, as the embedded store's tokenizer reads them. The server's store
// reads the sales' texts and the user's words by it.
std::vector<std::string> WordsOf(std::string_view utf8);

// The embedded store: one SQLite database file.
class SqliteStore final : public CompsStore {
  public:
    // Opens the store at `path`, making it when it is not there, and brings an older schema up to
    // this version. A store of a later version than this program knows is refused.
    explicit SqliteStore(const std::filesystem::path& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int SchemaVersion() override;
    std::vector<StoredReport> ReportsIn(const std::string& folder, Origin origin) override;
    void PutReport(const std::string& folder, const std::string& name, Origin origin,
                   const FileStamp& stamp, const std::vector<Sale>& sales) override;
    void Restamp(std::int64_t report, const FileStamp& stamp) override;
    void RemoveReport(std::int64_t report) override;
    std::vector<FoundSale> Search(const SaleQuery& query) override;

    // The text FTS5 is given for the user's words: each word quoted as a phrase (any double quote
    // in it doubled) and taken as a prefix, so no word is ever read as search syntax; words with
    // no letter or digit are passed over. Empty when no word is left.
    static std::string MatchExpression(const std::vector<std::string>& words);

  private:
    class Statement;
    // The statement of that text, prepared at its first use and kept for the store's life (an
    // index prepares its few statements once, not once a report), reset and unbound.
    Statement& Kept(const std::string& sql);
    // Every kept statement reset, so that none holds a read of the store past its transaction.
    void ResetKept();
    [[noreturn]] void Fail(const char* what);
    void Exec(const char* sql);
    void Migrate();
    void Begin();
    void Commit();
    void Rollback();

    sqlite3* db_ = nullptr;
    std::string path_;
    std::map<std::string, std::unique_ptr<Statement>> kept_;
};

// The store of an office's PostgreSQL server, reached through libpq at `url`
// (postgresql://...). What it says of a failure never holds the password.
std::unique_ptr<CompsStore> OpenServerStore(const std::string& url);

}  // namespace vedo
