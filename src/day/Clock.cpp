/*
 * Turns hour and minutes into hand angles, publishes them for the classroom clocks, then turns its
 * own hands if it has any.
 */
#include "src/day/Clock.h"

#include "engine/core/Core.h"
#include "src/platform/ProcessState.h"

namespace vornet {

ClockState Clock::processWide;
namespace {
const ProcessState kReset{[] { Clock::processWide = {}; }};
}  // namespace

void Clock::Update() {
    MinutesAngle = {0.0f, 0.0f, 6.0f * float(minutes)};
    // The hour hand creeps with the minutes: 8:30 gives 15 + 240 = 255 degrees, and the minute
    // hand 180.
    HoursAngle = {0.0f, 0.0f, 0.5f * float(minutes) + 30.0f * float(hour)};
    if (pointerMinutes) pointerMinutes->transform().SetLocalEulerAngles(MinutesAngle);
    if (pointerHours) pointerHours->transform().SetLocalEulerAngles(HoursAngle);
}

void Clock::Inspect(eng::Inspector& in) const {
    in.Field("minutes", minutes);
    in.Field("hour", hour);
    in.Field("MinutesAngle", MinutesAngle);
    in.Field("HoursAngle", HoursAngle);
}

}  // namespace vornet
