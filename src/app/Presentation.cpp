/*
 * Adds the presentation systems the engine does not have yet, so a repeated call keeps the
 * existing ones.
 */
#include "src/app/Presentation.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "src/app/DebugOverlay.h"

namespace vornet {

void RegisterPresentation(Game& game) {
    eng::Engine& e = game.engine;
    if (!e.GetSystem<eng::Input>()) e.AddSystem<eng::Input>().LoadMap("input");
    if (!e.GetSystem<eng::Renderer>()) e.AddSystem<eng::Renderer>(e);
    // The UI system takes the renderer and input pointers here, and DebugOverlay looks up the
    // renderer in its constructor, so both come later.
    if (!e.GetSystem<eng::ui::UiSystem>())
        e.AddSystem<eng::ui::UiSystem>(e, e.GetSystem<eng::Renderer>(), e.GetSystem<eng::Input>());
    if (!e.GetSystem<DebugOverlay>()) e.AddSystem<DebugOverlay>(e);
    eng::anim::AnimationSystem::Of(e);
}

}  // namespace vornet
