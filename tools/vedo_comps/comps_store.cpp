#include "vedo_comps/comps_store.h"

#include <cctype>
#include <chrono>
#include <thread>
#include <utility>

#include "console/cp437.h"

namespace vedo {

namespace {

// How long a writer waits for another one before it gives up. An index holds the store for one
// report at a time, some milliseconds; this is far beyond any wait a sound writer causes.
constexpr int kBusyWaitMs = 30000;

}  // namespace

// A prepared statement: finalized when it goes.
class SqliteStore::Statement {
  public:
    Statement(SqliteStore& store, const std::string& sql) : store_(store) {
        if (sqlite3_prepare_v2(store.db_, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK)
            store.Fail("cannot be read");
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int i, const std::string& text) {
        Check(sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int i, std::int64_t n) {
        Check(sqlite3_bind_int64(stmt_, i, n));
        return *this;
    }
    Statement& Bind(int i, double d) {
        Check(sqlite3_bind_double(stmt_, i, d));
        return *this;
    }
    template <class T>
    Statement& Bind(int i, const std::optional<T>& v) {
        if (v) return Bind(i, *v);
        Check(sqlite3_bind_null(stmt_, i));
        return *this;
    }
    Statement& BindNull(int i) {
        Check(sqlite3_bind_null(stmt_, i));
        return *this;
    }
    // True while there is a row.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        sqlite3_reset(stmt_);
        store_.Fail("cannot be written");
    }
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    void Run() {
        while (Step()) {
        }
    }
    std::string TextAt(int i) {
        const unsigned char* t = sqlite3_column_text(stmt_, i);
        return t ? std::string(reinterpret_cast<const char*>(t),
                               static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i)))
                 : std::string();
    }
    std::int64_t IntAt(int i) { return sqlite3_column_int64(stmt_, i); }
    std::optional<double> RealAt(int i) {
        if (sqlite3_column_type(stmt_, i) == SQLITE_NULL) return std::nullopt;
        return sqlite3_column_double(stmt_, i);
    }

  private:
    void Check(int rc) {
        if (rc != SQLITE_OK) store_.Fail("cannot be written");
    }
    SqliteStore& store_;
    sqlite3_stmt* stmt_ = nullptr;
};

void SqliteStore::Fail(const char* what) {
    const int rc = sqlite3_extended_errcode(db_) & 0xff;
    // Another writer that held the store past the wait: said in words of this program, never as
    // the library's "database is locked".
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        throw StoreError(path_ + ": is busy: another program has been writing to it for " +
                         std::to_string(kBusyWaitMs / 1000) + " seconds; try again");
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT)
        throw StoreError(path_ + ": is not a comparables store (or is damaged)");
    throw StoreError(path_ + ": " + what + ": " + sqlite3_errmsg(db_));
}

SqliteStore::SqliteStore(const std::filesystem::path& path) : path_(path.string()) {
    const int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError(path_ + ": cannot be opened: " + why);
    }
    try {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kBusyWaitMs);
        // WAL: searches read while an index writes; NORMAL syncs at each checkpoint, which in WAL
        // keeps the store consistent through any crash (a power cut may cost the last reports,
        // which the next index puts back).
        // Where several programs open a store at once, the one that makes it a WAL store (or
        // makes its tables) can be refused at once, the library seeing no point in waiting; it
        // tries again, for as long as a writer would wait.
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyWaitMs);
        for (;;) {
            try {
                Exec("PRAGMA journal_mode=WAL");
                Exec("PRAGMA synchronous=NORMAL");
                Exec("PRAGMA foreign_keys=ON");
                Migrate();
                break;
            } catch (const StoreError&) {
                const int rc = sqlite3_extended_errcode(db_) & 0xff;
                if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) ||
                    std::chrono::steady_clock::now() > until)
                    throw;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

SqliteStore::~SqliteStore() {
    kept_.clear();  // finalized first: a store with statements left is not closed
    sqlite3_close(db_);
}

SqliteStore::Statement& SqliteStore::Kept(const std::string& sql) {
    std::unique_ptr<Statement>& s = kept_[sql];
    if (!s) {
        try {
            s = std::make_unique<Statement>(*this, sql);
        } catch (...) {
            kept_.erase(sql);
            throw;
        }
    }
    s->Reset();
    return *s;
}

