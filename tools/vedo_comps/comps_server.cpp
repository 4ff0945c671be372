// The store on an office's PostgreSQL server. The same tables as the embedded store; the words of
// each sale are kept as a text of folded words (" 12 o neil street \n springfield \n ...") that a
// search finds each of the user's words in with strpos, so that no pattern syntax is involved.
// Every statement is a fixed text sent with its parameters (PQexecParams); only the catalogue's
// checked names are ever put into SQL.
#include <dlfcn.h>
#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <map>
#include <set>
#include <utility>

#include "console/cp437.h"
#include "vedo_comps/comps_store.h"

namespace vedo {

namespace {

// How long a writer waits for another one, as the embedded store does.
constexpr int kBusyWaitMs = 30000;
// A server that does not answer is named after this long rather than waited on.
constexpr int kConnectSeconds = 10;
// Held by every writer for its transaction: one report at a time, as in the embedded store, so
// that two indexes of one folder never meet half way.
constexpr const char* kWriterLock = "7615372";
// The client library of every PostgreSQL since 8.2, by the name its package installs.
constexpr const char* kClientLibrary = "libpq.so.5";

// The server's client library, loaded when a store on a server is first opened: it and the
// libraries it brings (Kerberos, LDAP, TLS) were most of the time a search of the embedded
// store took, loaded at every start of the helper though only a server's store uses them.
struct ClientLibrary {
// clang-format off
#define VEDO_PQ_FUNCTIONS(X) \
    X(PQclear) \
    X(PQgetResult) \
    X(PQconnectdbParams) \
    X(PQerrorMessage) \
    X(PQexec) \
    X(PQexecParams) \
    X(PQexecPrepared) \
    X(PQfinish) \
    X(PQgetisnull) \
    X(PQgetvalue) \
    X(PQntuples) \
    X(PQprepare) \
    X(PQresultErrorField) \
    X(PQresultErrorMessage) \
    X(PQresultStatus) \
    X(PQsetClientEncoding) \
    X(PQsetNoticeProcessor) \
    X(PQstatus)
// Those of the pipeline, which a library before PostgreSQL 14's lacks: a report then takes
// three round trips rather than one.
#define VEDO_PQ_PIPELINE(X) \
    X(PQenterPipelineMode) \
    X(PQexitPipelineMode) \
    X(PQpipelineSync) \
    X(PQsendQueryParams) \
    X(PQsendQueryPrepared)
// clang-format on
#define VEDO_PQ_POINTER(name) decltype(&::name) name = nullptr;
    VEDO_PQ_FUNCTIONS(VEDO_PQ_POINTER)
    VEDO_PQ_PIPELINE(VEDO_PQ_POINTER)
#undef VEDO_PQ_POINTER
    std::string why;  // empty when every function is there
};

const ClientLibrary& Pq() {
    static const ClientLibrary library = [] {
        ClientLibrary l;
        void* handle = ::dlopen(kClientLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = ::dlerror();
            l.why = why ? why : kClientLibrary;
            return l;
        }
#define VEDO_PQ_LOAD(name)                                                \
    l.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name)); \
    if (!l.name && l.why.empty()) l.why = std::string(kClientLibrary) + " has no " #name;
        VEDO_PQ_FUNCTIONS(VEDO_PQ_LOAD)
#undef VEDO_PQ_LOAD
#define VEDO_PQ_LOAD_IF_THERE(name) \
    l.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name));
        VEDO_PQ_PIPELINE(VEDO_PQ_LOAD_IF_THERE)
#undef VEDO_PQ_LOAD_IF_THERE
        if (!l.PQenterPipelineMode || !l.PQexitPipelineMode || !l.PQpipelineSync ||
            !l.PQsendQueryParams || !l.PQsendQueryPrepared)
            l.PQenterPipelineMode = nullptr;
        return l;
    }();
    return library;
}

