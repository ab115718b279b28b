#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace vornet {

// Local rotation angles (degrees about x, y, z) of the school clock's hands, shared by every
// classroom clock.
struct ClockState {
    glm::vec3 MinutesAngle = glm::vec3(0.0f);
    glm::vec3 HoursAngle = glm::vec3(0.0f);
};

// The school's main clock: turns its hands to `hour` and `minutes` each frame and publishes the
// hand angles so that every classroom clock shows the same time.
class Clock : public eng::Component {
  public:
    int minutes = 0;
    int hour = 0;
    eng::Handle<eng::GameObject> pointerMinutes;
    eng::Handle<eng::GameObject> pointerHours;

    // Local rotation angles (degrees about x, y, z) of the hands, shared by all clocks.
    // The process-wide fields (src/platform/ProcessState.h), read under their own names.
    static ClockState processWide;
    static inline glm::vec3& MinutesAngle = processWide.MinutesAngle;
    static inline glm::vec3& HoursAngle = processWide.HoursAngle;

    void Update() override;
    void Inspect(eng::Inspector& in) const override;
};

}  // namespace vornet
