/*
 * Registers the game's parts with the engine in a fixed order and picks the opening scene from
 * those the engine then has, so RegisterGame has to run before StartScene.
 */
#include "src/app/Game.h"

#include "engine/core/Engine.h"
#include "src/app/Console.h"
#include "src/app/Presentation.h"
#include "src/audio/AudioModule.h"
#include "src/core/CoreSetup.h"
#include "src/day/DaySetup.h"
#include "src/scenes/DemoScene.h"
#include "src/scenes/WorldScene.h"

namespace vornet {

void RegisterWorldCommands(Console&, AppContext&);
void RegisterDayCommands(Console&, AppContext&);

// The console is optional: without one, the same systems and scenes are registered but no commands
// are.
void RegisterGame(AppContext& ctx) {
    RegisterPresentation(ctx);
    scenes::RegisterDemoScene(ctx.engine);
    RegisterCore(ctx);
    if (ctx.console) RegisterCoreCommands(*ctx.console, ctx);
    scenes::RegisterWorldScene(ctx.engine, ctx.dataDir);
    if (ctx.console) RegisterWorldCommands(*ctx.console, ctx);
    RegisterDay(ctx);
    if (ctx.console) RegisterDayCommands(*ctx.console, ctx);
    RegisterAudio(ctx);
    if (ctx.console) RegisterAudioCommands(*ctx.console, ctx);
}

// Prefers "logo", then "world"; "demo" is the fallback and is returned without a lookup.
std::string StartScene(const AppContext& ctx) {
    if (ctx.engine.scenes().Has("logo")) return "logo";
    return ctx.engine.scenes().Has("world") ? "world" : "demo";
}

}  // namespace vornet