// The letter without its accent, for the accented letters of code page 437 and Latin-1.
char32_t BaseLetter(char32_t c) {
    static const std::map<char32_t, char32_t> bases = [] {
        std::map<char32_t, char32_t> m;
        const auto put = [&m](const char32_t* from, char32_t to) {
            for (; *from; ++from) m[*from] = to;
        };
        put(U"àáâãäåÀÁÂÃÄÅ", U'a');
        put(U"çÇ", U'c');
        put(U"èéêëÈÉÊË", U'e');
        put(U"ìíîïÌÍÎÏ", U'i');
        put(U"ñÑ", U'n');
        put(U"òóôõöÒÓÔÕÖ", U'o');
        put(U"ùúûüÙÚÛÜ", U'u');
        put(U"ýÿÝ", U'y');
        return m;
    }();
    const auto b = bases.find(c);
    return b == bases.end() ? c : b->second;
}

locale_t Unicode() {
    static const locale_t l = [] {
        locale_t u = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
        return u ? u : ::newlocale(LC_CTYPE_MASK, "C", nullptr);
    }();
    return l;
}

// Decodes one UTF-8 character at `i`; a byte that starts none is taken alone as U+FFFD.
char32_t NextCharacter(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int more = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (more < 0 || i + more >= s.size() + (more ? 0 : 1)) {
        ++i;
        return b < 0x80 ? b : U'\uFFFD';
    }
    char32_t c = more ? b & (0x3f >> more) : b;
    for (int k = 1; k <= more; ++k) {
        const auto n = static_cast<unsigned char>(s[i + k]);
        if ((n & 0xc0) != 0x80) {
            ++i;
            return U'\uFFFD';
        }
        c = (c << 6) | (n & 0x3f);
    }
    i += static_cast<std::size_t>(more) + 1;
    return c;
}

std::string ErrorOf(PGconn* c) {
    std::string why = c ? Pq().PQerrorMessage(c) : "out of memory";
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    return why;
}

// Where the URL holds a password: [first, last) of each place it is written.
std::vector<std::pair<std::size_t, std::size_t>> PasswordsIn(const std::string& url) {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return out;
    const std::size_t start = scheme + 3;
    const std::size_t end = std::min(url.find('/', start), url.find('?', start));
    const std::size_t at = url.rfind('@', end == std::string::npos ? url.size() : end);
    if (at != std::string::npos && at >= start) {
        const std::size_t colon = url.find(':', start);
        if (colon != std::string::npos && colon < at) out.push_back({colon + 1, at});
    }
    for (std::size_t q = url.find("password=", start); q != std::string::npos;
         q = url.find("password=", q + 1)) {
        const std::size_t from = q + 9;
        out.push_back({from, std::min(url.find('&', from), url.size())});
    }
    return out;
}

// The URL as it may be shown: the user's password and the options left out.
std::string Shown(const std::string& url) {
    std::string out = url.substr(0, url.find('?'));
    const auto places = PasswordsIn(out);
    if (!places.empty() && places[0].second <= out.size())
        out.erase(places[0].first - 1, places[0].second - places[0].first + 1);
    return out.find("://") == std::string::npos ? "the comparables server" : out;
}

// A message of the library with any password of the URL blanked out, should it quote one.
std::string Scrubbed(std::string message, const std::string& url) {
    for (const auto& [from, to] : PasswordsIn(url)) {
        const std::string secret = url.substr(from, to - from);
        if (secret.empty()) continue;
        for (std::size_t i; (i = message.find(secret)) != std::string::npos;)
            message.replace(i, secret.size(), "...");
    }
    return message;
}

std::string Number(double d) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", d);
    return text;
}

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out = "\\x";
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string FromHex(const std::string& text) {
    std::string out;
    const auto value = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    for (std::size_t i = 2; i + 1 < text.size(); i += 2)
        out += static_cast<char>(value(text[i]) * 16 + value(text[i + 1]));
    return out;
}

// A parameter: NULL or a text.
using Param = std::optional<std::string>;

Param Of(const std::optional<double>& d) {
    return d ? Param(Number(*d)) : std::nullopt;
}

