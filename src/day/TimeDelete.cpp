/*
 * Adds up frame time in `now` and destroys the object once it exceeds `timer`.
 */
#include "src/day/TimeDelete.h"

#include "engine/core/Core.h"

namespace vornet {

void TimeDelete::Update() {
    now += time().deltaTime;
    if (now > timer) scene().Destroy(&gameObject());
}

void TimeDelete::Inspect(eng::Inspector& in) const {
    in.Field("timer", timer);
    in.Field("now", now);
}

}  // namespace vornet
