#pragma once
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/store/Database.h"

namespace eng::store {

// Typed values by key: bools, bool arrays and float arrays. Each value is stored as a small
// JSON text, so a look into the file with any SQLite tool shows what is there.
class PreferenceStore {
  public:
    explicit PreferenceStore(Database& db) : db_(db) {}

    // False when the key is missing or does not hold a bool.
    bool GetBool(std::string_view key);
    // None when the key is missing or does not hold an array of that type. Arrays come back
    // with the length they were stored with; callers copy what they need.
    std::optional<std::vector<bool>> GetBoolArray(std::string_view key);
    // Entries that are not finite read as 0 (with a log line).
    std::optional<std::vector<float>> GetFloatArray(std::string_view key);

    bool SetBool(std::string_view key, bool value);
    bool SetBoolArray(std::string_view key, std::span<const bool> values);
    bool SetFloatArray(std::string_view key, std::span<const float> values);
    bool Has(std::string_view key) { return db_.Has(Table::Preferences, key); }

  private:
    Database& db_;
};

}  // namespace eng::store