class ServerStore final : public CompsStore {
  public:
    explicit ServerStore(const std::string& url) : shown_(Shown(url)) {
        // Given as a connection string of its own, the URL's parts are never read as options;
        // the time it may take to answer is bounded.
        if (!Pq().why.empty())
            throw StoreError(shown_ + ": cannot be reached: the PostgreSQL client library " +
                             "cannot be loaded (is libpq5 installed?): " + Pq().why);
        const char* keys[] = {"dbname", "connect_timeout", "application_name", nullptr};
        const std::string timeout = std::to_string(kConnectSeconds);
        const char* values[] = {url.c_str(), timeout.c_str(), "vedo-comps", nullptr};
        conn_ = Pq().PQconnectdbParams(keys, values, 1);
        if (!conn_ || Pq().PQstatus(conn_) != CONNECTION_OK) {
            std::string why = Scrubbed(ErrorOf(conn_), url);
            Pq().PQfinish(conn_);
            conn_ = nullptr;
            throw StoreError(shown_ + ": cannot be reached: " + why);
        }
        Pq().PQsetClientEncoding(conn_, "UTF8");
        // The server's notices ("already exists, skipping") are not for the user.
        Pq().PQsetNoticeProcessor(
            conn_, [](void*, const char*) {}, nullptr);
        Run("SET lock_timeout = " + std::to_string(kBusyWaitMs), {});
        Migrate();
    }
    ~ServerStore() override { Pq().PQfinish(conn_); }

    int SchemaVersion() override {
        Result r = Run("SELECT max(version) FROM schema_version", {});
        return Pq().PQntuples(r.get()) && !Pq().PQgetisnull(r.get(), 0, 0)
                   ? std::atoi(Pq().PQgetvalue(r.get(), 0, 0))
                   : 0;
    }

    std::vector<StoredReport> ReportsIn(const std::string& folder, Origin origin) override {
        Result r =
            Run("SELECT id, name, size, mtime_ns, hash FROM reports"
                " WHERE folder = $1::bytea AND origin = $2",
                {Hex(folder), std::string(Kind(origin))});
        std::vector<StoredReport> out;
        for (int i = 0; i < Pq().PQntuples(r.get()); ++i)
            out.push_back({Int(r, i, 0),
                           FromHex(Pq().PQgetvalue(r.get(), i, 1)),
                           {Int(r, i, 2), Int(r, i, 3), Pq().PQgetvalue(r.get(), i, 4)}});
        return out;
    }

    void PutReport(const std::string& folder, const std::string& name, Origin origin,
                   const FileStamp& stamp, const std::vector<Sale>& sales) override {
        const std::vector<SaleColumn>& columns = SaleColumns();
        // The report's row, made or restamped, its old sales gone and its new ones in, all by
        // one statement: a report costs the server three round trips (the transaction with its
        // lock, this, the commit) whatever number of sales it has.
        std::vector<Param> p{Hex(folder),
                             Hex(name),
                             std::string(Kind(origin)),
                             std::to_string(stamp.size),
                             std::to_string(stamp.mtimeNs),
                             stamp.hash};
        std::string sql =
            "WITH report AS ("
            "  INSERT INTO reports (folder, name, origin, size, mtime_ns, hash)"
            "  VALUES ($1::bytea, $2::bytea, $3, $4::bigint, $5::bigint, $6)"
            "  ON CONFLICT (folder, name, origin) DO UPDATE"
            "  SET size = EXCLUDED.size, mtime_ns = EXCLUDED.mtime_ns, hash = EXCLUDED.hash"
            "  RETURNING id),"
            " gone AS (DELETE FROM sales WHERE report_id IN (SELECT id FROM report))";
        if (sales.empty()) {
            sql += " SELECT id FROM report";
        } else {
            sql +=
                " INSERT INTO sales (report_id, grid_column, sale_address, sale_city, sale_price,"
                " sale_area, sale_rooms, sale_value, sale_date_text, sold_on, sold_last, words";
            for (const SaleColumn& c : columns)
                // Quoted, so that a name the server reserves (a later row's) is still only a name.
                if (PlainName(c.column)) sql += ", \"" + c.column + '"';
            sql += ") VALUES ";
            for (std::size_t row = 0; row < sales.size(); ++row) {
                const Sale& s = sales[row];
                const auto next = [&p](Param value, const char* cast = "") {
                    p.push_back(std::move(value));
                    return ", $" + std::to_string(p.size()) + cast;
                };
                sql += row ? ", ((SELECT id FROM report)" : "((SELECT id FROM report)";
                sql += next(std::to_string(s.gridColumn), "::integer");
                sql += next(Text(s.address));
                sql += next(Text(s.city));
                sql += next(Of(s.price), "::float8");
                sql += next(Of(s.area), "::float8");
                sql += next(Of(s.rooms), "::float8");
                sql += next(Of(s.value), "::float8");
                sql += next(Text(s.gridColumn == 0 ? s.appraisalDate : s.dateAsWritten));
                sql += next(s.soldOn.empty() ? Param() : Param(s.soldOn));
                sql += next(s.soldOn.empty() ? Param() : Param(std::to_string(s.soldLast)),
                            "::bigint");
                sql += next(StoredWords({s.address, s.city, s.texts}));
                for (std::size_t k = 0; k < columns.size(); ++k) {
                    if (!PlainName(columns[k].column)) continue;
                    const auto& v = s.values[k];
                    const char* cast = columns[k].text ? "" : "::float8";
                    if (std::holds_alternative<std::string>(v))
                        sql += next(Text(std::get<std::string>(v)), cast);
                    else if (std::holds_alternative<double>(v))
                        sql += next(Number(std::get<double>(v)), cast);
                    else
                        sql += next(std::nullopt, cast);
                }
                sql += ")";
            }
        }
        // The server takes at most 65,535 parameters in a statement; a report's four sales
        // take some hundreds.
        if (p.size() > 65535) throw StoreError(shown_ + ": a report of too many sales");
        const std::string statement = "put_report_" + std::to_string(sales.size());
        Prepare(statement, sql, p.size());
        if (InOneTrip(statement, p)) return;
        Transaction t(*this);
        RunPrepared(statement, sql, p);
        t.Commit();
    }

