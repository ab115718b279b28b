#pragma once
#include "engine/core/Core.h"
#include "src/world/LevelData.h"

namespace vornet {
class PositionMgr;
}

namespace vornet::world {

struct BuiltLevel {
    eng::GameObject* root = nullptr;
    int shapes = 0, places = 0, zones = 0, spawns = 0;
};

// Turns level data into scene objects under "Level": "Geometry", "Places", "Zones", "Spawns".
// Place lists named like PositionMgr's fields are handed to `places` in order.
BuiltLevel BuildLevel(eng::Scene& scene, const LevelData& level, PositionMgr* places);

}  // namespace vornet::world
