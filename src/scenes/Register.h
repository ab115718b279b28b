#pragma once
#include "src/platform/Game.h"

namespace vornet {

// Registers every scene the game opens by name: "render-test", "anim-test", "demo", "logo",
// "title" and "world" (with the world's character templates).
void RegisterScenes(Game& game);

}  // namespace vornet
