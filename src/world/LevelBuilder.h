#pragma once
#include <map>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "src/world/LevelData.h"

namespace vornet {
class PositionMgr;
}

namespace vornet::world {

struct BuiltLevel {
    eng::GameObject* root = nullptr;
    int shapes = 0, places = 0, zones = 0, spawns = 0, props = 0;
    std::map<std::string, eng::MaterialPtr> materials;  // of the drawn level, by name
};

// Turns level data into scene objects under "Level": "Geometry", "Meshes", "Places", "Zones",
// "Spawns" and "Dressing" (props, signs and the town's lights, see TownDressing.h).
// Place lists named like PositionMgr's fields are handed to `places` in order.
BuiltLevel BuildLevel(eng::Scene& scene, const LevelData& level, PositionMgr* places);

}  // namespace vornet::world
