#include "src/app/Game.h"

#include "engine/core/Engine.h"
#include "src/app/Presentation.h"
#include "src/scenes/DemoScene.h"

namespace vornet {

void RegisterGame(AppContext& ctx) {
    RegisterPresentation(ctx);
    scenes::RegisterDemoScene(ctx.engine);
}

std::string StartScene(const AppContext& ctx) {
    return ctx.engine.scenes().Has("logo") ? "logo" : "demo";
}

}  // namespace vornet
