/*
 * Registers the scenes with the game's engine one by one, passing the data directory on to the
 * world scene and an empty path to the model view.
 */
#include "src/scenes/Register.h"

#include "src/scenes/AnimTestScene.h"
#include "src/scenes/DemoScene.h"
#include "src/scenes/LogoScene.h"
#include "src/scenes/ModelViewScene.h"
#include "src/scenes/PlayerTestScene.h"
#include "src/scenes/RenderTestScene.h"
#include "src/scenes/TitleScene.h"
#include "src/scenes/WardrobeScene.h"
#include "src/scenes/WorldScene.h"

namespace vornet {

void RegisterScenes(Game& game) {
    scenes::RegisterRenderTestScene(game.engine);
    scenes::RegisterAnimTestScene(game.engine);
    scenes::RegisterDemoScene(game.engine);
    scenes::RegisterLogoScene(game.engine);
    // This call leaves a "title" that is already registered in place, so an earlier one wins.
    scenes::RegisterTitleScene(game.engine);
    scenes::RegisterWorldScene(game.engine, game.dataDir);
    scenes::RegisterWardrobeScene(game.engine);
    scenes::RegisterModelViewScene(game.engine, {});  // main() names the file of `--model`
    scenes::RegisterPlayerTestScene(game.engine);
}

}  // namespace vornet
