#include "src/core/Register.h"

#include "src/core/GameStores.h"
#include "src/platform/AdsService.h"
#include "src/scenes/LogoScene.h"
#include "src/scenes/TitleScene.h"

namespace vornet {

void RegisterCore(AppContext& ctx) {
    GameStores::Open(ctx.dataDir);
    AdsService::Install(ctx.engine);
    scenes::RegisterLogoScene(ctx.engine);
    scenes::RegisterTitleScene(ctx.engine);
}

}  // namespace vornet
