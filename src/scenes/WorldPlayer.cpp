/*
 * Assembles the controllable player and the main camera as object trees and links their components
 * by pointer. BuildPlayer works in dependency order: body and child colliders first, then the
 * controller that refers to them, then the camera that follows the player, and last the
 * controller's links back to that camera. UseStreetView takes the finished camera, switches its
 * follow parts off and puts a walking view in their place. The callbacks from AddPlayerSeams look
 * the player up when they are called, so they can be registered before the player is built.
 */
#include "src/scenes/WorldPlayer.h"

#include <initializer_list>

#include "engine/core/Core.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "src/appearance/CharacterLibrary.h"
#include "src/appearance/PlayerModel.h"
#include "src/behaviour/CharacterFigure.h"
#include "src/core/VariableMgr.h"
#include "src/core/WorldSeams.h"
#include "src/day/GameMgr.h"
#include "src/player/CameraMode.h"
#include "src/player/OrbitCam.h"
#include "src/player/OrbitCamKeys.h"
#include "src/player/OrbitCamMouse.h"
#include "src/player/PickPoint.h"
#include "src/player/TPSPlayer.h"
#include "src/player/ViewSwitch.h"
#include "src/world/FixedPositions.h"
#include "src/world/FlyOverCamera.h"
#include "src/world/StreetCamera.h"

