#pragma once
#include <array>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <span>

#include "src/core/StudentData.h"
#include "src/world/LevelData.h"

namespace eng {
class NavMesh;
}

namespace vornet::world {

// What the game needs of a level.
struct LevelRequirements {
    std::map<std::string, std::size_t, std::less<>> minListLength;
    std::vector<std::string> zoneTags;  // each must appear at least once
    struct Fixed {
        std::string name;
        glm::vec3 position;
        float maxDrop;  // how far above the ground the position may be
    };
    std::vector<Fixed> fixedPositions;
    // Entry `index` of place list `list` must lie in the "Location" zone numbered `location`
    // (a student's seat in its class's room).
    struct InLocation {
        std::string list;
        std::size_t index;
        int location;
    };
    std::vector<InLocation> placesInLocations;
};

// The requirements for a line-up of characters: every list long enough for the numbers the
// characters use, every zone tag the player reacts to, and the fixed positions of the game (the
// player's start and fall-out reset, the default places, the morning lines).
// Empty entries (characters without data) need nothing.
LevelRequirements GameRequirements(std::span<const std::optional<Student::StudentData>> roster);

// Height of the walking ground under a point: the highest walkable top no more than 0.25 above
// it and at most `maxDrop` below it.
std::optional<float> GroundBelow(const LevelData& level, glm::vec3 p, float maxDrop);

// Every problem of the level, one line each; empty when the level is sound. Checks the
// geometry: places stand on walkable ground and not inside a solid.
std::vector<std::string> CheckLevel(const LevelData& level, const LevelRequirements& req);

// The navmesh part: every place has the mesh within reach of its feet (0.6 m across, 0.5 m up
// or down) on the same walkable island as `reference` (the player's start).
std::vector<std::string> CheckNavMesh(const LevelData& level, const eng::NavMesh& mesh,
                                      glm::vec3 reference);

}  // namespace vornet::world
