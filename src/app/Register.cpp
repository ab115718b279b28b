#include "src/app/Register.h"

#include "engine/core/Engine.h"
#include "src/app/Console.h"
#include "src/app/Presentation.h"
#include "src/app/commands/Commands.h"
#include "src/audio/Register.h"
#include "src/core/Register.h"
#include "src/day/Register.h"
#include "src/effects/Register.h"
#include "src/platform/Register.h"
#include "src/scenes/Register.h"

namespace vornet {

// Bottom layer first, so each folder's registration finds what the folders below it made; the
// console's commands last, once everything they reach exists.
void RegisterGame(Game& game) {
    RegisterPresentation(game);
    RegisterPlatform(game);
    RegisterCore(game);
    RegisterEffects(game);
    RegisterAudio(game);
    RegisterScenes(game);
    if (game.console) RegisterCommands(*game.console, game);
}

std::string StartScene(const Game& game) {
    if (game.engine.scenes().Has("logo")) return "logo";
    return game.engine.scenes().Has("world") ? "world" : "demo";
}

}  // namespace vornet