namespace vornet::scenes {

namespace {

constexpr int kPlayerLayer = VariableMgr::kLayerPlayer;
constexpr float kRadius = 0.3f;
constexpr float kLookAtHeight = 1.3f;
constexpr float kReachHeight = 0.9f, kReachAhead = 0.35f, kReachRadius = 0.45f;

// Null when the registry slot is empty or holds something other than a TPSPlayer, so callers test
// the result before using it.
TPSPlayer* ThePlayer() {
    return dynamic_cast<TPSPlayer*>(VariableMgr::PlayerScript.get());
}

}  // namespace

void AddPlayerSeams(WorldSeams& seams) {
    // With no player in the scene the answer is false: nobody is dead.
    seams.isPlayerDead = [] {
        TPSPlayer* p = ThePlayer();
        return p && p->bDeadFlag;
    };
    // Passes on the result of OnRevive; a missing player counts as a revival that did not happen.
    seams.revivePlayer = [] {
        TPSPlayer* p = ThePlayer();
        return p && p->OnRevive();
    };
}

void UseStreetView(eng::GameObject& camera) {
    // The parts are disabled, not removed, because the controller keeps pointers to the OrbitCam
    // and CameraMode. A part the camera lacks is skipped.
    for (eng::Component* c : std::initializer_list<eng::Component*>{
             camera.GetComponent<ViewSwitch>(), camera.GetComponent<OrbitCam>(),
             camera.GetComponent<OrbitCamKeys>(), camera.GetComponent<OrbitCamMouse>(),
             camera.GetComponent<CameraMode>(), camera.GetComponent<world::FlyOverCamera>()})
        if (c) c->SetEnabled(false);
    // Replaces the 50 degree lens set by BuildPlayer with 60 degrees; the far clip of 1500 stays
    // as it was.
    if (auto* lens = camera.GetComponent<eng::Camera>()) {
        lens->nearClip = 0.3f;
        lens->fieldOfView = 60.0f;
    }
    camera.AddComponent<world::StreetCamera>()->Place();
}

TPSPlayer* BuildPlayer(eng::Scene& scene) {
    // The player's capsule and its look collider overlap by design; they never push each
    // other. Ground probes and sight rays are queries, which the matrix does not filter.
    scene.System<eng::PhysicsWorld>().layers().Set(kPlayerLayer, kPlayerLayer, false);

    eng::GameObject* player = scene.CreateGameObject("Player");
    player->SetTag("Player");
    player->SetLayer(kPlayerLayer);
    player->transform().SetPositionAndRotation(world::kPlayerStart, eng::math::Euler(0, 180, 0));
    // The stand-in figure shows only while there is no generated body.
    player->AddComponent<CharacterFigure>()->SetLook(3, 0);
    auto* body = player->AddComponent<eng::CapsuleCollider>();
    body->SetRadius(kRadius);
    body->SetHeight(1.4f);
    body->SetCenter({0.0f, 1.0f, 0.0f});
    auto* rb = player->AddComponent<eng::Rigidbody>();
    rb->SetUseGravity(false);  // the controller falls by itself
    // Without this, contacts could tip the capsule over.
    rb->SetFreezeRotation(true);
    auto* model = player->AddComponent<PlayerModel>();
    model->FemaleModel = CharacterLibrary::PlayerBodies("Female");
    model->MaleModel = CharacterLibrary::PlayerBodies("Male");

    eng::GameObject* look = scene.CreateGameObject("LookCollider", &player->transform());
    look->SetTag("LookPlayer");
    look->SetLayer(kPlayerLayer);
    // Shares the body's radius; its height and centre are left at the collider's defaults here.
    auto* lookCapsule = look->AddComponent<eng::CapsuleCollider>();
    lookCapsule->SetRadius(kRadius);

    // A child of the player, so it moves along with it. The orbit camera, its keys and the presets
    // all take this one point as their target.
    eng::GameObject* target = scene.CreateGameObject("CameraTarget", &player->transform());
    target->SetLayer(kPlayerLayer);
    target->transform().SetLocalPosition({0.0f, kLookAtHeight, 0.0f});

    auto* controller = player->AddComponent<TPSPlayer>();
    controller->m_PlayerModel = model;
    controller->LookCollider = lookCapsule;

    // The reach in front of the chest that finds the zones the player stands at.
    eng::GameObject* reach = scene.CreateGameObject("PickPoint", &player->transform());
    reach->SetLayer(kPlayerLayer);
    // Relative to the player's origin the sphere covers local z from -0.10 to 0.80 (0.35 ± 0.45)
    // and heights from 0.45 to 1.35, so it also catches zones the player already stands inside.
    reach->transform().SetLocalPosition({0.0f, kReachHeight, kReachAhead});
    auto* reachSphere = reach->AddComponent<eng::SphereCollider>();
    reachSphere->SetRadius(kReachRadius);
    // A trigger reports overlaps without pushing the player or the things it touches.
    reachSphere->SetTrigger(true);
    auto* pick = reach->AddComponent<PickPoint>();
    // The link goes both ways: the pick point knows its controller and the controller its pick
    // point.
    pick->player = controller;
    controller->pickpont = pick;
    // A revival, by the reward or the console, ends the game-over screen and resumes the day.
    controller->onRevived = [] {
        // Looked up at the moment of revival, since the manager may not exist when the player is
        // built. A missing manager, component or canvas skips the hiding, but the game task is
        // still set to 0.
        eng::GameObject* g = VariableMgr::gameMgr.get();
        if (GameMgr* day = g ? g->GetComponent<GameMgr>() : nullptr)
            if (day->GameOverCanvas) day->GameOverCanvas->SetActive(false);
        GameMgr::SetGameTask(0);
    };

    // BuildWorld finds this object by the name "MainCamera" to apply the street view, so the name
    // must match there.
    eng::GameObject* camera = scene.CreateGameObject("MainCamera");
    camera->SetTag("MainCamera");
    auto* lens = camera->AddComponent<eng::Camera>();
    lens->farClip = 1500.0f;
    lens->fieldOfView = 50.0f;
    camera->AddComponent<world::FlyOverCamera>()->Place();
    auto* orbit = camera->AddComponent<OrbitCam>();
    orbit->Target = target;
    orbit->Player = player;
    // Asks the object it is handed instead of capturing the controller; an object without a
    // TPSPlayer counts as not aiming.
    orbit->playerAimsGun = [](const eng::GameObject& p) {
        auto* c = p.GetComponent<TPSPlayer>();
        return c && c->IsGrabGun();
    };
    // Play starts close behind the player; the pad turns the camera only without easing.
    orbit->Distance = 2.7f;
    orbit->Tilt = 20.0f;
    orbit->Smoothing = false;
    orbit->AutoSetIgnoreLayers = true;  // the player's own layer never pulls the camera in
    camera->AddComponent<OrbitCamKeys>()->Target = target;
    camera->AddComponent<OrbitCamMouse>();
    auto* presets = camera->AddComponent<CameraMode>();
    presets->TargetObj = target;
    // These links have to wait until here because the camera is built after the controller.
    controller->m_OrbitCom = orbit;
    controller->m_CameraMode = presets;
    camera->AddComponent<ViewSwitch>();
    return controller;
}

}  // namespace vornet::scenes
