/*
 * Builds a small live world for movement and sense tests and gives them helpers to fill it,
 * advance it and read it back. SetUp resets the process-wide state, prepares the navmesh, then
 * creates the player and publishes it with the masks through VariableMgr, where the code under
 * test can find them. Tests add characters or places, step time in fixed frames and inspect the
 * results. The engine belongs to the fixture, so each test gets a new scene, while the VariableMgr
 * values are static and need the resets.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/GltfReader.h"
#include "engine/core/Core.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "src/behaviour/AIEngine.h"
#include "src/behaviour/HumanAI.h"
#include "src/core/VariableMgr.h"
#include "src/platform/ProcessState.h"
#include "tools/animfixture/RigFixtures.h"

// A flat 60 x 60 floor with its navmesh, the player standing on it (tagged "Player", on the
// player layer, with its look collider), and the registry's player and sight masks as the
// world sets them. Frames are 1/60 s.
class MoveTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;
    eng::Engine engine;
    // Bound from engine, so it must stay declared after it: members are initialised in declaration
    // order.
    eng::Scene& scene = engine.activeScene();
    eng::GameObject* player = nullptr;

    void SetUp() override {
        // Must come before the VariableMgr assignments below, which are part of the state a test
        // starts from.
        vornet::ResetForProcessStart();
        eng::log::SetConsoleLevel(eng::log::Level::Warning);
        eng::NavGeometry floor;
        // The top face is at y = 0, so objects placed at height 0 have their origin on the floor.
        floor.AddBox({-30, -0.2f, -30}, {30, 0, 30});
        auto cache = std::filesystem::temp_directory_path() / "vornet-move-floor.nav";
        // A failure leaves this function with player still null. GoogleTest then skips the test
        // body, but a derived SetUp that called this one carries on, so it must not use player
        // without a check.
        ASSERT_TRUE(scene.System<eng::NavCrowd>().LoadOrBake(floor, {}, cache));
        player = scene.CreateGameObject("Player");
        player->SetTag("Player");
        player->SetLayer(vornet::VariableMgr::kLayerPlayer);
        eng::GameObject* look = scene.CreateGameObject("PlayerLook", &player->transform());
        look->SetTag("LookPlayer");
        look->SetLayer(vornet::VariableMgr::kLayerPlayer);
        look->AddComponent<eng::CapsuleCollider>()->SetCenter({0, 0.9f, 0});
        eng::GameObject* head = scene.CreateGameObject("Head", &player->transform());
        head->transform().SetLocalPosition({0, 1.5f, 0});
        vornet::VariableMgr::PlayerObj = player;
        // Both masks share these layers, so a wall on 17 can block the view of the player and of
        // bodies alike.
        const int blockers = (1 << 17) | (1 << 19) | (1 << 13);
        vornet::VariableMgr::LayerMaskPlayer = (1 << vornet::VariableMgr::kLayerPlayer) | blockers;
        vornet::VariableMgr::LayerMaskShitai = (1 << vornet::VariableMgr::kLayerBodies) | blockers;
    }
    // Runs before the fixture's members are destroyed, so the engine still exists during the
    // reset.
    void TearDown() override { vornet::ResetForProcessStart(); }

    // A character facing +z with its agent, movement engine and an animator (a small test rig
    // with the four parameters the engine writes) under it.
    vornet::AIEngine* Character(glm::vec3 at, const char* name = "walker") {
        eng::GameObject* g = scene.CreateGameObject(name);
        g->transform().SetPosition(at);
        auto* agent = g->AddComponent<eng::NavMeshAgent>(eng::NavAgentParams{0.3f, 1.6f, 0.0f});
        auto* ai = g->AddComponent<vornet::AIEngine>();
        // The agent and the animator have to exist by now, as the movement engine is handed both
        // here.
        ai->SetAI(MakeAnimator(*g), agent);
        return ai;
    }
    static eng::anim::Animator* AnimatorOf(const vornet::AIEngine* ai) {
        // The animator sits on the "Model" object that MakeAnimator puts under the character,
        // hence the search through children.
        return ai->gameObject().GetComponentInChildren<eng::anim::Animator>();
    }
    eng::anim::Animator* MakeAnimator(eng::GameObject& owner) {
        auto& system = eng::anim::AnimationSystem::Of(engine);
        auto model = system.models().LoadFromBytes("test/Arm", vornet::fixtures::ArmGlb());
        std::string error;
        auto controller = eng::anim::ParseController(std::string_view(kController), "move", error);
        EXPECT_TRUE(model && controller) << error;
        eng::GameObject* root = eng::anim::Instantiate(scene, *model, "Model");
        root->transform().SetParent(&owner.transform(), false);
        auto* a = root->AddComponent<eng::anim::Animator>();
        a->Setup(model, controller);
        return a;
    }
    // There is one state and no transition, so writing the parameters can't move the rig out of
    // Rest.
    static constexpr const char* kController = R"({
      "parameters": [
        {"name": "speed", "type": "float"}, {"name": "sit", "type": "bool"},
        {"name": "SitTrigger", "type": "trigger"}, {"name": "SlashTrigger", "type": "trigger"}
      ],
      "layers": [{"name": "Base", "defaultState": "Rest",
                  "states": [{"name": "Rest", "clip": "Rest"}]}]
    })";
    eng::GameObject* Place(glm::vec3 at, float yaw = 0.0f) {
        eng::GameObject* g = scene.CreateGameObject("place");
        g->transform().SetPositionAndRotation(at, eng::math::Euler(0, yaw, 0));
        return g;
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses
        // none: 0.01 s gives int(1.1) = 1 tick, 0.005 s gives int(0.8) = 0.
        for (int i = 0; i < int(seconds * 60.0f + 0.5f); ++i)
            engine.Tick(kDt);
    }
    static eng::Inspector::Json Fields(const eng::Component& c) {
        eng::Inspector in;
        c.Inspect(in);
        return in.fields();
    }
    static float Yaw(const eng::Transform& t) { return eng::math::EulerAngles(t.rotation()).y; }
};