    void Restamp(std::int64_t report, const FileStamp& stamp) override {
        Run("UPDATE reports SET size = $2, mtime_ns = $3, hash = $4 WHERE id = $1",
            {std::to_string(report), std::to_string(stamp.size), std::to_string(stamp.mtimeNs),
             stamp.hash});
    }

    void RemoveReport(std::int64_t report) override {
        Transaction t(*this);
        Run("DELETE FROM sales WHERE report_id = $1", {std::to_string(report)});
        Run("DELETE FROM reports WHERE id = $1", {std::to_string(report)});
        t.Commit();
    }

    std::vector<FoundSale> Search(const SaleQuery& q) override {
        // Each of the user's words as the text its words make in a sale's words: " o neil" is
        // found where "o" starts a word and "neil" begins the next.
        std::string wanted;
        for (const std::string& w : q.words) {
            bool wordy = false;  // as the embedded store counts a word
            for (unsigned char c : w) wordy = wordy || std::isalnum(c) || c >= 0x80;
            if (!wordy) continue;
            std::string pattern;
            for (const std::string& part : WordsOf(w)) pattern += ' ' + part;
            // A word of marks alone that is not passed over is a word no sale has.
            if (pattern.empty()) return {};
            if (!wanted.empty()) wanted += '\n';
            wanted += pattern;
        }
        // Only the conditions the search sets, each a fixed text with its parameter: one written
        // to hold when its parameter is NULL is one no index can serve.
        std::string sql =
            "SELECT r.folder, r.name, s.grid_column, s.sale_address, s.sale_city, s.sold_on,"
            " s.sale_date_text, s.sale_price, s.sale_area, s.sale_rooms, s.sale_value,"
            " s.proximity"
            " FROM sales s JOIN reports r ON r.id = s.report_id WHERE true";
        std::vector<Param> p;
        const auto condition = [&](const char* before, Param value, const char* after) {
            p.push_back(std::move(value));
            sql += std::string(" AND ") + before + "$" + std::to_string(p.size()) + after;
        };
        if (!wanted.empty())
            condition("NOT EXISTS (SELECT 1 FROM unnest(string_to_array(", wanted,
                      "::text, E'\\n')) w WHERE strpos(s.words, w) = 0)");
        if (q.priceLow) condition("s.sale_price >= ", Of(q.priceLow), "::float8");
        if (q.priceHigh) condition("s.sale_price <= ", Of(q.priceHigh), "::float8");
        if (q.soldFrom) condition("s.sold_last >= ", std::to_string(*q.soldFrom), "::bigint");
        if (q.areaLow) condition("s.sale_area >= ", Of(q.areaLow), "::float8");
        if (q.areaHigh) condition("s.sale_area <= ", Of(q.areaHigh), "::float8");
        if (q.roomsLow) condition("s.sale_rooms >= ", Of(q.roomsLow), "::float8");
        if (q.roomsHigh) condition("s.sale_rooms <= ", Of(q.roomsHigh), "::float8");
        // The newest first, the undated last, in the order of the index sales_newest, so that
        // the server reads sales from the newest until it has enough.
        p.push_back(std::to_string(q.limit));
        sql += " ORDER BY s.sold_last DESC NULLS LAST, r.folder, r.name, s.grid_column LIMIT $" +
               std::to_string(p.size()) + "::bigint";
        Result r = Run(sql, p);
        std::vector<FoundSale> out;
        for (int i = 0; i < Pq().PQntuples(r.get()); ++i) {
            FoundSale f;
            f.report = (std::filesystem::path(FromHex(Pq().PQgetvalue(r.get(), i, 0))) /
                        FromHex(Pq().PQgetvalue(r.get(), i, 1)))
                           .string();
            f.gridColumn = static_cast<int>(Int(r, i, 2));
            f.address = Cp437(r, i, 3);
            f.city = Cp437(r, i, 4);
            f.soldOn = Pq().PQgetvalue(r.get(), i, 5);
            f.dateAsWritten = Cp437(r, i, 6);
            f.price = Real(r, i, 7);
            f.area = Real(r, i, 8);
            f.rooms = Real(r, i, 9);
            f.value = Real(r, i, 10);
            f.proximity = Cp437(r, i, 11);
            out.push_back(std::move(f));
        }
        return out;
    }

