/*
 * Owns the process's one database, opened on a data folder or, if used earlier, in memory.
 */
#include "src/core/GameStores.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "src/platform/ProcessState.h"

namespace vornet {

GameStoresState GameStores::processWide;
namespace {
const ProcessState kReset{[] { GameStores::processWide = {}; }};
}  // namespace

void GameStores::Open(const std::filesystem::path& dataFolder) {
    // Releases the old database before the file is opened, so a second Open on the same folder
    // does not hold it twice.
    db.reset();
    if (eng::platform::EnsureFolder(dataFolder)) {
        db = eng::store::Database::Open(dataFolder / "vornet.db");
    } else {
        // A database object exists even on this path, so Db does not fall back to memory.
        db = eng::store::Database::Unavailable("there is no data folder at '" +
                                               dataFolder.string() + "'");
    }
}

eng::store::Database& GameStores::Db() {
    if (!db) {
        eng::log::Warn("stores: used before the data folder was opened; keeping them in memory");
        db = eng::store::Database::OpenInMemory();
    }
    return *db;
}

}  // namespace vornet
