#pragma once
#include <functional>

namespace vornet {

// The school day's phase as the characters read it. The day machine sits a layer above the
// characters, so the world installs `phase` (reading GameMgr's state); an empty seam reads as
// `Defalut`, the night, when nobody has an errand. The numbers are GameMgr::State's, which the
// world checks at compile time.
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
    static inline std::function<Phase()> phase;

    static Phase Current() { return phase ? phase() : Phase::Defalut; }
    static void ResetForProcessStart() { phase = nullptr; }
};

}  // namespace vornet
