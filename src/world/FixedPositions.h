#pragma once
#include <glm/glm.hpp>

namespace vornet::world {

// Where a new game puts the player, and where a player who fell out of the world comes back.
inline constexpr glm::vec3 kPlayerStart{-42.0f, 1.4f, 46.0f};
inline constexpr glm::vec3 kFallOutReset{-52.15f, 0.68f, 8.28f};

// Every fifth student starts the day in one of two lines in front of the school: x -47 for
// 0, 10, 20 ..., x -52 for 5, 15, 25 ..., from z 22 southwards in steps of 2.8.
inline glm::vec3 MorningLinePosition(int index) {
    return {-47.0f - float(index % 10), 0.68f, 22.0f - 2.8f * float(index / 10)};
}

}  // namespace vornet::world
