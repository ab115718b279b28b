/*
 * Builds the "player-test" yard when the scene is loaded by name. Variables, seams, clock and
 * managers come first, then the level, and last the player, the sounds and the school day.
 */
#include "src/scenes/PlayerTestScene.h"

#include "engine/core/Core.h"
#include "src/audio/Register.h"
#include "src/core/TimeWeatherService.h"
#include "src/core/VariableMgr.h"
#include "src/core/WorldSeams.h"
#include "src/day/Register.h"
#include "src/player/SeatAnchor.h"
#include "src/scenes/WorldManagers.h"
#include "src/scenes/WorldPlayer.h"
#include "src/world/LevelBuilder.h"
#include "src/world/PositionMgr.h"
#include "src/world/SkyLight.h"

namespace vornet::scenes {

namespace {

constexpr const char* kLevel = "world/player-test";

void BuildPlayerTest(eng::Scene& scene) {
    VariableMgr::CreateIn(scene);
    AddPlayerSeams(WorldSeams::In(scene));
    // Bright daylight that stays: the bed speeds the clock up, the sky follows it.
    auto* clock =
        scene.CreateGameObject(TimeWeatherService::kObjectName)->AddComponent<TimeWeatherService>();
    clock->SetTime(10, 0);
    clock->gameObject().AddComponent<world::SkyLight>();
    // No students here: the spawner's object stays empty.
    PositionMgr* places = AddWorldManagers(scene, false);
    if (auto level = world::LoadLevel(kLevel)) {
        world::BuildLevel(scene, *level, places);
        // Seats are linked only after the level has been built.
        LinkSeatAnchors(scene);
    } else {
        // An unreadable level is logged and the build goes on: the player, sounds and school day
        // are still added, without the yard.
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
