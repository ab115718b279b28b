#pragma once

namespace eng {
class Engine;
}

namespace vornet::scenes {

// The school town: managers, the player, the camera, the level and its objects, and the
// templates the spawner makes characters from. Scene name "world".
void RegisterWorldScene(eng::Engine& engine);

}  // namespace vornet::scenes
