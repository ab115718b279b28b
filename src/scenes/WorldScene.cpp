#include "src/scenes/WorldScene.h"

#include "engine/core/Core.h"
#include "engine/physics/Colliders.h"
#include "src/behaviour/CharacterFigure.h"
#include "src/behaviour/GirlAI.h"
#include "src/behaviour/SenseiAI.h"
#include "src/day/PopulationLink.h"
#include "src/day/PositionMgr.h"
#include "src/day/Roster.h"
#include "src/day/StudentMgr.h"
#include "src/scenes/world/FixedPositions.h"
#include "src/scenes/world/FlyOverCamera.h"
#include "src/scenes/world/LevelBuilder.h"

namespace vornet::scenes {
namespace {

constexpr int kCharacterLayer = 15;
constexpr int kPlayerLayer = 26;

eng::GameObject* MakeCharacter(eng::Scene& s, const char* tag) {
    eng::GameObject* g = s.CreateGameObject(tag);
    g->SetTag(tag);
    g->SetLayer(kCharacterLayer);
    auto* fig = g->AddComponent<CharacterFigure>();
    auto* body = g->AddComponent<eng::CapsuleCollider>();
    body->SetRadius(fig->radius);
    body->SetHeight(fig->height);
    body->SetCenter({0.0f, fig->height * 0.5f, 0.0f});
    return g;
}

void RegisterTemplates(eng::Engine& engine) {
    engine.prefabs().Register("Girl", [](eng::Scene& s) {
        eng::GameObject* g = MakeCharacter(s, "Enemy");
        g->AddComponent<GirlAI>();
        return g;
    });
    engine.prefabs().Register("Boy", [](eng::Scene& s) {
        eng::GameObject* g = MakeCharacter(s, "Enemy");
        g->AddComponent<GirlAI>();
        return g;
    });
    engine.prefabs().Register("Sensei", [](eng::Scene& s) {
        eng::GameObject* g = MakeCharacter(s, "Sensei");
        g->AddComponent<SenseiAI>();
        return g;
    });
}

// Names the registry finds the world's managers by. Each later system adds its component to
// its own object.
constexpr const char* kManagerObjects[] = {"MakerMgr", "EffectMgr", "SoundMgr",  "ObjectMgr",
                                           "GameMgr",  "PoliceMgr", "Canvas_UI", "CanvasScript"};

void BuildWorld(eng::Scene& scene) {
    PopulationLink& pop = Population();
    LoadRoster(pop.StudentDataList);
    pop.StudentCreateFlag.fill(false);
    pop.policeDiscovered = false;
    // A free game starts fresh every time; a story game keeps the record it was given.
    if (!pop.story()) pop.InitRecord();

    for (const char* name : kManagerObjects)
        scene.CreateGameObject(name);
    auto* places = scene.CreateGameObject("PositionMgr")->AddComponent<PositionMgr>();
    pop.posmgr = places;

    if (auto level = world::LoadLevel("world/town")) {
        world::BuiltLevel built = world::BuildLevel(scene, *level, places);
        eng::log::Info("world: {} shapes, {} places, {} zones, {} objects", built.shapes,
                       built.places, built.zones, built.spawns);
    } else {
        eng::log::Error("world: the level 'world/town' could not be read");
    }

    eng::GameObject* player = scene.CreateGameObject("Player");
    player->SetTag("Player");
    player->SetLayer(kPlayerLayer);
    player->transform().SetPositionAndRotation(world::kPlayerStart, eng::math::Euler(0, 180, 0));
    player->AddComponent<CharacterFigure>()->color = {0.95f, 0.85f, 0.2f};

    eng::GameObject* camera = scene.CreateGameObject("MainCamera");
    camera->SetTag("MainCamera");
    camera->AddComponent<world::FlyOverCamera>()->Place();

    scene.CreateGameObject("StudentMgr")->AddComponent<StudentMgr>();
}

}  // namespace

void RegisterWorldScene(eng::Engine& engine) {
    RegisterTemplates(engine);
    engine.scenes().Register("world", [](eng::Scene& s) { BuildWorld(s); });
}

}  // namespace vornet::scenes
