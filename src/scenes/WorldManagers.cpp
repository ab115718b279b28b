#include "src/scenes/WorldManagers.h"

#include "engine/core/Core.h"
#include "src/core/MakerMgr.h"
#include "src/core/ObjectMgr.h"
#include "src/world/PositionMgr.h"

namespace vornet::scenes {

namespace {
// Names the registry finds the world's managers by; "GameMgr" and the rest get their
// components from the audio, the school day and the later systems.
constexpr const char* kManagerObjects[] = {"EffectMgr", "SoundMgr",  "GameMgr",
                                           "PoliceMgr", "Canvas_UI", "CanvasScript"};
}  // namespace

PositionMgr* AddWorldManagers(eng::Scene& scene, bool callerMakesStudentMgr) {
    scene.CreateGameObject("MakerMgr")->AddComponent<MakerMgr>();
    scene.CreateGameObject("ObjectMgr")->AddComponent<ObjectMgr>();
    for (const char* name : kManagerObjects)
        scene.CreateGameObject(name);
    if (!callerMakesStudentMgr) scene.CreateGameObject("StudentMgr");
    return scene.CreateGameObject("PositionMgr")->AddComponent<PositionMgr>();
}

}  // namespace vornet::scenes
