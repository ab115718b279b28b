#pragma once

namespace vornet {

// The phases of the school day in their order. The day machine (`GameMgr::State`) runs them;
// the characters, a layer below it, read them through the world's `dayPhase` seam
// (`DaySeam::Phase`): both are this one list, so their numbers cannot drift apart.
enum class DayPhase {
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
    Defalut = 14,  // night and early morning
};

}  // namespace vornet
