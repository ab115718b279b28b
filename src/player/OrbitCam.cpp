#include "src/player/OrbitCam.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "src/platform/AdsService.h"
#include "src/player/Pad.h"

namespace vornet {

using eng::math::WrapAngle;

bool OrbitCam::AimsGun() const {
    eng::GameObject* p = Player.get();
    return p && playerAimsGun && playerAimsGun(*p);
}

void OrbitCam::Start() {
    if (auto* rb = GetComponent<eng::Rigidbody>()) rb->SetFreezeRotation(true);
    _currDistance = Distance;
    _currRotation = Rotation;
    _currTilt = Tilt;
    ForceFollowBehind();
    // Without the ads service's time switch the camera never looks up from below 20 degrees.
    MinTilt = AdsService::IsTimeEnable() ? -80.0f : 20.0f;
}

void OrbitCam::ForceFollowBehind() {
    if (Smoothing) return;
    if (!AimsGun()) FollowRotationOffset += Pad::values.m_RotationX * 2.0f;
    FollowRotationOffset = WrapAngle(FollowRotationOffset);
    if (bAutoFollow) {
        const float step = kFollowDegreesPerSecond * time().deltaTime;
        if (std::fabs(FollowRotationOffset) <= step)
            FollowRotationOffset = 0.0f;
        else
            FollowRotationOffset -= FollowRotationOffset > 0.0f ? step : -step;
    }
    eng::GameObject* who = Player ? Player.get() : Target.get();
    if (!who) return;
    glm::vec3 back = -who->transform().forward();
    back.y = 0.0f;
    if (glm::length(back) < 1e-5f) return;
    const float heading =
        eng::math::SignedAngle({0, 0, 1}, glm::normalize(back), {0, 1, 0}) + 180.0f;
    Rotation = _currRotation = heading + FollowRotationOffset;
}

void OrbitCam::SnapTo(float distance, float rotation, float tilt) {
    Distance = _currDistance = distance;
    Rotation = _currRotation = rotation;
    Tilt = _currTilt = tilt;
}

void OrbitCam::CheckObstacles() {
    eng::GameObject* target = Target.get();
    if (!target) return;
    if (AutoSetIgnoreLayers && CollisionIgnoreLayerMask == 0)
        CollisionIgnoreLayerMask = 1u << unsigned(target->layer());
    const glm::vec3 from = target->transform().position();
    glm::vec3 toward = transform().position() - from;
    // A camera pulled all the way in sits on the look-at point: the probe then goes the way
    // the camera orbits, or it would find nothing and let the camera jump behind the wall.
    if (glm::length(toward) < 1e-4f)
        toward = eng::math::Euler(_currTilt, _currRotation, 0.0f) * glm::vec3(0.0f, 0.0f, -1.0f);
    eng::PhysicsWorld& physics = eng::PhysicsOf(*this);
    const unsigned mask = ~CollisionIgnoreLayerMask;
    auto hit = physics.SphereCast(from, CameraRadius, toward, Distance, mask);
    // A sweep that starts inside a wall (the player's back against it, closer than the probe's
    // radius) reports it at 0 or not at all; a thin ray along the same line still finds where
    // the wall's face is, so the camera stays in front of it. Otherwise the sphere always meets
    // a wall before the ray.
    if (hit && (hit->gameObject == target || hit->distance <= 1e-4f)) hit.reset();
    auto ray = physics.Raycast(from, toward, Distance, mask);
    if (ray && ray->gameObject != target && (!hit || ray->distance < hit->distance)) hit = ray;
    if (hit) _currDistance = std::max(0.0f, hit->distance - kWallGap);
}

void OrbitCam::Place() {
    eng::GameObject* target = Target.get();
    if (!target) return;
    const glm::quat r = eng::math::Euler(_currTilt, _currRotation, 0.0f);
    transform().SetPositionAndRotation(
        target->transform().position() + r * glm::vec3(0.0f, 0.0f, -_currDistance), r);
}

void OrbitCam::Update() {
    if (!Target) return;
    if (CollisionDetection) CheckObstacles();
    Place();
}

void OrbitCam::LateUpdate() {
    if (!Target) return;
    Rotation = WrapAngle(Rotation);
    Tilt = std::clamp(WrapAngle(Tilt), MinTilt, MaxTilt);
    Distance = std::clamp(Distance, MinDistance, MaxDistance);
    Rotation = std::clamp(Rotation, MinRotation, MaxRotation);
    if (Smoothing) {
        const float dt = time().deltaTime;
        _currRotation = eng::math::LerpAngle(_currRotation, Rotation, dt * RotationDampening);
        _currDistance += (Distance - _currDistance) * std::clamp(dt * ZoomDampening, 0.0f, 1.0f);
        _currTilt = eng::math::LerpAngle(_currTilt, Tilt, dt * TiltDampening);
    } else {
        _currRotation = Rotation;
        _currDistance = Distance;
        _currTilt = Tilt;
    }
    if (FollowBehind) ForceFollowBehind();
    if (CollisionDetection) CheckObstacles();
    Place();
}

void OrbitCam::Inspect(eng::Inspector& in) const {
    in.Field("bAutoFollow", bAutoFollow);
    in.Field("Distance", Distance);
    in.Field("Rotation", Rotation);
    in.Field("Tilt", Tilt);
    in.Field("Smoothing", Smoothing);
    in.Field("MinDistance", MinDistance);
    in.Field("MaxDistance", MaxDistance);
    in.Field("MinTilt", MinTilt);
    in.Field("MaxTilt", MaxTilt);
    in.Field("CollisionDetection", CollisionDetection);
    in.Field("CameraRadius", CameraRadius);
    in.Field("FollowBehind", FollowBehind);
    in.Field("FollowRotationOffset", FollowRotationOffset);
    in.Field("_currDistance", _currDistance);
    in.Field("_currRotation", _currRotation);
    in.Field("_currTilt", _currTilt);
}

}  // namespace vornet
