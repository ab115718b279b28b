#pragma once
#include "engine/core/Core.h"
#include "src/core/DayPhase.h"
#include "src/core/WorldSeams.h"

namespace vornet {

// The school day's phase as the characters read it. The day machine sits a layer above the
// characters, so it fills the world's `dayPhase` seam (BuildSchoolDay); a world without it
// reads as `Defalut`, the night, when nobody has an errand.
struct DaySeam {
    using Phase = DayPhase;

    static Phase Current(eng::Scene& scene) {
        const WorldSeams* seams = WorldSeams::Of(scene);
        if (!seams || !seams->dayPhase) return Phase::Defalut;
        const int n = seams->dayPhase();
        return n >= 0 && n <= int(Phase::Defalut) ? Phase(n) : Phase::Defalut;
    }
};

}  // namespace vornet
