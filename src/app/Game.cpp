#include "src/app/Game.h"

#include "engine/core/Engine.h"
#include "src/audio/AudioModule.h"
#include "src/core/CoreSetup.h"
#include "src/scenes/DemoScene.h"

namespace vornet {

void RegisterGame(AppContext& ctx) {
    scenes::RegisterDemoScene(ctx.engine);
    RegisterCore(ctx);
    if (ctx.console) RegisterCoreCommands(*ctx.console, ctx);
    RegisterAudio(ctx);
    if (ctx.console) RegisterAudioCommands(*ctx.console, ctx);
}

std::string StartScene(const AppContext& ctx) {
    return ctx.engine.scenes().Has("logo") ? "logo" : "demo";
}

}  // namespace vornet
