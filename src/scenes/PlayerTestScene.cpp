#include "src/scenes/PlayerTestScene.h"

#include "engine/core/Core.h"
#include "src/audio/Register.h"
#include "src/core/MakerMgr.h"
#include "src/core/ObjectMgr.h"
#include "src/core/TimeWeatherService.h"
#include "src/core/VariableMgr.h"
#include "src/core/WorldSeams.h"
#include "src/day/Register.h"
#include "src/player/SeatAnchor.h"
#include "src/scenes/WorldPlayer.h"
#include "src/world/LevelBuilder.h"
#include "src/world/PositionMgr.h"
#include "src/world/SkyLight.h"

namespace vornet::scenes {

namespace {

constexpr const char* kLevel = "world/player-test";

// The objects the registry looks the world's managers up by; the audio and the school day fill
// the ones they own, the others stay empty here.
constexpr const char* kManagerObjects[] = {"EffectMgr",  "SoundMgr",  "GameMgr",     "PoliceMgr",
                                           "StudentMgr", "Canvas_UI", "CanvasScript"};

void BuildPlayerTest(eng::Scene& scene) {
    VariableMgr::CreateIn(scene);
    AddPlayerSeams(WorldSeams::In(scene));
    // Bright daylight that stays: the bed speeds the clock up, the sky follows it.
    auto* clock =
        scene.CreateGameObject(TimeWeatherService::kObjectName)->AddComponent<TimeWeatherService>();
    clock->SetTime(10, 0);
    clock->gameObject().AddComponent<world::SkyLight>();
    scene.CreateGameObject("MakerMgr")->AddComponent<MakerMgr>();
    scene.CreateGameObject("ObjectMgr")->AddComponent<ObjectMgr>();
    for (const char* name : kManagerObjects)
        scene.CreateGameObject(name);
    auto* places = scene.CreateGameObject("PositionMgr")->AddComponent<PositionMgr>();
    if (auto level = world::LoadLevel(kLevel)) {
        world::BuildLevel(scene, *level, places);
        LinkSeatAnchors(scene);
    } else {
        eng::log::Error("player-test: the level '{}' could not be read", kLevel);
    }
    BuildPlayer(scene);
    AddAudioToWorld(scene);
    BuildSchoolDay(scene);
}

}  // namespace

void RegisterPlayerTestScene(eng::Engine& engine) {
    engine.scenes().Register("player-test", BuildPlayerTest);
}

}  // namespace vornet::scenes
