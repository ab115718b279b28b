#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {

// A light at its object's position that fades to nothing at `range`. The renderer lights each
// frame with the few enabled ones nearest the camera (RenderSettings::maxPointLights); a light
// with intensity 0 is skipped.
class PointLight : public Component {
  public:
    glm::vec3 colour{1.0f, 0.85f, 0.6f};
    float intensity = 1.0f;
    float range = 10.0f;  // metres

    void Inspect(Inspector& in) const override {
        in.Field("colour", colour);
        in.Field("intensity", intensity);
        in.Field("range", range);
    }
};

}  // namespace eng
