#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Lines.h"

namespace eng {
class Camera;
}

namespace vornet::world {

// Rain or snow round the camera while the clock's weather calls for it (see SkyAt): streaks
// or flakes in a box that follows the view, drawn as one batch of line segments. Only runs
// when a window draws (headless runs keep the game's seeded sequence untouched either way:
// the drops have their own random numbers).
class WeatherFall : public eng::Component {
  public:
    int drops = 900;
    float halfSize = 14.0f;  // metres around the camera

    void LateUpdate() override;
    void Inspect(eng::Inspector& in) const override { in.Field("falling", int(falling_.size())); }

  private:
    float Next();
    std::vector<glm::vec3> falling_;
    std::vector<eng::LineSegment> segments_;
    std::uint32_t random_ = 12345u;
    eng::Handle<eng::Camera> camera_;
};

}  // namespace vornet::world
