#pragma once

namespace eng {
class Engine;
}

namespace vornet::scenes {

// "player-test": a small yard to try the player controller on, laid out around the player's
// start place: a floor, a low step ahead, a wall behind it, a pool zone to the camera's left, a
// chair and a bed to its right, the player with its follow camera, the sounds and the school
// day's game-over screen. The level is assets/world/player-test.json.
void RegisterPlayerTestScene(eng::Engine& engine);

}  // namespace vornet::scenes
