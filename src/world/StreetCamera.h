#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Core.h"

namespace vornet::world {

// A walker's view at eye height: strolls along a route through the town (the main street past
// the shops, the school gate, the walk up to the school) at walking pace, looking ahead and a
// little to the side. The view of the "town-street" scene, for looking at the town from where
// a player stands and for the screenshot tests and benchmarks.
class StreetCamera : public eng::Component {
  public:
    std::vector<glm::vec3> route;  // points at eye height, walked in order and back
    float speed = 1.4f;            // metres per second of unscaled time
    float travelled = 0.0f;

    StreetCamera();
    void LateUpdate() override;
    void Place();
    void Inspect(eng::Inspector& in) const override { in.Field("travelled", travelled); }
};

}  // namespace vornet::world
