#include "src/world/StreetCamera.h"

#include <cmath>

namespace vornet::world {
namespace {

constexpr float kEye = 0.68f + 1.65f;  // the town floor plus a standing eye

}  // namespace

StreetCamera::StreetCamera()
    : route{{-66.0f, kEye, -45.0f}, {-47.0f, kEye, -44.5f}, {-42.0f, kEye, -34.0f},
            {-31.0f, kEye, 10.0f},  {-31.0f, kEye, 60.0f},  {-10.0f, kEye, 72.0f}} {}

void StreetCamera::LateUpdate() {
    travelled += speed * time().unscaledDeltaTime;
    Place();
}

void StreetCamera::Place() {
    if (route.size() < 2) return;
    float length = 0.0f;
    for (std::size_t i = 1; i < route.size(); ++i)
        length += glm::distance(route[i - 1], route[i]);
    // There and back again, so the view never jumps.
    float d = std::fmod(travelled, 2.0f * length);
    if (d > length) d = 2.0f * length - d;
    auto at = [&](float s) {
        for (std::size_t i = 1; i < route.size(); ++i) {
            const float seg = glm::distance(route[i - 1], route[i]);
            if (s <= seg || i + 1 == route.size())
                return glm::mix(route[i - 1], route[i],
                                std::clamp(s / std::max(seg, 1e-3f), 0.0f, 1.0f));
            s -= seg;
        }
        return route.back();
    };
    const glm::vec3 eye = at(d);
    glm::vec3 ahead = at(std::min(d + 12.0f, length)) - eye;
    if (glm::length(ahead) < 0.5f) ahead = route.back() - route[route.size() - 2];
    // Look ahead, turned a little toward the school (north-east) and slightly up.
    glm::vec3 dir = glm::normalize(glm::normalize(ahead) + glm::vec3(0.25f, 0.08f, 0.35f));
    transform().SetPosition(eye);
    transform().LookAt(eye + dir);
}

}  // namespace vornet::world