  private:
    struct Clear {
        void operator()(PGresult* r) const { Pq().PQclear(r); }
    };
    using Result = std::unique_ptr<PGresult, Clear>;

    class Transaction {
      public:
        explicit Transaction(ServerStore& s) : s_(s) {
            // Begun and locked in one round trip: two statements of fixed text, in one message.
            try {
                s_.RunFixed(std::string("BEGIN; SELECT pg_advisory_xact_lock(") + kWriterLock +
                            ")");
            } catch (...) {
                s_.Rollback();
                throw;
            }
        }
        ~Transaction() {
            if (!done_) s_.Rollback();
        }
        void Commit() {
            s_.Run("COMMIT", {});
            done_ = true;
        }

      private:
        ServerStore& s_;
        bool done_ = false;
    };

    void Rollback() { Pq().PQclear(Pq().PQexec(conn_, "ROLLBACK")); }

    // The texts of code page 437 as the server keeps them, in UTF-8.
    static std::string Text(const std::string& cp437) { return Cp437ToUtf8(cp437); }
    static std::string Cp437(const Result& r, int row, int col) {
        return Utf8ToCp437(Pq().PQgetvalue(r.get(), row, col));
    }
    static std::int64_t Int(const Result& r, int row, int col) {
        return std::strtoll(Pq().PQgetvalue(r.get(), row, col), nullptr, 10);
    }
    static std::optional<double> Real(const Result& r, int row, int col) {
        if (Pq().PQgetisnull(r.get(), row, col)) return std::nullopt;
        const char* t = Pq().PQgetvalue(r.get(), row, col);
        double d = 0;
        std::from_chars(t, t + std::strlen(t), d);
        return d;
    }

    // The words of the sale's address, city and texts, each part on a line of its own so that a
    // user's word made of several never runs from one into the next.
    static std::string StoredWords(const std::vector<std::string>& parts) {
        std::string out;
        for (const std::string& part : parts) {
            for (const std::string& w : WordsOf(Cp437ToUtf8(part))) out += ' ' + w;
            out += " \n";
        }
        return out;
    }

