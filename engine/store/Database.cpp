#include "engine/store/Database.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>

#include "engine/core/Log.h"

namespace eng::store {
namespace {

enum Op { kGet, kPut, kErase };

const char* const kSql[2][3] = {
    {"SELECT value FROM settings WHERE key = ?1",
     "INSERT INTO settings(key, value) VALUES(?1, ?2) "
     "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
     "DELETE FROM settings WHERE key = ?1"},
    {"SELECT value FROM preferences WHERE key = ?1",
     "INSERT INTO preferences(key, value) VALUES(?1, ?2) "
     "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
     "DELETE FROM preferences WHERE key = ?1"},
};

// A name next to the broken file that does not exist yet.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string base = file.string() + ".broken-" + stamp;
    std::string candidate = base;
    for (int n = 1; std::filesystem::exists(candidate); ++n)
        candidate = fmt::format("{}-{}", base, n);
    return candidate;
}

// Resets a cached statement even when the caller leaves early.
struct StmtGuard {
    sqlite3_stmt* s;
    ~StmtGuard() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

bool BindText(sqlite3_stmt* s, int i, std::string_view v) {
    return sqlite3_bind_text64(s, i, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
           SQLITE_OK;
}

}  // namespace

std::unique_ptr<Database> Database::OpenInMemory() {
    std::unique_ptr<Database> d(new Database());
    std::string why;
    if (sqlite3_open(":memory:", &d->db_) != SQLITE_OK || !d->Prepare(why)) {
        // Only an out-of-memory machine gets here; the stores then refuse every operation.
        log::Error("store: cannot create an in-memory database: {}", why);
    }
    return d;
}

std::unique_ptr<Database> Database::Open(const std::filesystem::path& file) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::unique_ptr<Database> d(new Database());
        d->file_ = file;
        std::string why;
        const int rc = sqlite3_open_v2(file.c_str(), &d->db_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc == SQLITE_OK && d->Prepare(why)) return d;
        if (why.empty()) why = d->db_ ? sqlite3_errmsg(d->db_) : sqlite3_errstr(rc);
        d->Close();
        std::error_code ec;
        if (attempt == 0 && std::filesystem::exists(file, ec)) {
            const auto aside = AsideName(file);
            std::filesystem::rename(file, aside, ec);
            if (!ec) {
                for (const char* side : {"-wal", "-shm"}) {
                    auto from = file, to = aside;
                    from += side;
                    to += side;
                    std::error_code ignored;
                    if (std::filesystem::exists(from, ignored))
                        std::filesystem::rename(from, to, ignored);
                }
                log::Error(
                    "store: '{}' is not a usable database ({}); moved it to '{}' and "
                    "started a fresh one",
                    file.string(), why, aside.string());
                continue;
            }
            log::Error("store: '{}' is not a usable database ({}) and cannot be moved aside: {}",
                       file.string(), why, ec.message());
        } else {
            log::Error("store: cannot open '{}': {}", file.string(), why);
        }
        break;
    }
    log::Error("store: keeping settings and preferences in memory for this run");
    return OpenInMemory();
}

bool Database::Prepare(std::string& why) {
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        // With WAL, NORMAL keeps every committed write across a crash of the process; only a
        // power cut can undo the last commits, and never tears one.
        "PRAGMA synchronous=NORMAL;"
        "PRAGMA busy_timeout=2000;"
        "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT "
        "NULL);";
    char* err = nullptr;
    if (sqlite3_exec(db_, setup, nullptr, nullptr, &err) != SQLITE_OK) {
        why = err ? err : sqlite3_errmsg(db_);
        sqlite3_free(err);
        return false;
    }
    // A file whose header is fine but whose pages are damaged fails here.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    const int rc = sqlite3_step(check);
    const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    const bool ok = verdict && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
    if (!ok) why = verdict ? reinterpret_cast<const char*>(verdict) : sqlite3_errmsg(db_);
    sqlite3_finalize(check);
    if (!ok) return false;
    for (int t = 0; t < 2; ++t)
        for (int op = 0; op < 3; ++op)
            if (sqlite3_prepare_v3(db_, kSql[t][op], -1, SQLITE_PREPARE_PERSISTENT, &stmts_[t][op],
                                   nullptr) != SQLITE_OK) {
                why = sqlite3_errmsg(db_);
                return false;
            }
    return true;
}

void Database::Close() {
    for (auto& row : stmts_)
        for (auto& s : row) {
            sqlite3_finalize(s);
            s = nullptr;
        }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

Database::~Database() {
    Close();
}

std::optional<std::string> Database::Get(Table t, std::string_view key) {
    sqlite3_stmt* s = Stmt(t, kGet);
    if (!s) return std::nullopt;
    StmtGuard guard{s};
    if (!BindText(s, 1, key)) return std::nullopt;
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        const int n = sqlite3_column_bytes(s, 0);
        return std::string(text ? text : "", static_cast<std::size_t>(n));
    }
    if (rc != SQLITE_DONE) log::Error("store: reading '{}' failed: {}", key, sqlite3_errmsg(db_));
    return std::nullopt;
}

bool Database::Has(Table t, std::string_view key) {
    return Get(t, key).has_value();
}

bool Database::Put(Table t, std::string_view key, std::string_view value) {
    sqlite3_stmt* s = Stmt(t, kPut);
    if (!s) return false;
    StmtGuard guard{s};
    if (!BindText(s, 1, key) || !BindText(s, 2, value) || sqlite3_step(s) != SQLITE_DONE) {
        log::Error("store: writing '{}' failed: {}", key, sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

bool Database::Erase(Table t, std::string_view key) {
    sqlite3_stmt* s = Stmt(t, kErase);
    if (!s) return false;
    StmtGuard guard{s};
    if (!BindText(s, 1, key) || sqlite3_step(s) != SQLITE_DONE) {
        log::Error("store: removing '{}' failed: {}", key, sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

}  // namespace eng::store
