/*
 * Forwards each call to the Settings table of a Database, adding no checks or cache, so results
 * are the database's own.
 */
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/Database.h"

namespace eng::store {

// Texts by key: the game's save slots live here.
class SettingsStore {
  public:
    explicit SettingsStore(Database& db) : db_(db) {}
    bool Has(std::string_view key) { return db_.Has(Table::Settings, key); }
    std::optional<std::string> Get(std::string_view key) { return db_.Get(Table::Settings, key); }
    bool Set(std::string_view key, std::string_view value) {
        return db_.Put(Table::Settings, key, value);
    }
    bool Remove(std::string_view key) { return db_.Erase(Table::Settings, key); }

  private:
    // Held by reference, so the Database must outlive this store.
    Database& db_;
};

}  // namespace eng::store
