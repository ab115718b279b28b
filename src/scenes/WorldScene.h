#pragma once
#include <filesystem>

namespace eng {
class Engine;
}

namespace vornet::scenes {

// The school town: managers, the player, the camera, the level and its objects, and the
// templates the spawner makes characters from. Scene name "world". The navmesh cache goes
// under `dataFolder`; with none it is baked in memory when the shipped one is stale.
void RegisterWorldScene(eng::Engine& engine, const std::filesystem::path& dataFolder = {});

}  // namespace vornet::scenes
