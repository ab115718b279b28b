#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Core.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "src/audio/Register.h"
#include "src/core/SaveData.h"
#include "src/core/VariableMgr.h"
#include "src/platform/ProcessState.h"
#include "src/player/FootStep.h"
#include "src/player/Pad.h"
#include "src/player/TPSPlayer.h"
#include "src/world/PositionMgr.h"

using namespace vornet;

namespace {

constexpr float kStep = 0.02f;  // one frame is one physics step here

// A floor (top at 0) on the ground layer, a wall 3 units ahead (+Z), a camera looking along
// +Z, and the player standing on the floor, built as the town builds it but without a body.
struct PlayerFixture : ::testing::Test {
    eng::Engine engine;
    eng::AudioSystem& audio =
        engine.AddSystem<eng::AudioSystem>(engine, std::make_unique<eng::NullAudioBackend>());
    eng::Scene& scene = engine.activeScene();
    TPSPlayer* player = nullptr;
    eng::CapsuleCollider* look = nullptr;
    eng::GameObject* wall = nullptr;

    void SetUp() override {
        vornet::ResetForProcessStart();
        engine.time().fixedDeltaTime = kStep;
        eng::GameObject* floor = scene.CreateGameObject("Floor");
        floor->SetLayer(13);
        floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<eng::BoxCollider>()->SetSize({100.0f, 1.0f, 100.0f});
        wall = scene.CreateGameObject("Wall");
        wall->SetLayer(17);
        wall->transform().SetPosition({0.0f, 1.5f, 3.0f});
        wall->AddComponent<eng::BoxCollider>()->SetSize({10.0f, 3.0f, 0.2f});
        eng::GameObject* camera = scene.CreateGameObject("MainCamera");
        camera->SetTag("MainCamera");
        camera->transform().SetPositionAndRotation({0.0f, 2.0f, -3.0f},
                                                   eng::math::Euler(20.0f, 0.0f, 0.0f));
        scene.System<eng::PhysicsWorld>().layers().Set(26, 26, false);
        eng::GameObject* p = scene.CreateGameObject("Player");
        p->SetTag("Player");
        p->SetLayer(26);
        auto* body = p->AddComponent<eng::CapsuleCollider>();
        body->SetRadius(0.3f);
        body->SetHeight(1.4f);
        body->SetCenter({0.0f, 1.0f, 0.0f});
        auto* rb = p->AddComponent<eng::Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetFreezeRotation(true);
        eng::GameObject* l = scene.CreateGameObject("LookCollider", &p->transform());
        l->SetTag("LookPlayer");
        l->SetLayer(26);
        look = l->AddComponent<eng::CapsuleCollider>();
        player = p->AddComponent<TPSPlayer>();
        player->LookCollider = look;
        VariableMgr::soundMgr = CreateSoundMgr(scene);
        Steps(2);
    }
    void TearDown() override { vornet::ResetForProcessStart(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.Tick(kStep);
    }
    glm::vec3 Position() const { return player->transform().position(); }
    int Played(std::string_view clip) const {
        int n = 0;
        for (const auto& p : audio.played())
            n += p.name == clip;
        return n;
    }
    float Height() const { return Position().y; }
    // Presses A as the pad does, then lets `n` steps pass; the highest point reached.
    float JumpAndWatch(int n) {
        player->OnJump_A();
        float top = Height();
        for (int i = 0; i < n; ++i) {
            Steps(1);
            top = std::max(top, Height());
        }
        return top;
    }
};

TEST_F(PlayerFixture, WalksRelativeToTheCameraAndStopsAtAWall) {
    EXPECT_TRUE(player->bGround);
    EXPECT_NEAR(Height(), 0.0f, 1e-4f);
    // The camera looks along +Z (pitched down): the stick's up walks +Z at 6 units a second.
    Pad::Move({0.0f, 1.0f});
    Steps(10);
    EXPECT_NEAR(Position().z, 6.0f * 10 * kStep, 0.05f);
    EXPECT_NEAR(Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(player->g_speed, 6.0f, 1e-4f);
    // Into the wall for two seconds: the body stays in front of it (face at 2.9, radius 0.3).
    Steps(100);
    EXPECT_LT(Position().z, 2.9f - 0.25f);
    EXPECT_GT(Position().z, 2.0f);
    EXPECT_NEAR(Height(), 0.0f, 1e-3f);
    // A camera turned to face +X makes the same stick walk +X.
    Pad::Move({0.0f, 0.0f});
    Steps(1);
    player->cameraObject->transform().SetRotation(eng::math::Euler(20.0f, 90.0f, 0.0f));
    const glm::vec3 before = Position();
    Pad::Move({0.0f, 1.0f});
    Steps(10);
    EXPECT_NEAR(Position().x - before.x, 1.2f, 0.05f);
    EXPECT_NEAR(Position().z - before.z, 0.0f, 0.05f);
}

TEST_F(PlayerFixture, WalkingWithYHeldIsCappedAtHalfSpeed) {
    Pad::Move({0.0f, 1.0f});
    Pad::OnPress_Y();
    Steps(5);
    EXPECT_NEAR(player->g_speed, 3.0f, 1e-4f);
    // Slower than the cap stays as it is.
    Pad::Move({0.0f, 0.3f});
    Steps(1);
    EXPECT_NEAR(player->g_speed, 1.8f, 1e-4f);
    // Item 15 slows the speed to 0.4 of the stick, and the cap is for empty hands only.
    Pad::Move({0.0f, 1.0f});
    player->WeponNo = 15;
    Steps(1);
    EXPECT_NEAR(player->g_speed, 6.0f * 0.4f, 1e-4f);
}

TEST_F(PlayerFixture, JumpsOnlyFromTheGroundUnlessAnAirJumpIsAllowed) {
    const float top = JumpAndWatch(40);
    EXPECT_GT(top, 1.5f);  // about 2.1 units at 0.2 per step
    EXPECT_FALSE(player->bGround);
    // A second press in the air does nothing: the climb has stopped and the fall goes on.
    const float falling = player->m_gravity;
    player->OnJump_A();
    EXPECT_FLOAT_EQ(player->m_gravity, falling);
    EXPECT_LE(player->m_jump, 0.0f);
    Steps(60);
    EXPECT_TRUE(player->bGround);
    EXPECT_NEAR(Height(), 0.0f, 1e-3f);

    // With air jumps on, every press resets the climb and clears the fall: it stays aloft.
    player->SetInfiniteJump(true);
    JumpAndWatch(20);
    player->OnJump_A();
    EXPECT_FLOAT_EQ(player->m_jump, 0.2f);
    EXPECT_FLOAT_EQ(player->m_gravity, 0.0f);
    player->SetSuperJump(true);
    player->OnJump_A();
    EXPECT_FLOAT_EQ(player->m_jump, 0.4f);
}

TEST_F(PlayerFixture, OnlyAPlainGroundJumpPlaysTheJumpSound) {
    struct Case {
        const char* what;
        void (*setup)(TPSPlayer&);
        bool sound;
        float climb;
    };
    const Case cases[] = {
        {"from the ground", [](TPSPlayer&) {}, true, 0.2f},
        {"super jump from the ground", [](TPSPlayer& p) { p.bSuperJump = true; }, true, 0.4f},
        {"air jumps allowed", [](TPSPlayer& p) { p.bInfiniteJump = true; }, false, 0.2f},
        {"the magic item", [](TPSPlayer& p) { p.WeponNo = 7; }, false, 0.2f},
        {"body accessory 22", [](TPSPlayer&) { SaveData::BodyNo_Female = 22; }, false, 0.2f},
        {"body accessory 23", [](TPSPlayer&) { SaveData::BodyNo_Female = 23; }, false, 0.2f},
        {"head accessory 9", [](TPSPlayer&) { SaveData::HatNo_Female = 9; }, true, 0.4f},
        {"costume 13 crouching",
         [](TPSPlayer& p) {
             SaveData::CostumeNo_Female = 13;
             p.animstate = "crouch";
         },
         false, 0.25f},
    };
    for (const Case& c : cases) {
        const int before = Played("jump");
        c.setup(*player);
        player->OnJump_A();
        EXPECT_EQ(Played("jump") - before, c.sound ? 1 : 0) << c.what;
        EXPECT_FLOAT_EQ(player->m_jump, c.climb) << c.what;
        EXPECT_FLOAT_EQ(player->m_gravity, 0.0f) << c.what;
        Steps(120);  // back on the ground, everything as it was
        EXPECT_TRUE(player->bGround) << c.what;
        player->bSuperJump = player->bInfiniteJump = false;
        player->WeponNo = 0;
        player->animstate.clear();
        SaveData::BodyNo_Female = 21;
        SaveData::HatNo_Female = 0;
        SaveData::CostumeNo_Female = 2;
    }
    // A male player in costume 13 has no crouch hop: crouched, it jumps as usual.
    SaveData::GenderNo = 1;
    SaveData::CostumeNo_Male = 13;
    player->animstate = "crouch";
    player->OnJump_A();
    EXPECT_FLOAT_EQ(player->m_jump, 0.2f);
}

TEST_F(PlayerFixture, CrouchingShortensTheWalkAndPushingEndsInTheLowCapsule) {
    struct Case {
        const char* what;
        int gender, costume;
        bool push;
        float speed;  // g_speed with the stick fully forward
        int preset;
    };
    const Case cases[] = {
        {"crouching", 0, 2, false, 6.0f * 0.4f, 1},
        {"crouching in female costume 13", 0, 13, false, 6.0f * 1.5f, 2},
        {"male costume 13 crouches as usual", 1, 13, false, 6.0f * 0.4f, 1},
        {"pushing while crouched", 0, 2, true, 5.0f * 0.4f, 2},
    };
    Pad::Move({0.0f, 1.0f});
    for (const Case& c : cases) {
        SaveData::GenderNo = c.gender;
        SaveData::CostumeNo_Female = SaveData::CostumeNo_Male = c.costume;
        player->PickFlag = c.push;
        player->animstate = "crouch";
        const glm::vec3 before = Position();
        Steps(5);
        EXPECT_NEAR(player->g_speed, c.speed, 1e-4f) << c.what;
        EXPECT_NEAR(glm::distance(Position(), before), c.speed * 5 * kStep, 1e-3f) << c.what;
        EXPECT_EQ(player->CollisionNo, c.preset) << c.what;
        player->transform().SetPosition(glm::vec3(0.0f));
    }
    // Standing again takes the standing capsule back.
    player->PickFlag = false;
    player->animstate = "idle";
    Steps(1);
    EXPECT_EQ(player->CollisionNo, 0);
    EXPECT_FLOAT_EQ(player->GetComponent<eng::CapsuleCollider>()->height(), 1.4f);
}

TEST_F(PlayerFixture, NoGravityBuildsUpInAPoolZone) {
    player->bPoolF = true;
    JumpAndWatch(40);  // the climb is spent after 34 steps
    const float held = Height();
    EXPECT_GT(held, 2.0f);
    Steps(30);
    EXPECT_NEAR(Height(), held, 1e-4f);
    EXPECT_FLOAT_EQ(player->m_gravity, 0.0f);
}

TEST_F(PlayerFixture, CapsulePresetsAreMirroredByTheLookCollider) {
    player->CollisionChange(1);
    auto* body = player->GetComponent<eng::CapsuleCollider>();
    EXPECT_FLOAT_EQ(body->height(), 0.5f);
    EXPECT_EQ(body->center(), glm::vec3(0.0f, 0.7f, 0.0f));
    EXPECT_FLOAT_EQ(look->height(), 0.5f);
    EXPECT_EQ(look->center(), glm::vec3(0.0f, 0.7f, 0.0f));
    EXPECT_FLOAT_EQ(look->radius(), 0.3f);
    player->CollisionChange(7);  // not a preset: the capsule keeps its shape
    EXPECT_FLOAT_EQ(body->height(), 0.5f);
    EXPECT_EQ(player->CollisionNo, 7);
    // Pushing ends in the low preset even where the step chose another first.
    player->PickFlag = true;
    Steps(1);
    EXPECT_EQ(player->CollisionNo, 2);
    EXPECT_FLOAT_EQ(look->height(), 0.8f);
}

TEST_F(PlayerFixture, AHeldItemTakesTheBlowAndRevivalGivesSixteenSeconds) {
    // The item's loose form flies backwards and up out of the hands.
    engine.prefabs().Register("LooseKnife", [](eng::Scene& s) {
        eng::GameObject* g = s.CreateGameObject("LooseKnife");
        g->AddComponent<eng::BoxCollider>()->SetSize(glm::vec3(0.1f, 0.1f, 0.5f));
        g->AddComponent<eng::Rigidbody>();
        return g;
    });
    player->DropWeponList = {"", "", "", "LooseKnife"};
    player->WeponNo = 3;
    SaveData::WeponNo = 3;
    EXPECT_FALSE(player->OnDead());
    EXPECT_FALSE(player->bDeadFlag);
    EXPECT_EQ(player->WeponNo, 0);
    EXPECT_EQ(SaveData::WeponNo, 0);
    eng::GameObject* knife = scene.Find("LooseKnife");
    ASSERT_NE(knife, nullptr);
    EXPECT_NEAR(knife->transform().position().y, 1.0f, 1e-3f);
    const glm::vec3 v = knife->GetComponent<eng::Rigidbody>()->velocity();
    const glm::vec3 back = -player->transform().forward();
    EXPECT_NEAR(v.y, 10.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(glm::vec3(v.x, 0.0f, v.z), back), 1.0f, 1e-3f);
    EXPECT_TRUE(player->OnDead());
    EXPECT_TRUE(player->bDeadFlag);
    EXPECT_FALSE(player->OnDead());
    EXPECT_FALSE(player->GetComponent<eng::CapsuleCollider>()->enabled());
    EXPECT_TRUE(player->GetComponent<eng::Rigidbody>()->isKinematic());
    // Dead, the stick moves nothing.
    const glm::vec3 at = Position();
    Pad::Move({0.0f, 1.0f});
    Steps(10);
    EXPECT_EQ(Position(), at);
    EXPECT_FLOAT_EQ(Pad::values.m_InputY, 0.0f);

    bool resumed = false;
    player->onRevived = [&resumed] { resumed = true; };
    EXPECT_TRUE(player->OnRevive());
    EXPECT_TRUE(resumed);
    EXPECT_FALSE(player->OnRevive());
    EXPECT_TRUE(player->GetComponent<eng::CapsuleCollider>()->enabled());
    EXPECT_FALSE(player->GetComponent<eng::Rigidbody>()->isKinematic());
    Steps(int(15.9f / kStep));
    EXPECT_FALSE(player->OnDead());  // still invulnerable
    Steps(int(0.2f / kStep));
    EXPECT_LE(player->m_MutekiCount, 0.0f);
    EXPECT_TRUE(player->OnDead());
}

TEST_F(PlayerFixture, WarpsToThePlaceOrLiftsTheRiddenVehicleAboveIt) {
    eng::GameObject* placesObj = scene.CreateGameObject("PositionMgr");
    auto* places = placesObj->AddComponent<PositionMgr>();
    eng::GameObject* point = scene.CreateGameObject("Warp 0");
    point->transform().SetPositionAndRotation({5.0f, 0.0f, -4.0f}, eng::math::Euler(0, 90, 0));
    places->WarpPosObjList.push_back(point);
    VariableMgr::posmgr = placesObj;
    player->Warp(0);
    EXPECT_EQ(Position(), glm::vec3(5.0f, 0.0f, -4.0f));
    EXPECT_NEAR(player->transform().eulerAngles().y, 90.0f, 1e-3f);

    // Riding, the vehicle goes to the place, 2 units up, and the player with it.
    eng::GameObject* vehicle = scene.CreateGameObject("Vehicle");
    player->transform().SetParent(&vehicle->transform(), false);
    player->transform().SetLocalPosition(glm::vec3(0.0f));
    EXPECT_TRUE(player->IsCar());
    player->Warp(0);
    EXPECT_NEAR(glm::distance(vehicle->transform().position(), glm::vec3(5.0f, 2.0f, -4.0f)), 0.0f,
                1e-4f);
    EXPECT_NEAR(glm::distance(Position(), glm::vec3(5.0f, 2.0f, -4.0f)), 0.0f, 1e-4f);
}

TEST_F(PlayerFixture, FallingOutOfTheWorldPutsThePlayerBack) {
    player->transform().SetPosition({0.0f, -149.0f, 0.0f});
    Steps(40);
    EXPECT_NEAR(Position().x, TPSPlayer::kFallBackPlace.x, 1e-3f);
    EXPECT_NEAR(Position().z, TPSPlayer::kFallBackPlace.z, 1e-3f);
}

TEST_F(PlayerFixture, AFootComingDownOnTheGroundWhileWalkingIsAStep) {
    // A stand-in foot bone under the player; the test lifts and plants it as a walk would.
    eng::GameObject* bone = scene.CreateGameObject("RightFoot", &player->transform());
    player->rightFootObj = FootStep::AddTo(*bone, FootStep::kRightName, *player);
    auto plant = [&](bool down) {
        bone->transform().SetLocalPosition({0.0f, down ? 0.1f : 0.4f, 0.0f});
        Steps(3);
    };
    plant(false);
    EXPECT_EQ(Played("footstep"), 0);  // made in the air: no step yet
    plant(true);
    EXPECT_EQ(Played("footstep"), 0);  // standing still puts a foot down silently
    Pad::Move({0.0f, 1.0f});
    plant(false);
    plant(true);
    EXPECT_EQ(Played("footstep"), 1);
    plant(false);
    plant(true);
    EXPECT_EQ(Played("footstep"), 1);  // a foot settling again at once is the same step
    Steps(10);
    plant(false);
    plant(true);
    EXPECT_EQ(Played("footstep"), 2);
    const glm::vec3 at = *audio.played().back().position;
    EXPECT_NEAR(at.y, 0.1f, 1e-3f);
    // Switched off (the bike, riding, death) the foot is silent, and on again it steps.
    Steps(15);
    player->SwitchFootStep(false);
    plant(false);
    plant(true);
    EXPECT_EQ(Played("footstep"), 2);
    player->SwitchFootStep(true);
    plant(false);
    plant(true);
    EXPECT_EQ(Played("footstep"), 3);
    Steps(15);
    player->OnDead();
    EXPECT_FALSE(player->rightFootObj->activeSelf());
    player->rightFootObj->SetActive(true);  // even a live trigger: the dead make no steps
    plant(false);
    plant(true);
    EXPECT_EQ(Played("footstep"), 3);
}

}  // namespace
