/*
 * Copies the angles last published by Clock::Update onto this clock's own hands just before
 * drawing; a hand that is not set is skipped.
 */
#include "src/day/ClassRoomClock.h"

#include "engine/core/Core.h"
#include "src/day/Clock.h"

namespace vornet {

void ClassRoomClock::OnWillRenderObject() {
    if (pointerMinutes) pointerMinutes->transform().SetLocalEulerAngles(Clock::MinutesAngle);
    if (pointerHours) pointerHours->transform().SetLocalEulerAngles(Clock::HoursAngle);
}

void ClassRoomClock::Inspect(eng::Inspector& in) const {
    in.Field("pointerMinutes", pointerMinutes);
    in.Field("pointerHours", pointerHours);
}

}  // namespace vornet
