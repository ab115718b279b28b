#pragma once

namespace eng {
class Engine;
}

namespace vornet::scenes {

// "title": an empty scene until the title screen is built.
void RegisterTitleScene(eng::Engine& engine);

}  // namespace vornet::scenes
