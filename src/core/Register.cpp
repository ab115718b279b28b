#include "src/core/Register.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "src/core/GameStores.h"
#include "src/core/InputSettings.h"

namespace vornet {

void RegisterCore(Game& game) {
    GameStores::Open(game.dataDir);
    // The player's remapped controls and gyroscope switch, from the last run.
    if (auto* input = game.engine.GetSystem<eng::Input>()) {
        auto settings = GameStores::Settings();
        InputSettings::Apply(*input, settings);
    }
}

}  // namespace vornet
