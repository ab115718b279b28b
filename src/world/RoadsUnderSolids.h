#pragma once
#include <string>
#include <vector>

#include "src/world/LevelData.h"

namespace vornet::world {

// The drawn material of roads: painted ground of it is a road, whatever its name.
inline constexpr const char* kRoadMaterial = "asphalt";

// Roads that run under a solid standing on them (a building's wall, a fence): the road shows
// through the building's floor and leads characters' eyes, and the player's, into a wall. One
// line per pair; footprints overlapping by less than 0.01 m² (a wall's edge on a kerb) pass.
std::vector<std::string> RoadsUnderSolids(const LevelData& level);

}  // namespace vornet::world
