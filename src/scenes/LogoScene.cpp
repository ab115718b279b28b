#include "src/scenes/LogoScene.h"

#include "engine/core/Engine.h"
#include "src/audio/Register.h"
#include "src/core/SaveData.h"

namespace vornet::scenes {

void RegisterLogoScene(eng::Engine& engine) {
    engine.scenes().Register("logo", [](eng::Scene& s) {
        // The music manager starts here and is kept across every later scene.
        CreateBgmManager(s, false);
        s.CreateGameObject("SaveData")->AddComponent<SaveData>();
    });
}

}  // namespace vornet::scenes