void SqliteStore::ResetKept() {
    for (auto& [sql, s] : kept_) s->Reset();
}

void SqliteStore::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        sqlite3_free(message);
        Fail("cannot be written");
    }
}

void SqliteStore::Begin() {
    // IMMEDIATE: the write lock is taken (or waited for) now, not half way through the report.
    Exec("BEGIN IMMEDIATE");
}
void SqliteStore::Commit() {
    Exec("COMMIT");
}
void SqliteStore::Rollback() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

int SqliteStore::SchemaVersion() {
    Statement s(*this, "SELECT max(version) FROM schema_version");
    return s.Step() ? static_cast<int>(s.IntAt(0)) : 0;
}

void SqliteStore::Migrate() {
    Begin();
    try {
        Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        const int version = SchemaVersion();
        if (version > kSchemaVersion)
            throw StoreError(path_ + ": was made by a later VEDO (store version " +
                             std::to_string(version) + "; this one knows " +
                             std::to_string(kSchemaVersion) + ")");
        // Each step takes the store from the version before it to its own; a store is brought
        // forward through every step it has not had.
        if (version < 1) {
            Exec(
                "CREATE TABLE reports ("
                " id INTEGER PRIMARY KEY,"
                " folder TEXT NOT NULL, name TEXT NOT NULL, origin TEXT NOT NULL,"
                " size INTEGER NOT NULL, mtime_ns INTEGER NOT NULL, hash TEXT NOT NULL,"
                " UNIQUE (folder, name, origin))");
            Exec(
                "CREATE TABLE sales ("
                " id INTEGER PRIMARY KEY,"
                " report_id INTEGER NOT NULL REFERENCES reports (id) ON DELETE CASCADE,"
                " grid_column INTEGER NOT NULL,"
                " sale_address TEXT, sale_city TEXT, sale_price REAL, sale_area REAL,"
                " sale_rooms REAL, sale_value REAL, sale_date_text TEXT, sold_on TEXT,"
                " sold_last INTEGER)");
            Exec("CREATE INDEX sales_of_report ON sales (report_id)");
            Exec("CREATE INDEX sales_by_price ON sales (sale_price)");
            Exec("CREATE INDEX sales_by_date ON sales (sold_last)");
            Exec(
                "CREATE VIRTUAL TABLE sales_words USING fts5 (address, city, texts,"
                " tokenize = 'unicode61 remove_diacritics 2')");
        }
        if (version < kSchemaVersion) {
            Statement put(*this, "INSERT INTO schema_version (version) VALUES (?1)");
            put.Bind(1, static_cast<std::int64_t>(kSchemaVersion)).Run();
        }
        // The grid's rows as the catalogue names them: a row a later catalogue adds becomes a
        // column of a store made before it, empty for the reports indexed then.
        std::vector<std::string> have;
        {
            Statement info(*this, "SELECT name FROM pragma_table_info('sales')");
            while (info.Step()) have.push_back(info.TextAt(0));
        }
        for (const SaleColumn& c : SaleColumns()) {
            if (!PlainName(c.column)) continue;
            bool there = false;
            for (const std::string& h : have) there = there || h == c.column;
            if (there) continue;
            const std::string sql =
                "ALTER TABLE sales ADD COLUMN " + c.column + (c.text ? " TEXT" : " REAL");
            Exec(sql.c_str());
        }
        Commit();
    } catch (...) {
        Rollback();
        throw;
    }
}

std::vector<StoredReport> SqliteStore::ReportsIn(const std::string& folder, Origin origin) {
    Statement s(*this,
                "SELECT id, name, size, mtime_ns, hash FROM reports"
                " WHERE folder = ?1 AND origin = ?2");
    s.Bind(1, folder).Bind(2, std::string(Kind(origin)));
    std::vector<StoredReport> out;
    while (s.Step())
        out.push_back({s.IntAt(0), s.TextAt(1), {s.IntAt(2), s.IntAt(3), s.TextAt(4)}});
    return out;
}

