#pragma once
#include <string_view>

namespace vornet {

// What a character's movement engine (`AIEngine`) is doing.
enum class Node {
    Normal = 0,    // idle: the engine does nothing
    GotoMove = 1,  // walk or run to the target object
    Reaction = 2,  // stand and turn toward the player for about a second
    Follow = 3,    // follow the player
    Chase = 4,     // chase the player and strike in range
    Stop = 5,      // stand still for about a second
    Goal = 6,      // arrived; stand
};

std::string_view EnumName(Node n);

}  // namespace vornet
