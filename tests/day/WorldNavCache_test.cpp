// Where the world keeps its navmesh cache: in the data folder it was given, never in the asset
// folder and never under a home folder it guessed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Core.h"
#include "engine/nav/NavCrowd.h"
#include "engine/platform/Resources.h"
#include "src/platform/ProcessState.h"
#include "src/scenes/WorldScene.h"
#include "tests/store/TempDir.h"

using namespace vornet;
namespace fs = std::filesystem;

namespace {

void ResetGame() {
    ResetForProcessStart();
}

// Binary mode keeps the bytes exact for comparing. A file that cannot be opened reads as an empty
// string, not as an error.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Opens the world on `assets` with `dataFolder`; the navmesh the scene ended up with.
const eng::NavMesh* OpenWorld(eng::Engine& engine, const fs::path& assets,
                              const fs::path& dataFolder) {
    eng::Resources::SetRoot(assets);
    ResetGame();
    scenes::RegisterWorldScene(engine, dataFolder);
    if (!engine.OpenSceneNow("world")) return nullptr;
    // The mesh is reached through the active scene, so callers use the pointer only while `engine`
    // is alive.
    return engine.activeScene().System<eng::NavCrowd>().navMesh();
}

struct WorldNavCache : ::testing::Test {
    TempDir home;
    // Copied when the fixture is built, before SetUp replaces HOME. The check is needed because a
    // std::string must not be built from a null pointer.
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    void SetUp() override { setenv("HOME", home.path.c_str(), 1); }
    void TearDown() override {
        setenv("HOME", oldHome.c_str(), 1);
        ResetGame();
        eng::Resources::ResetForProcessStart();
    }
    bool HomeIsEmpty() const { return fs::is_empty(home.path); }
};

}  // namespace

TEST_F(WorldNavCache, ShippedCacheIsReadAndNothingIsWritten) {
    const fs::path assets = fs::path(VORNET_TEST_DATA) / "../assets";
    // Taken before the world opens, so the comparison below would show a rewrite in place.
    const std::string shipped = Read(assets / "world/town.navmesh");
    TempDir data;
    eng::Engine engine;
    const eng::NavMesh* mesh = OpenWorld(engine, assets, data.path);
    ASSERT_NE(mesh, nullptr);
    // The data folder starts empty, so a cached mesh here can only have come from the assets.
    EXPECT_TRUE(mesh->fromCache()) << "the committed cache matches the level";
    EXPECT_FALSE(fs::exists(data.path / "cache/town.navmesh"));
    EXPECT_EQ(Read(assets / "world/town.navmesh"), shipped);
    EXPECT_TRUE(HomeIsEmpty());
}

TEST_F(WorldNavCache, StaleShippedCacheIsRebakedIntoTheDataFolderOnly) {
    TempDir assets, data;
    fs::copy(fs::path(VORNET_TEST_DATA) / "../assets", assets.path, fs::copy_options::recursive);
    fs::remove(assets.path / "world/town.navmesh");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // world opens.
    std::ofstream(assets.path / "world/town.navmesh", std::ios::binary) << "a stale cache";
    // This stops files being created, replaced or removed in the folder, but an existing file
    // could still be overwritten, hence the content check below.
    fs::permissions(assets.path / "world", fs::perms::owner_write, fs::perm_options::remove);
    {
        // The inner scope destroys this engine before the second start.
        eng::Engine engine;
        const eng::NavMesh* mesh = OpenWorld(engine, assets.path, data.path);
        ASSERT_NE(mesh, nullptr);
        EXPECT_FALSE(mesh->fromCache());
    }
    // Deleting the copied files needs this permission on their folder.
    fs::permissions(assets.path / "world", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(Read(assets.path / "world/town.navmesh"), "a stale cache");
    EXPECT_TRUE(fs::exists(data.path / "cache/town.navmesh"));
    EXPECT_TRUE(HomeIsEmpty()) << "nothing goes under HOME when a data folder is given";

    // The next start reads the data folder's cache.
    eng::Engine engine;
    // The asset copy is still stale, so only the rebaked file can satisfy the check below.
    const eng::NavMesh* mesh = OpenWorld(engine, assets.path, data.path);
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->fromCache());
}
