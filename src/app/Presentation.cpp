#include "src/app/Presentation.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "src/app/Console.h"
#include "src/app/DebugOverlay.h"
#include "src/scenes/RenderTestScene.h"

namespace vornet {

void RegisterInputCommands(Console& console, AppContext& ctx);
void RegisterScreenCommands(Console& console, AppContext& ctx);

void RegisterPresentation(AppContext& ctx) {
    eng::Engine& e = ctx.engine;
    if (!e.GetSystem<eng::Input>()) e.AddSystem<eng::Input>().LoadMap("input");
    if (!e.GetSystem<eng::Renderer>()) e.AddSystem<eng::Renderer>(e);
    if (!e.GetSystem<eng::ui::UiSystem>())
        e.AddSystem<eng::ui::UiSystem>(e, e.GetSystem<eng::Renderer>(), e.GetSystem<eng::Input>());
    if (!e.GetSystem<DebugOverlay>()) e.AddSystem<DebugOverlay>(e);
    eng::anim::AnimationSystem::Of(e);
    scenes::RegisterRenderTestScene(e);
    if (ctx.console) {
        RegisterInputCommands(*ctx.console, ctx);
        RegisterScreenCommands(*ctx.console, ctx);
    }
}

}  // namespace vornet