    Result Run(const std::string& sql, const std::vector<Param>& params) {
        std::vector<const char*> values;
        for (const Param& p : params) values.push_back(p ? p->c_str() : nullptr);
        return Checked(Result(Pq().PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()),
                                                nullptr, values.data(), nullptr, nullptr, 0)));
    }
    // A statement the server reads and plans once for this connection, by the name it is given
    // here; `sql` is the same text at every call by that name.
    void Prepare(const std::string& name, const std::string& sql, std::size_t params) {
        if (prepared_.count(name)) return;
        Checked(Result(
            Pq().PQprepare(conn_, name.c_str(), sql.c_str(), static_cast<int>(params), nullptr)));
        prepared_.insert(name);
    }
    Result RunPrepared(const std::string& name, const std::string& sql,
                       const std::vector<Param>& params) {
        Prepare(name, sql, params.size());
        std::vector<const char*> values;
        for (const Param& p : params) values.push_back(p ? p->c_str() : nullptr);
        return Checked(
            Result(Pq().PQexecPrepared(conn_, name.c_str(), static_cast<int>(values.size()),
                                       values.data(), nullptr, nullptr, 0)));
    }
    // The prepared statement `name` in a transaction of its own with the writer's lock, all sent
    // at once and answered at once (the library's pipeline): one round trip. False, with nothing
    // sent, where the library cannot; a failure of any part leaves nothing done, said as Run
    // says it.
    bool InOneTrip(const std::string& name, const std::vector<Param>& params) {
        if (!Pq().PQenterPipelineMode || !Pq().PQenterPipelineMode(conn_)) return false;
        std::vector<const char*> values;
        for (const Param& p : params) values.push_back(p ? p->c_str() : nullptr);
        const std::string lock = std::string("SELECT pg_advisory_xact_lock(") + kWriterLock + ")";
        const auto fixed = [this](const char* sql) {
            return Pq().PQsendQueryParams(conn_, sql, 0, nullptr, nullptr, nullptr, nullptr, 0);
        };
        bool sent = fixed("BEGIN") && fixed(lock.c_str()) &&
                    Pq().PQsendQueryPrepared(conn_, name.c_str(), static_cast<int>(values.size()),
                                             values.data(), nullptr, nullptr, 0) &&
                    fixed("COMMIT") && Pq().PQpipelineSync(conn_);
        // Every answer read, to the pipeline's end: the first failure is the one to tell.
        Result failure;
        bool synced = false;
        for (int idle = 0; sent && !synced && idle < 3;) {
            Result r(Pq().PQgetResult(conn_));
            if (!r) {
                ++idle;
                if (Pq().PQstatus(conn_) != CONNECTION_OK) break;
                continue;
            }
            idle = 0;
            const ExecStatusType status = Pq().PQresultStatus(r.get());
            if (status == PGRES_PIPELINE_SYNC)
                synced = true;
            else if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK &&
                     status != PGRES_PIPELINE_ABORTED && !failure)
                failure = std::move(r);
        }
        Pq().PQexitPipelineMode(conn_);
        if (!failure && synced) return true;
        Rollback();
        if (failure) Checked(std::move(failure));
        throw StoreError(shown_ + ": cannot be written: " + ErrorOf(conn_));
    }

    // Statements of fixed text, with no parameter, sent together; the last one's answer.
    Result RunFixed(const std::string& sql) {
        return Checked(Result(Pq().PQexec(conn_, sql.c_str())));
    }

    Result Checked(Result r) {
        const ExecStatusType status = r ? Pq().PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return r;
        const char* state = r ? Pq().PQresultErrorField(r.get(), PG_DIAG_SQLSTATE) : nullptr;
        const std::string code = state ? state : "";
        // Another writer that held the store past the wait, in this program's words.
        if (code == "55P03" || code == "40P01" || code == "40001")
            throw StoreError(shown_ + ": is busy: another program has been writing to it for " +
                             std::to_string(kBusyWaitMs / 1000) + " seconds; try again");
        std::string why = r ? Pq().PQresultErrorMessage(r.get()) : ErrorOf(conn_);
        while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
        throw StoreError(shown_ + ": cannot be written: " + why);
    }

    void Migrate() {
        Transaction t(*this);
        Run("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)", {});
        const int version = SchemaVersion();
        if (version > kSchemaVersion)
            throw StoreError(shown_ + ": was made by a later VEDO (store version " +
                             std::to_string(version) + "; this one knows " +
                             std::to_string(kSchemaVersion) + ")");
        if (version < 1) {
            Run("CREATE TABLE reports ("
                " id BIGSERIAL PRIMARY KEY,"
                " folder BYTEA NOT NULL, name BYTEA NOT NULL, origin TEXT NOT NULL,"
                " size BIGINT NOT NULL, mtime_ns BIGINT NOT NULL, hash TEXT NOT NULL,"
                " UNIQUE (folder, name, origin))",
                {});
            Run("CREATE TABLE sales ("
                " id BIGSERIAL PRIMARY KEY,"
                " report_id BIGINT NOT NULL REFERENCES reports (id) ON DELETE CASCADE,"
                " grid_column INTEGER NOT NULL,"
                " sale_address TEXT, sale_city TEXT, sale_price DOUBLE PRECISION,"
                " sale_area DOUBLE PRECISION, sale_rooms DOUBLE PRECISION,"
                " sale_value DOUBLE PRECISION, sale_date_text TEXT, sold_on TEXT,"
                " sold_last BIGINT, words TEXT NOT NULL)",
                {});
            Run("CREATE INDEX sales_of_report ON sales (report_id)", {});
            Run("CREATE INDEX sales_by_price ON sales (sale_price)", {});
            Run("CREATE INDEX sales_by_date ON sales (sold_last)", {});
        }
        // The sales newest first, as a search lists them; a store made before it was kept gets
        // it here (once: it is looked for first, since making it would wait for every writer).
        Result newest =
            Run("SELECT to_regclass(quote_ident(current_schema()) || '.sales_newest')", {});
        if (Pq().PQgetisnull(newest.get(), 0, 0))
            Run("CREATE INDEX sales_newest ON sales (sold_last DESC NULLS LAST)", {});
        if (version < kSchemaVersion)
            Run("INSERT INTO schema_version (version) VALUES ($1)",
                {std::to_string(kSchemaVersion)});
        Result have =
            // The catalogue itself rather than information_schema, whose view of it took a
            // search as long as the search.
            Run("SELECT attname FROM pg_attribute"
                " WHERE attrelid = to_regclass(quote_ident(current_schema()) || '.sales')"
                " AND attnum > 0 AND NOT attisdropped",
                {});
        for (const SaleColumn& c : SaleColumns()) {
            if (!PlainName(c.column)) continue;
            bool there = false;
            for (int i = 0; i < Pq().PQntuples(have.get()); ++i)
                there = there || c.column == Pq().PQgetvalue(have.get(), i, 0);
            if (!there)
                Run("ALTER TABLE sales ADD COLUMN \"" + c.column + '"' +
                        (c.text ? " TEXT" : " DOUBLE PRECISION"),
                    {});
        }
        t.Commit();
    }

    PGconn* conn_ = nullptr;
    std::string shown_;
    std::set<std::string> prepared_;
};

}  // namespace

