#pragma once
#include "engine/core/Core.h"

namespace eng {
class Camera;
}

namespace vornet::world {

// Hands the time of day and the weather to the renderer each frame: the sky (gradient, sun,
// moon, stars, clouds), the sun's or moon's direction and colour, the ambient light, the fog
// and how far shadows reach, from the "TimeWeather" service and the colours of SkyAt. Without
// a renderer (headless runs) it only keeps `night` for the town's lights.
class SkyLight : public eng::Component {
  public:
    float night = 0.0f;  // 0 day .. 1 night, as last derived

    void LateUpdate() override;
    void Inspect(eng::Inspector& in) const override { in.Field("night", night); }

  private:
    // Found once (and again only when it is gone): looking it up scans the whole scene.
    eng::Handle<eng::Camera> camera_;
};

}  // namespace vornet::world
