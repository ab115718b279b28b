#include "src/scenes/TitleScene.h"

#include "engine/core/Engine.h"

namespace vornet::scenes {

void RegisterTitleScene(eng::Engine& engine) {
    if (!engine.scenes().Has("title")) engine.scenes().Register("title", [](eng::Scene&) {});
}

}  // namespace vornet::scenes