namespace {

constexpr char32_t kDropped = 0xffffffff;
struct Folding {
    char32_t from, to;
};
constexpr Folding kFoldings[] = {
#include "vedo_comps/word_folding.inc"
};

const Folding* FoldingOf(char32_t c) {
    const auto* f = std::lower_bound(std::begin(kFoldings), std::end(kFoldings), c,
                                     [](const Folding& a, char32_t b) { return a.from < b; });
    return f != std::end(kFoldings) && f->from == c ? f : nullptr;
}

}  // namespace

std::vector<std::string> WordsOf(std::string_view utf8) {
    std::vector<std::string> out;
    std::string word;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = NextCharacter(utf8, i);
        if (const Folding* f = FoldingOf(c)) {
            if (f->to == kDropped) continue;
            if (f->to == 0) {
                if (!word.empty()) out.push_back(std::move(word));
                word.clear();
                continue;
            }
            word += Utf8(f->to);
            continue;
        }
        const bool letter =
            c < 0x80 ? std::isalnum(static_cast<int>(c)) != 0
                     : c != U'\uFFFD' && ::iswalnum_l(static_cast<wint_t>(c), Unicode()) != 0;
        if (!letter) {
            if (!word.empty()) out.push_back(std::move(word));
            word.clear();
            continue;
        }
        c = c < 0x80 ? static_cast<char32_t>(std::tolower(static_cast<int>(c)))
                     : static_cast<char32_t>(::towlower_l(static_cast<wint_t>(c), Unicode()));
        word += Utf8(BaseLetter(c));
    }
    if (!word.empty()) out.push_back(std::move(word));
    return out;
}

std::unique_ptr<CompsStore> OpenServerStore(const std::string& url) {
    return std::make_unique<ServerStore>(url);
}

}  // namespace vedo
