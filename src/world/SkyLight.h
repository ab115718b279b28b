#pragma once
#include "engine/core/Core.h"

namespace eng {
class Camera;
}

namespace vornet::world {

// Hands the time of day to the renderer each frame: the sun's direction and colour, the
// ambient light and the sky (the camera's clear colour and the fog) from the "TimeWeather"
// service. Without a renderer (headless runs) it does nothing.
class SkyLight : public eng::Component {
  public:
    float ambientShare = 0.55f;  // how much of the sky colour lights the shadows

    void LateUpdate() override;
    void Inspect(eng::Inspector& in) const override { in.Field("ambientShare", ambientShare); }

  private:
    // Found once (and again only when it is gone): looking it up scans the whole scene.
    eng::Handle<eng::Camera> camera_;
};

}  // namespace vornet::world
