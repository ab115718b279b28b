#include "src/scenes/LogoScene.h"

#include "engine/core/Engine.h"
#include "src/core/SaveData.h"

namespace vornet::scenes {

void RegisterLogoScene(eng::Engine& engine) {
    engine.scenes().Register(
        "logo", [](eng::Scene& s) { s.CreateGameObject("SaveData")->AddComponent<SaveData>(); });
}

}  // namespace vornet::scenes
