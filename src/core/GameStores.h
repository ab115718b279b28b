#pragma once
#include <filesystem>
#include <memory>

#include "engine/store/Database.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SettingsStore.h"

namespace vornet {

// The stores' process-wide field: the open database, none before Open.
struct GameStoresState {
    std::unique_ptr<eng::store::Database> db{};
};

// The game's one database file, "vornet.db" in the data folder of the run, holding the save
// slots (settings store) and the global progress (preference store).
struct GameStores {
    // The process-wide fields (src/platform/ProcessState.h), read under their own names.
    static GameStoresState processWide;
    static inline std::unique_ptr<eng::store::Database>& db = processWide.db;

    static void Open(const std::filesystem::path& dataFolder);
    // The open database; before Open (a test, a tool) a memory-only one, with a log line.
    static eng::store::Database& Db();
    static eng::store::SettingsStore Settings() { return eng::store::SettingsStore(Db()); }
    static eng::store::PreferenceStore Preferences() { return eng::store::PreferenceStore(Db()); }
};

}  // namespace vornet
