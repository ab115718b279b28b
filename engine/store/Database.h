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

// One SQLite file in WAL mode holding both stores. Every write is its own transaction, and
// every statement is prepared once with its key bound as a parameter, never spliced into SQL.
// A crash in the middle of a write leaves either the old or the new value.
class Database {
  public:
    // Opens (or creates) the file. A file that cannot be opened or is not a valid database is
    // moved aside, with a log line naming both paths, and a fresh one is created; when even that
    // fails the stores live in memory for this run. Never returns null.
    static std::unique_ptr<Database> Open(const std::filesystem::path& file);
    // A database that lives only in memory (tests, and the last resort above).
    static std::unique_ptr<Database> OpenInMemory();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    std::optional<std::string> Get(Table t, std::string_view key);
    bool Has(Table t, std::string_view key);
    bool Put(Table t, std::string_view key, std::string_view value);
    bool Erase(Table t, std::string_view key);

    const std::filesystem::path& file() const { return file_; }  // empty when in memory
    bool inMemory() const { return file_.empty(); }

  private:
    Database() = default;
    // Applies the pragmas, creates the tables, prepares the statements and checks the file.
    // On failure fills `why` and returns false.
    bool Prepare(std::string& why);
    void Close();
    sqlite3_stmt* Stmt(Table t, int op) { return stmts_[static_cast<int>(t)][op]; }

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    sqlite3_stmt* stmts_[2][3] = {};  // [table][get, put, erase]
};

}  // namespace eng::store
