#include "src/scenes/WorldScene.h"

#include "engine/core/Core.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Assets.h"
#include "src/appearance/CharacterLibrary.h"
#include "src/appearance/NpcModel.h"
#include "src/audio/Register.h"
#include "src/behaviour/AIEngine.h"
#include "src/behaviour/CharacterFigure.h"
#include "src/behaviour/GirlAI.h"
#include "src/behaviour/HumanAI.h"
#include "src/behaviour/KilledBody.h"
#include "src/behaviour/SenseiAI.h"
#include "src/core/TimeWeatherService.h"
#include "src/core/VariableMgr.h"
#include "src/core/WorldSeams.h"
#include "src/day/Register.h"
#include "src/day/StudentMgr.h"
#include "src/player/GamePadPolling.h"
#include "src/player/NoticeUI.h"
#include "src/player/PromptSetup.h"
#include "src/player/SeatAnchor.h"
#include "src/player/TPSPlayer.h"
#include "src/player/TalkUI.h"
#include "src/player/TouchControls.h"
#include "src/scenes/WorldManagers.h"
#include "src/scenes/WorldPlayer.h"
#include "src/world/FixedPositions.h"
#include "src/world/LevelBuilder.h"
#include "src/world/LevelMeshes.h"
#include "src/world/PositionMgr.h"
#include "src/world/SkyLight.h"
#include "src/world/WeatherFall.h"