void SqliteStore::PutReport(const std::string& folder, const std::string& name, Origin origin,
                            const FileStamp& stamp, const std::vector<Sale>& sales) {
    const std::vector<SaleColumn>& columns = SaleColumns();
    std::string insert =
        "INSERT INTO sales (report_id, grid_column, sale_address, sale_city, sale_price,"
        " sale_area, sale_rooms, sale_value, sale_date_text, sold_on, sold_last";
    std::string values = "?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11";
    int next = 12;
    for (const SaleColumn& c : columns) {
        if (!PlainName(c.column)) continue;
        insert += ", " + c.column;
        values += ", ?" + std::to_string(next++);
    }
    insert += ") VALUES (" + values + ")";

    Begin();
    try {
        Statement& find =
            Kept("SELECT id FROM reports WHERE folder = ?1 AND name = ?2 AND origin = ?3");
        find.Bind(1, folder).Bind(2, name).Bind(3, std::string(Kind(origin)));
        std::int64_t report = 0;
        if (find.Step()) {
            report = find.IntAt(0);
            Statement& words = Kept(
                "DELETE FROM sales_words WHERE rowid IN"
                " (SELECT id FROM sales WHERE report_id = ?1)");
            words.Bind(1, report).Run();
            Statement& gone = Kept("DELETE FROM sales WHERE report_id = ?1");
            gone.Bind(1, report).Run();
            Statement& stamped = Kept(
                "UPDATE reports SET size = ?2, mtime_ns = ?3, hash = ?4"
                " WHERE id = ?1");
            stamped.Bind(1, report).Bind(2, stamp.size).Bind(3, stamp.mtimeNs).Bind(4, stamp.hash);
            stamped.Run();
        } else {
            Statement& added = Kept(
                "INSERT INTO reports (folder, name, origin, size, mtime_ns, hash)"
                " VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
            added.Bind(1, folder).Bind(2, name).Bind(3, std::string(Kind(origin)));
            added.Bind(4, stamp.size).Bind(5, stamp.mtimeNs).Bind(6, stamp.hash).Run();
            report = sqlite3_last_insert_rowid(db_);
        }
        Statement& sale = Kept(insert);
        Statement& words = Kept(
            "INSERT INTO sales_words (rowid, address, city, texts)"
            " VALUES (?1, ?2, ?3, ?4)");
        for (const Sale& s : sales) {
            sale.Bind(1, report).Bind(2, static_cast<std::int64_t>(s.gridColumn));
            sale.Bind(3, s.address).Bind(4, s.city).Bind(5, s.price).Bind(6, s.area);
            sale.Bind(7, s.rooms).Bind(8, s.value);
            sale.Bind(9, s.gridColumn == 0 ? s.appraisalDate : s.dateAsWritten);
            if (s.soldOn.empty()) {
                sale.BindNull(10).BindNull(11);
            } else {
                sale.Bind(10, s.soldOn).Bind(11, static_cast<std::int64_t>(s.soldLast));
            }
            int i = 12;
            for (std::size_t k = 0; k < columns.size(); ++k) {
                if (!PlainName(columns[k].column)) continue;
                const auto& v = s.values[k];
                if (std::holds_alternative<std::string>(v))
                    sale.Bind(i, std::get<std::string>(v));
                else if (std::holds_alternative<double>(v))
                    sale.Bind(i, std::get<double>(v));
                else
                    sale.BindNull(i);
                ++i;
            }
            sale.Run();
            sale.Reset();
            words.Bind(1, static_cast<std::int64_t>(sqlite3_last_insert_rowid(db_)));
            // The words as Unicode, so that the tokenizer folds case and accents of the code
            // page's letters as the user types them.
            words.Bind(2, Cp437ToUtf8(s.address)).Bind(3, Cp437ToUtf8(s.city));
            words.Bind(4, Cp437ToUtf8(s.texts)).Run();
            words.Reset();
        }
        ResetKept();
        Commit();
    } catch (...) {
        ResetKept();
        Rollback();
        throw;
    }
}

void SqliteStore::Restamp(std::int64_t report, const FileStamp& stamp) {
    Statement s(*this, "UPDATE reports SET size = ?2, mtime_ns = ?3, hash = ?4 WHERE id = ?1");
    s.Bind(1, report).Bind(2, stamp.size).Bind(3, stamp.mtimeNs).Bind(4, stamp.hash).Run();
}

void SqliteStore::RemoveReport(std::int64_t report) {
    Begin();
    try {
        Statement words(*this,
                        "DELETE FROM sales_words WHERE rowid IN"
                        " (SELECT id FROM sales WHERE report_id = ?1)");
        words.Bind(1, report).Run();
        Statement sales(*this, "DELETE FROM sales WHERE report_id = ?1");
        sales.Bind(1, report).Run();
        Statement gone(*this, "DELETE FROM reports WHERE id = ?1");
        gone.Bind(1, report).Run();
        Commit();
    } catch (...) {
        Rollback();
        throw;
    }
}

std::string SqliteStore::MatchExpression(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) {
        bool wordy = false;
        for (unsigned char c : w) wordy = wordy || std::isalnum(c) || c >= 0x80;
        if (!wordy) continue;
        std::string quoted = "\"";
        for (char c : w) {
            if (c == '"') quoted += '"';
            quoted += c;
        }
        quoted += "\"*";
        if (!out.empty()) out += ' ';
        out += quoted;
    }
    return out;
}

