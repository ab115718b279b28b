#pragma once

namespace eng {
class Engine;
}

namespace vornet::scenes {

// "logo": loads or creates the global progress, then opens "title".
void RegisterLogoScene(eng::Engine& engine);

}  // namespace vornet::scenes
