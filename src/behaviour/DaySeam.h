#pragma once
#include "engine/core/Core.h"
#include "src/core/WorldSeams.h"

namespace vornet {

// The school day's phase as the characters read it. The day machine sits a layer above the
// characters, so it fills the world's `dayPhase` seam (BuildSchoolDay) and checks at compile
// time that these numbers are its own; a world without it reads as `Defalut`, the night, when
// nobody has an errand.
struct DaySeam {
    enum class Phase {
        Morning = 0,
        Attendance = 1,
        Lesson1 = 2,
        Break1 = 3,
        Lesson2 = 4,
        Break2 = 5,
        Lesson3 = 6,
        Lunch = 7,
        Lesson4 = 8,
        Break4 = 9,
        Lesson5 = 10,
        HomeRoom = 11,
        Club = 12,
        ReturnHome = 13,
        Defalut = 14,
    };

    static Phase Current(eng::Scene& scene) {
        const WorldSeams* seams = WorldSeams::Of(scene);
        if (!seams || !seams->dayPhase) return Phase::Defalut;
        const int n = seams->dayPhase();
        return n >= 0 && n <= int(Phase::Defalut) ? Phase(n) : Phase::Defalut;
    }
};

}  // namespace vornet
