#pragma once
#include <filesystem>
#include <memory>

#include "engine/store/Database.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SettingsStore.h"

namespace vornet {

// The game's one database file, "vornet.db" in the data folder of the run, holding the save
// slots (settings store) and the global progress (preference store).
struct GameStores {
    static std::unique_ptr<eng::store::Database> db;

    static void Open(const std::filesystem::path& dataFolder);
    // The open database; before Open (a test, a tool) a memory-only one, with a log line.
    static eng::store::Database& Db();
    static eng::store::SettingsStore Settings() { return eng::store::SettingsStore(Db()); }
    static eng::store::PreferenceStore Preferences() { return eng::store::PreferenceStore(Db()); }
    static void ResetForProcessStart() { db.reset(); }
};

}  // namespace vornet
