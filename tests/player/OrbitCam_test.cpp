#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "src/platform/AdsService.h"
#include "src/platform/ProcessState.h"
#include "src/player/CameraMode.h"
#include "src/player/OrbitCam.h"
#include "src/player/OrbitCamKeys.h"
#include "src/player/OrbitCamMouse.h"
#include "src/player/Pad.h"

using namespace vornet;

namespace {

struct AdsSwitch : BuiltInAdsProvider {
    bool on;
    explicit AdsSwitch(bool v) : on(v) {}
    bool IsTimeEnable() const override { return on; }
};

// A look-at point at the origin, a camera orbiting it 10 units out straight from behind (-Z),
// and a wall that can be put between them.
struct OrbitFixture : ::testing::Test {
    eng::Engine engine;
    eng::Scene& scene = engine.activeScene();
    eng::GameObject* target = nullptr;
    eng::GameObject* wall = nullptr;
    OrbitCam* cam = nullptr;

    void SetUp() override {
        vornet::ResetForProcessStart();
        AdsService::provider = std::make_unique<AdsSwitch>(false);
        target = scene.CreateGameObject("Target");
        target->SetLayer(26);
        wall = scene.CreateGameObject("Wall");
        wall->transform().SetPosition({0.0f, 0.0f, -5.0f});
        wall->AddComponent<eng::BoxCollider>()->SetSize({6.0f, 6.0f, 0.2f});  // face at z -4.9
        eng::GameObject* camera = scene.CreateGameObject("MainCamera");
        cam = camera->AddComponent<OrbitCam>();
        cam->Target = target;
        cam->Smoothing = false;
        cam->Distance = 10.0f;
        cam->Tilt = 30.0f;
    }
    void TearDown() override { vornet::ResetForProcessStart(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Tick(1.0f / 60.0f);
    }
    float CameraDistance() const {
        return glm::distance(cam->transform().position(), target->transform().position());
    }
};

TEST_F(OrbitFixture, PullsInInFrontOfAWallAndBackOutOnceItIsGone) {
    AdsService::provider = std::make_unique<AdsSwitch>(true);  // level views allowed
    cam->Tilt = 0.0f;
    Frames(3);
    // The probe sphere (radius 0.5) touches the wall's face at 4.4; the camera stops 0.05
    // short of that.
    EXPECT_NEAR(CameraDistance(), 4.4f - OrbitCam::kWallGap, 1e-3f);
    EXPECT_NEAR(cam->transform().position().z, -(4.4f - OrbitCam::kWallGap), 1e-3f);
    EXPECT_FLOAT_EQ(cam->Distance, 10.0f);  // the request is kept

    // Backed up closer to the wall than the probe's radius (the sweep starts inside it), the
    // camera still stays in front of the wall, never behind it.
    target->transform().SetPosition({0.0f, 0.0f, -4.6f});
    for (int frame = 0; frame < 4; ++frame) {
        Frames(1);
        EXPECT_NEAR(cam->transform().position().z, -4.9f + OrbitCam::kWallGap, 1e-3f) << frame;
    }
    target->transform().SetPosition({0.0f, 0.0f, 0.0f});

    // Worked out again every frame: with the wall gone the camera is back at its distance.
    wall->SetActive(false);
    Frames(2);
    EXPECT_NEAR(CameraDistance(), 10.0f, 1e-3f);

    // The look-at point's own layer never pulls it in when told to ignore it.
    wall->SetActive(true);
    wall->SetLayer(26);
    cam->AutoSetIgnoreLayers = true;
    Frames(2);
    EXPECT_NEAR(CameraDistance(), 10.0f, 1e-3f);
}

TEST_F(OrbitFixture, TiltStopsAtTwentyDegreesWithoutTheAdsSwitch) {
    wall->SetActive(false);
    Frames(1);
    EXPECT_FLOAT_EQ(cam->MinTilt, 20.0f);
    cam->Tilt = -40.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(cam->Tilt, 20.0f);
    // Looking down 20 degrees: the camera stands above the point by sin(20) of its distance.
    EXPECT_NEAR(cam->transform().position().y, 10.0f * std::sin(glm::radians(20.0f)), 1e-3f);
}

TEST_F(OrbitFixture, TiltGoesLowWithTheAdsSwitchOn) {
    AdsService::provider = std::make_unique<AdsSwitch>(true);
    wall->SetActive(false);
    cam->Tilt = -40.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(cam->MinTilt, -80.0f);
    EXPECT_FLOAT_EQ(cam->Tilt, -40.0f);
}

TEST_F(OrbitFixture, AutoFollowTurnsTheOffsetBackAtEightyDegreesPerSecond) {
    wall->SetActive(false);
    Frames(1);
    cam->Player = target;
    cam->FollowBehind = true;
    cam->FollowRotationOffset = 60.0f;
    cam->bAutoFollow = true;
    Frames(30);  // half a second: 40 degrees back
    EXPECT_NEAR(cam->FollowRotationOffset, 20.0f, 0.5f);
    Frames(30);
    EXPECT_FLOAT_EQ(cam->FollowRotationOffset, 0.0f);
    // Straight behind a player facing +Z.
    EXPECT_NEAR(eng::math::WrapAngle(cam->Rotation), 0.0f, 1e-3f);
}

TEST(CameraModeTest, PresetsEaseAtFourUnitsPerSecondAndLand) {
    eng::Engine engine;
    eng::GameObject* point = engine.activeScene().CreateGameObject("Target");
    eng::GameObject* camera = engine.activeScene().CreateGameObject("MainCamera");
    auto* orbit = camera->AddComponent<OrbitCam>();
    orbit->Smoothing = false;
    auto* mode = camera->AddComponent<CameraMode>();
    mode->TargetObj = point;
    mode->SetCameraMode(1);  // long: 5, from 2.7
    for (int i = 0; i < 30; ++i)
        engine.Tick(1.0f / 60.0f);
    EXPECT_NEAR(mode->distance, 2.7f + 2.0f, 0.05f);
    EXPECT_EQ(mode->m_Index, 1);
    for (int i = 0; i < 30; ++i)
        engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(mode->m_Index, 0);
    EXPECT_FLOAT_EQ(orbit->Distance, 5.0f);
    EXPECT_EQ(point->transform().localPosition(), mode->NormalPos);
    // The user's cycle and the wheel: long, middle, short, then long again.
    mode->Add();
    mode->Add();
    EXPECT_EQ(mode->m_Index, 2);
    mode->Add();
    mode->Add();
    EXPECT_EQ(mode->m_Index, 1);
    EXPECT_EQ(OrbitCamMouse::WheelPreset(1, 1.0f), 2);
    EXPECT_EQ(OrbitCamMouse::WheelPreset(3, 1.0f), 3);
    EXPECT_EQ(OrbitCamMouse::WheelPreset(2, -1.0f), 1);
    EXPECT_EQ(OrbitCamMouse::WheelPreset(0, -1.0f), 1);
}

}  // namespace

// With the look-around switch on, turning the device turns and tilts the camera as the drag
// does (the rate about y turns, twice the rate about x tilts); switched off, or on a device
// without a gyroscope (a rate of 0), it does nothing.
TEST_F(OrbitFixture, GyroscopeTurnsTheCameraOnlyWithTheSwitchOn) {
    eng::Input& input = engine.AddSystem<eng::Input>();
    wall->SetActive(false);
    cam->gameObject().AddComponent<OrbitCamKeys>()->Target = target;
    Frames(1);
    input.raw().gyroRate = {-0.1f, -0.5f, 0.0f};  // radians per second
    const float yaw = cam->Rotation, tilt = cam->Tilt;
    Frames(60);
    EXPECT_FLOAT_EQ(cam->Rotation, yaw);
    EXPECT_FLOAT_EQ(cam->Tilt, tilt);
    input.SetGyroEnabled(true);
    Frames(60);  // one second at 100 and 50 degrees per unit of input
    EXPECT_NEAR(cam->Rotation - yaw, 0.5f * 100.0f, 0.5f);
    EXPECT_NEAR(cam->Tilt - tilt, 2.0f * 0.1f * 50.0f, 0.2f);
}
