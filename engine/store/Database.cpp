// How the file is opened, and why most failures leave it alone.
//
// Opening distinguishes a file that is damaged from one that merely cannot be used right now.
// Only SQLite's own verdicts of damage (SQLITE_NOTADB, SQLITE_CORRUPT, a failed quick_check)
// move the file aside: everything else (another process holding a lock past the busy timeout,
// a full disk, no permission) is the player's intact game, so the file stays where it is and
// is opened read-only if it can be read. The busy timeout is set before the first statement,
// so even `journal_mode=WAL` waits for another process; statements SQLite refuses at once to
// avoid a deadlock are retried until the same deadline.
#include "engine/store/Database.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "engine/core/Log.h"

namespace eng::store {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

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

bool Damaged(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool Busy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Runs `step` until it stops answering busy or the deadline passes.
template <class Fn>
int UntilNotBusy(Clock::time_point deadline, Fn step) {
    for (;;) {
        const int rc = step();
        if (!Busy(rc) || Clock::now() >= deadline) return rc;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// A name next to the broken file that does not exist yet.
fs::path AsideName(const fs::path& file) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string base = file.string() + ".broken-" + stamp;
    std::string candidate = base;
    std::error_code ec;
    for (int n = 1; fs::exists(candidate, ec); ++n)
        candidate = fmt::format("{}-{}", base, n);
    return candidate;
}

// Moves the file and its -wal and -shm companions aside; false when the file cannot be moved.
bool MoveAside(const fs::path& file, const std::string& why) {
    const auto aside = AsideName(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        log::Error("store: '{}' is not a usable database ({}) and cannot be moved aside: {}",
                   file.string(), why, ec.message());
        return false;
    }
    for (const char* side : {"-wal", "-shm"}) {
        auto from = file, to = aside;
        from += side;
        to += side;
        std::error_code ignored;
        if (fs::exists(from, ignored)) fs::rename(from, to, ignored);
    }
    log::Error(
        "store: '{}' is not a usable database ({}); moved it to '{}' and started a fresh one",
        file.string(), why, aside.string());
    return true;
}

// "file:" URI of a path that SQLite reads without locking or a -shm file. Only safe when no
// -wal file holds writes that the main file lacks.
std::string ImmutableUri(const fs::path& file) {
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (c == '%' || c == '?' || c == '#' || c < 32 || c > 126)
            uri += fmt::format("%{:02X}", c);
        else
            uri += static_cast<char>(c);
    }
    return uri + "?immutable=1";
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

int MillisLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

std::unique_ptr<Database> Database::OpenInMemory() {
    std::unique_ptr<Database> d(new Database());
    std::string why;
    if (d->Attach(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, {}, why) != SQLITE_OK) {
        // Only an out-of-memory machine gets here; the stores then refuse every operation.
        log::Error("store: cannot create an in-memory database: {}", why);
        d->access_ = Access::None;
        d->problem_ = "no memory for the store";
    }
    return d;
}

std::unique_ptr<Database> Database::Unavailable(std::string why) {
    std::unique_ptr<Database> d(new Database());
    d->access_ = Access::None;
    d->problem_ = std::move(why);
    log::Error("store: saves will not be kept this run: {}", d->problem_);
    return d;
}

std::unique_ptr<Database> Database::Open(const fs::path& file, const OpenOptions& options) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(options.busyTimeoutMs);
    std::string why;
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::unique_ptr<Database> d(new Database());
        d->file_ = file;
        why.clear();
        const int rc =
            d->Attach(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, options, why);
        if (rc == SQLITE_OK) {
            if (sqlite3_db_readonly(d->db_, "main") != 1) return d;
            // The file opened, but only for reading (no write permission).
            d->access_ = Access::ReadOnly;
            d->problem_ = fmt::format("'{}' cannot be written", file.string());
            log::Error("store: reading saves from '{}', but saves will not be kept this run: {}",
                       file.string(), d->problem_);
            return d;
        }
        d->Close();
        std::error_code ec;
        if (!Damaged(rc) || !fs::exists(file, ec)) break;
        if (attempt > 0 || !MoveAside(file, why))
            return Unavailable(fmt::format("'{}' is damaged: {}", file.string(), why));
    }
    // The file is intact but cannot be opened for writing right now: keep it as it is, and
    // read what it holds if that is possible.
    const std::string problem = fmt::format("cannot open '{}' for writing: {}", file.string(), why);
    std::error_code ec;
    if (fs::exists(file, ec)) {
        std::unique_ptr<Database> d(new Database());
        d->file_ = file;
        OpenOptions rest{MillisLeft(deadline)};
        std::string roWhy;
        int rc = d->Attach(file.string(), SQLITE_OPEN_READONLY, rest, roWhy);
        auto wal = file;
        wal += "-wal";
        if (rc != SQLITE_OK && !Busy(rc) && !fs::exists(wal, ec)) {
            // A read-only folder cannot hold the -shm file a WAL reader needs; without a -wal
            // file the main file is the whole database and reads fine without it.
            d->Close();
            rc = d->Attach(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, rest, roWhy);
        }
        if (rc == SQLITE_OK) {
            d->access_ = Access::ReadOnly;
            d->problem_ = problem;
            log::Error("store: reading saves from '{}', but saves will not be kept this run: {}",
                       file.string(), why);
            return d;
        }
    }
    return Unavailable(problem);
}

int Database::Attach(const std::string& name, int flags, const OpenOptions& options,
                     std::string& why) {
    const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return rc;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Before any statement, so that the first one already waits for another process.
    sqlite3_busy_timeout(db_, options.busyTimeoutMs);
    return Prepare(options, why);
}

int Database::Prepare(const OpenOptions& options, std::string& why) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(options.busyTimeoutMs);
    const bool writable = sqlite3_db_readonly(db_, "main") == 0;
    if (writable) {
        const char* setup =
            "PRAGMA journal_mode=WAL;"
            // With WAL, NORMAL keeps every committed write across a crash of the process; only
            // a power cut can undo the last commits, and never tears one.
            "PRAGMA synchronous=NORMAL;"
            "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT "
            "NULL);"
            "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, value TEXT "
            "NOT NULL);";
        const int rc = UntilNotBusy(
            deadline, [&] { return sqlite3_exec(db_, setup, nullptr, nullptr, nullptr); });
        if (rc != SQLITE_OK) {
            why = sqlite3_errmsg(db_);
            return rc;
        }
    }
    // A file whose header is fine but whose pages are damaged fails here.
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return rc;
    }
    rc = UntilNotBusy(deadline, [&] {
        sqlite3_reset(check);
        return sqlite3_step(check);
    });
    const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    if (rc == SQLITE_ROW && std::string_view(reinterpret_cast<const char*>(verdict)) != "ok") {
        why = reinterpret_cast<const char*>(verdict);
        rc = SQLITE_CORRUPT;
    } else if (rc != SQLITE_ROW) {
        why = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return rc;
    for (int t = 0; t < 2; ++t)
        for (int op = 0; op < 3; ++op)
            if (sqlite3_prepare_v3(db_, kSql[t][op], -1, SQLITE_PREPARE_PERSISTENT, &stmts_[t][op],
                                   nullptr) != SQLITE_OK) {
                // A read-only file made before a table existed simply holds nothing there.
                if (!writable) continue;
                why = sqlite3_errmsg(db_);
                return sqlite3_extended_errcode(db_);
            }
    return SQLITE_OK;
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

bool Database::Refuse(std::string_view what, std::string_view key) const {
    log::Error("store: {} '{}' is not kept: {}", what, key, problem_);
    return false;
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
    if (!keeps()) return Refuse("writing", key);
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
    if (!keeps()) return Refuse("removing", key);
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