namespace vornet::scenes {
namespace {

constexpr int kCharacterLayer = VariableMgr::kLayerStudents;
constexpr const char* kLevel = "world/town";

eng::GameObject* MakeCharacter(eng::Scene& s, const char* tag) {
    eng::GameObject* g = s.CreateGameObject(tag);
    g->SetTag(tag);
    g->SetLayer(kCharacterLayer);
    auto* fig = g->AddComponent<CharacterFigure>();
    auto* body = g->AddComponent<eng::CapsuleCollider>();
    body->SetRadius(fig->radius);
    body->SetHeight(fig->height);
    body->SetCenter({0.0f, fig->height * 0.5f, 0.0f});
    // The navigation mesh keeps characters out of the walls and no game part reads their
    // contacts with the level, so the physics step skips those tests (a quarter of a busy
    // day's frame); the zones' triggers and the queries still see the capsule.
    body->SetLevelContacts(false);
    // The agent joins the crowd with the character's own size from its first frame.
    auto* agent =
        g->AddComponent<eng::NavMeshAgent>(eng::NavAgentParams{fig->radius, fig->height, 1.0f});
    // The animator comes with the model when the character is dressed (GirlAI, SenseiAI).
    auto* ai = g->AddComponent<AIEngine>();
    ai->SetAI(nullptr, agent);
    ai->playerDead = [&s] {
        const WorldSeams* seams = WorldSeams::Of(s);
        return seams && seams->PlayerDead();
    };
    return g;
}

// The model holder with this kind's bodies (empty without generated characters).
void AddModel(eng::GameObject& g, const char* kind) {
    g.AddComponent<NpcModel>()->ModelList = CharacterLibrary::NpcBodies(kind);
}

void RegisterTemplates(eng::Engine& engine) {
    CharacterLibrary::Register(engine);
    engine.prefabs().Register("Girl", [](eng::Scene& s) {
        eng::GameObject* g = MakeCharacter(s, "Enemy");
        AddModel(*g, "Female");
        g->AddComponent<GirlAI>();
        return g;
    });
    engine.prefabs().Register("Boy", [](eng::Scene& s) {
        eng::GameObject* g = MakeCharacter(s, "Enemy");
        AddModel(*g, "Male");
        g->AddComponent<GirlAI>();
        return g;
    });
    engine.prefabs().Register("Sensei", [](eng::Scene& s) {
        eng::GameObject* g = MakeCharacter(s, "Sensei");
        AddModel(*g, "Sensei");
        g->AddComponent<SenseiAI>();
        return g;
    });
}

// How the registry, Global and saving reach the spawner, the characters and the bodies.
void AddCharacterSeams(WorldSeams& seams) {
    seams.resetDeadCount = &HumanAI::ResetDeadCount;
    seams.restartSpawner = [](eng::GameObject& g) {
        if (auto* m = g.GetComponent<StudentMgr>()) m->InitFlag();
    };
    seams.resetStudent = [](eng::GameObject& g) {
        if (auto* ai = g.GetComponent<GirlAI>()) ai->InitFlag();
    };
    seams.sendStudentToClub = [](eng::GameObject& g) {
        if (auto* ai = g.GetComponent<GirlAI>()) {
            ai->InitFlag();
            ai->WarpClubPos();
        }
    };
    seams.resetTeacher = [](eng::GameObject& g) {
        if (auto* ai = g.GetComponent<SenseiAI>()) ai->InitFlag();
    };
    seams.readStudent = [](eng::GameObject& g) -> std::optional<WorldSeams::StudentSave> {
        auto* ai = g.GetComponent<GirlAI>();
        if (!ai || ai->DeadFlag) return std::nullopt;
        return WorldSeams::StudentSave{ai->GetIndex(), ai->GetWeaponNo()};
    };
    seams.readTeacher = [](eng::GameObject& g) -> std::optional<int> {
        auto* ai = g.GetComponent<SenseiAI>();
        if (!ai || ai->DeadFlag) return std::nullopt;
        return ai->GetIndex();
    };
    seams.readBody = [](eng::GameObject& g) -> std::optional<int> {
        auto* b = g.GetComponent<KilledBody>();
        if (!b) return std::nullopt;
        return b->m_Index;
    };
}

enum class View { FlyOver, Street };

void BuildWorld(eng::Scene& scene, View view, const std::filesystem::path& dataFolder) {
    // The registry first: its Start finds everything below, loads the character data and
    // makes or restores the save record before any other world component starts.
    VariableMgr::CreateIn(scene);
    // The world's seams, filled by each part as it is added below.
    AddCharacterSeams(WorldSeams::In(scene));
    AddPlayerSeams(WorldSeams::In(scene));
    // Walking characters are moved by the navigation crowd, which keeps them apart and on the
    // ground: their capsules need no contacts with each other or with the level's ground, walls
    // and floors (kinematic bodies get no push from them anyway). Those contacts were a fifth
    // of a frame of 107 walking characters. Zones, the player, bodies and vehicles still pair.
    eng::LayerMatrix& layers = scene.System<eng::PhysicsWorld>().layers();
    for (int level : {kCharacterLayer, 13, 17, 19})
        layers.Set(kCharacterLayer, level, false);

    // A free game opens at 08:00, the morning gathering; a story game's clock is set from its
    // record when the clock display starts.
    auto* clock =
        scene.CreateGameObject(TimeWeatherService::kObjectName)->AddComponent<TimeWeatherService>();
    clock->SetTime(8, 0);
    clock->gameObject().AddComponent<world::SkyLight>();
    clock->gameObject().AddComponent<world::WeatherFall>();

    PositionMgr* places = AddWorldManagers(scene, true);

    if (auto level = world::LoadLevel(kLevel)) {
        world::BuiltLevel built = world::BuildLevel(scene, *level, places);
        LinkSeatAnchors(scene);
        auto cache = world::NavCachePath(kLevel, dataFolder);
        auto shipped = eng::assets::ReadIfPresent(world::ShippedNavCacheAsset(kLevel));
        if (!scene.System<eng::NavCrowd>().LoadOrBake(world::NavGeometryOf(*level),
                                                      world::TownNavSettings(), cache, shipped))
            eng::log::Error("world: no navmesh for '{}'", kLevel);
        eng::log::Info("world: {} shapes, {} places, {} zones, {} objects", built.shapes,
                       built.places, built.zones, built.spawns);
    } else {
        eng::log::Error("world: the level '{}' could not be read", kLevel);
    }

    TPSPlayer* controller = BuildPlayer(scene);
    if (view == View::Street)
        if (eng::GameObject* camera = scene.FindAny("MainCamera")) UseStreetView(*camera);

    scene.CreateGameObject("StudentMgr")->AddComponent<StudentMgr>();
    AddAudioToWorld(scene);
    BuildSchoolDay(scene);
    // The phone's on-screen controls call the player's operations; the street walker's view
    // has no player to steer, so they stay hidden there.
    eng::Handle<TPSPlayer> touchPlayer(controller);
    std::function<PadPlayer*()> steered;
    if (view != View::Street) steered = [touchPlayer]() -> PadPlayer* { return touchPlayer.get(); };
    BuildTouchControls(scene, steered);
    if (eng::GameObject* banner = scene.FindAny("Canvas_UI")) AddNoticeBanner(*banner);
    // The talk target on the player and the conversation menu above the controls.
    if (controller) AddTalkToWorld(scene, *controller);
    if (controller && view != View::Street) AddPromptsToWorld(scene, *controller);
}

}  // namespace

void RegisterWorldScene(eng::Engine& engine, const std::filesystem::path& dataFolder) {
    RegisterTemplates(engine);
    engine.scenes().Register(
        "world", [dataFolder](eng::Scene& s) { BuildWorld(s, View::FlyOver, dataFolder); });
    // The same world seen from the street by a walking camera.
    engine.scenes().Register(
        "town-street", [dataFolder](eng::Scene& s) { BuildWorld(s, View::Street, dataFolder); });
}

}  // namespace vornet::scenes
