/*
 * Moves the camera to a numbered preset by easing a distance and a look-at offset over several
 * frames. A request is just a number in m_Index, set by SetCameraMode or Add; Update looks it up
 * with Preset, steps toward it and hands the distance to OrbitCam. On arrival m_Index returns to
 * 0, which Preset rejects, so Update then leaves OrbitCam alone until the next request.
 */
#include "src/player/CameraMode.h"

#include <cmath>

#include "src/player/OrbitCam.h"

namespace vornet {

namespace {

constexpr float kDistanceRate = 4.0f;  // units per second
constexpr float kOffsetRate = 20.0f, kGunOffsetRate = 5.0f;
constexpr float kGunTilt = 20.0f;

// Turns the direction from a to b by angle while the length changes linearly, so the look-at point
// swings round instead of cutting straight across.
glm::vec3 Slerp(glm::vec3 a, glm::vec3 b, float t) {
    t = glm::clamp(t, 0.0f, 1.0f);
    const float la = glm::length(a), lb = glm::length(b);
    // A vector of almost no length has no direction to normalize, so this case blends the
    // components directly.
    if (la < 1e-5f || lb < 1e-5f) return a + (b - a) * t;
    const glm::vec3 na = a / la, nb = b / lb;
    const float angle = std::acos(glm::clamp(glm::dot(na, nb), -1.0f, 1.0f));
    const float len = la + (lb - la) * t;
    // For nearly equal directions sin(angle) is close to 0 and the division below would break
    // down; a straight blend is accurate enough here.
    if (angle < 1e-4f) return (na + (nb - na) * t) * len;
    const glm::vec3 dir =
        (std::sin((1 - t) * angle) * na + std::sin(t * angle) * nb) / std::sin(angle);
    return glm::normalize(dir) * len;
}

}  // namespace

void CameraMode::Start() {
    if (!orbitCamera) orbitCamera = GetComponent<OrbitCam>();
}

void CameraMode::Add() {
    // m_CameraMode remembers the user's place in the cycle apart from m_Index, so a shooting or
    // gun request does not lose it. From 0 the first call gives 1, and 3 wraps to 1.
    m_CameraMode = m_CameraMode >= 3 ? 1 : m_CameraMode + 1;
    m_Index = m_CameraMode;
}

bool CameraMode::Preset(int index, float& dist, glm::vec3& offset) const {
    switch (index) {
        case 1:
            dist = Long_distance;
            offset = NormalPos;
            return true;
        case 2:
            dist = Middle_distance;
            offset = NormalPos;
            return true;
        case 3:
            dist = Short_distance;
            offset = NormalPos;
            return true;
        case 4:
            dist = shooting_distance;
            offset = ShotPos;
            return true;
        case 5:
            dist = SuperLong_distance;
            offset = NormalPos;
            return true;
        case 6:
            dist = Gun_distance;
            offset = GunPos;
            return true;
        default:
            return false;
    }
}

void CameraMode::Update() {
    float goal = 0.0f;
    glm::vec3 offset{0.0f};
    if (!Preset(m_Index, goal, offset)) return;
    const float dt = time().deltaTime;
    const float a = kDistanceRate * dt;
    eng::GameObject* point = TargetObj.get();
    // Read before m_Index is cleared below, so the arrival frame still sets the gun's tilt.
    const bool gun = m_Index == 6;
    // The blend starts from the current position each frame, so the point slows as it nears the
    // offset; at the rate of 20, a frame of 0.05 s or more covers the whole way.
    if (point)
        point->transform().SetLocalPosition(Slerp(point->transform().localPosition(), offset,
                                                  (gun ? kGunOffsetRate : kOffsetRate) * dt));
    // Less than one step left means arrival, which stops the distance from swinging back and forth
    // past the goal. From 5.0 to 2.7 with dt 0.02 the step is 0.08: 28 steps leave 0.06, and the
    // next update snaps to 2.7 and places the point exactly.
    if (std::fabs(distance - goal) < a) {
        m_Index = 0;
        distance = goal;
        if (point) point->transform().SetLocalPosition(offset);
    } else {
        distance += distance < goal ? a : -a;
    }
    if (OrbitCam* cam = orbitCamera.get()) {
        cam->Distance = distance;
        if (gun) cam->Tilt = kGunTilt;
    }
}

void CameraMode::Inspect(eng::Inspector& in) const {
    in.Field("m_CameraMode", m_CameraMode);
    in.Field("m_Index", m_Index);
    in.Field("distance", distance);
    in.Field("Short_distance", Short_distance);
    in.Field("Middle_distance", Middle_distance);
    in.Field("Long_distance", Long_distance);
    in.Field("SuperLong_distance", SuperLong_distance);
    in.Field("Gun_distance", Gun_distance);
}

}  // namespace vornet
