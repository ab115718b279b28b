#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace vornet {

// A classroom's wall clock: whenever it is about to be drawn it copies the main clock's hand
// angles, so every classroom shows the school's time without a clock of its own.
class ClassRoomClock : public eng::Component {
  public:
    eng::Handle<eng::GameObject> pointerMinutes;
    eng::Handle<eng::GameObject> pointerHours;

    void OnWillRenderObject() override;
    void Inspect(eng::Inspector& in) const override;
};

}  // namespace vornet
