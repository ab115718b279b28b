#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace vornet {

// The school's main clock: turns its hands to `hour` and `minutes` each frame and publishes the
// hand angles so that every classroom clock shows the same time.
class Clock : public eng::Component {
  public:
    int minutes = 0;
    int hour = 0;
    eng::Handle<eng::GameObject> pointerMinutes;
    eng::Handle<eng::GameObject> pointerHours;

    // Local rotation angles (degrees about x, y, z) of the hands, shared by all clocks.
    static glm::vec3 MinutesAngle;
    static glm::vec3 HoursAngle;

    void Update() override;
    void Inspect(eng::Inspector& in) const override;
    static void ResetForProcessStart();
};

}  // namespace vornet
