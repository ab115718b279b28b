#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace eng::store {

// The two key/value tables that share the database file.
enum class Table { Settings, Preferences };

// What this run can do with the file.
enum class Access {
    ReadWrite,  // writes are kept
    ReadOnly,   // the file reads, but nothing can be written (read-only folder or file, full disk)
    None,       // nothing is there to read and nothing will be kept
};

struct OpenOptions {
    // How long an open or a write waits for another process that holds the file, in
    // milliseconds, before giving up.
    int busyTimeoutMs = 5000;
};

// One SQLite file in WAL mode holding both stores. Every write is its own transaction, and
// every statement is prepared once with its key bound as a parameter, never spliced into SQL.
// A crash in the middle of a write leaves either the old or the new value.
//
// Several processes may use one file at once (two copies of the game on one data folder):
// SQLite's locks serialise their writes, each write waits up to the busy timeout for the
// other, and a slot holds whichever whole record was written last.
class Database {
  public:
    // Opens (or creates) the file. Only a file that SQLite reports as not a database or as
    // damaged (or that fails `PRAGMA quick_check`) is moved aside, with a log line naming both
    // paths, and replaced by a fresh one. Any other failure (the file stays busy, the disk is
    // full, no permission) leaves the file as it is: the store is then read-only when the file
    // can still be read, else it holds nothing; either way every write fails with `problem()`
    // and the log says saves will not be kept. Never returns null.
    static std::unique_ptr<Database> Open(const std::filesystem::path& file,
                                          const OpenOptions& options = {});
    // A database that lives only in memory and keeps writes for the run (tests and tools).
    static std::unique_ptr<Database> OpenInMemory();
    // A store with nothing in it that refuses every write, for a run without a data folder.
    static std::unique_ptr<Database> Unavailable(std::string why);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    std::optional<std::string> Get(Table t, std::string_view key);
    bool Has(Table t, std::string_view key);
    // False (with a log line) when the value was not stored, so nothing survives the run.
    bool Put(Table t, std::string_view key, std::string_view value);
    bool Erase(Table t, std::string_view key);

    const std::filesystem::path& file() const { return file_; }  // empty when in memory
    bool inMemory() const { return file_.empty(); }
    Access access() const { return access_; }
    // Writes are stored (in the file, or in memory for OpenInMemory).
    bool keeps() const { return access_ == Access::ReadWrite; }
    // Why writes are not kept; empty when they are.
    const std::string& problem() const { return problem_; }

  private:
    Database() = default;
    // Opens the file with `flags` (SQLite open flags), applies the pragmas, creates the tables
    // (when writable), checks the file and prepares the statements. On failure fills `why`
    // and answers the SQLite result code of the step that failed (or SQLITE_CORRUPT for a
    // failed check); SQLITE_OK on success.
    int Attach(const std::string& name, int flags, const OpenOptions& options, std::string& why);
    int Prepare(const OpenOptions& options, std::string& why);
    bool Refuse(std::string_view what, std::string_view key) const;
    void Close();
    sqlite3_stmt* Stmt(Table t, int op) { return stmts_[static_cast<int>(t)][op]; }

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    Access access_ = Access::ReadWrite;
    std::string problem_;
    sqlite3_stmt* stmts_[2][3] = {};  // [table][get, put, erase]
};

}  // namespace eng::store