std::vector<FoundSale> SqliteStore::Search(const SaleQuery& q) {
    // Only the conditions the search sets, each a fixed text with its parameter, so that the
    // words' index, the price's and the date's are used: a condition written to hold when its
    // parameter is NULL is one no index can serve, and a search then reads every sale.
    std::string sql =
        "SELECT r.folder, r.name, s.grid_column, s.sale_address, s.sale_city, s.sold_on,"
        " s.sale_date_text, s.sale_price, s.sale_area, s.sale_rooms, s.sale_value,"
        " s.proximity"
        " FROM sales s JOIN reports r ON r.id = s.report_id WHERE 1";
    const std::string match = MatchExpression(q.words);
    if (!match.empty())
        sql += " AND s.id IN (SELECT rowid FROM sales_words WHERE sales_words MATCH ?1)";
    if (q.priceLow) sql += " AND s.sale_price >= ?2";
    if (q.priceHigh) sql += " AND s.sale_price <= ?3";
    if (q.soldFrom) sql += " AND s.sold_last >= ?4";
    if (q.areaLow) sql += " AND s.sale_area >= ?5";
    if (q.areaHigh) sql += " AND s.sale_area <= ?6";
    if (q.roomsLow) sql += " AND s.sale_rooms >= ?7";
    if (q.roomsHigh) sql += " AND s.sale_rooms <= ?8";
    // The newest first, the undated last (SQLite sorts NULL below every date, so last when
    // descending), which the date's index gives in order.
    sql += " ORDER BY s.sold_last DESC, r.folder, r.name, s.grid_column LIMIT ?9";
    Statement s(*this, sql);
    if (!match.empty()) s.Bind(1, match);
    if (q.priceLow) s.Bind(2, *q.priceLow);
    if (q.priceHigh) s.Bind(3, *q.priceHigh);
    if (q.soldFrom) s.Bind(4, static_cast<std::int64_t>(*q.soldFrom));
    if (q.areaLow) s.Bind(5, *q.areaLow);
    if (q.areaHigh) s.Bind(6, *q.areaHigh);
    if (q.roomsLow) s.Bind(7, *q.roomsLow);
    if (q.roomsHigh) s.Bind(8, *q.roomsHigh);
    s.Bind(9, static_cast<std::int64_t>(q.limit));
    std::vector<FoundSale> out;
    while (s.Step()) {
        FoundSale f;
        f.report = (std::filesystem::path(s.TextAt(0)) / s.TextAt(1)).string();
        f.gridColumn = static_cast<int>(s.IntAt(2));
        f.address = s.TextAt(3);
        f.city = s.TextAt(4);
        f.soldOn = s.TextAt(5);
        f.dateAsWritten = s.TextAt(6);
        f.price = s.RealAt(7);
        f.area = s.RealAt(8);
        f.rooms = s.RealAt(9);
        f.value = s.RealAt(10);
        f.proximity = s.TextAt(11);
        out.push_back(std::move(f));
    }
    return out;
}

}  // namespace vedo
