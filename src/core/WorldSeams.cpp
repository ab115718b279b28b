/*
 * Finds a scene's table of callbacks; the pointer forms can return null, so callers such as
 * GameMgr test the result first.
 */
#include "src/core/WorldSeams.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace vornet {

WorldSeams& WorldSeams::In(eng::Scene& scene) {
    return scene.System<WorldSeams>();
}

WorldSeams* WorldSeams::Of(eng::Scene& scene) {
    return scene.FindSystem<WorldSeams>();
}

WorldSeams* WorldSeams::Of(eng::Engine& engine) {
    return engine.activeScene().FindSystem<WorldSeams>();
}

}  // namespace vornet
