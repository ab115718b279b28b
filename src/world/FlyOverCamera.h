#pragma once
#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/Core.h"

namespace vornet::world {

// The view from the air: circles the town and looks at its middle. It serves as the camera
// while the player has no controller of its own; the follow camera takes over from it.
class FlyOverCamera : public eng::Component {
  public:
    glm::vec3 center{-35.0f, 0.0f, -10.0f};  // the middle of the town
    float radius = 230.0f;
    float height = 260.0f;
    float degreesPerSecond = 4.0f;
    float angle = 200.0f;

    void LateUpdate() override {
        angle = std::fmod(angle + degreesPerSecond * time().unscaledDeltaTime, 360.0f);
        Place();
    }
    void Place() {
        float a = angle * eng::math::kDeg2Rad;
        glm::vec3 eye = center + glm::vec3(std::sin(a) * radius, height, std::cos(a) * radius);
        transform().SetPosition(eye);
        transform().LookAt(center);
    }
    void Inspect(eng::Inspector& in) const override {
        in.Field("center", center);
        in.Field("radius", radius);
        in.Field("height", height);
        in.Field("angle", angle);
    }
};

}  // namespace vornet::world
