#pragma once

namespace eng {
class Engine;
}

namespace vornet::Common {

// Small process-wide helpers used all over the game.
struct Global {
    // Into -180..180 degrees.
    static float WrapAngle(float angle);
    // Interface sound `no` (0 stepping through values, 1 confirming or leaving, 2 saving) on the
    // "BgmManager" object; nothing when there is none.
    static void PlaySe(eng::Engine& engine, int no);
    // Club time: the clock jumps to 0.624 of the day, the spawner and the fade-in restart, and
    // every student is reset and sent to its club place.
    static void SetClubTime(eng::Engine& engine);
    // After a clock jump or the end of a police alert: the spawner restarts and every student
    // and teacher is reset.
    static void ResetStudentFlag(eng::Engine& engine);
};

}  // namespace vornet::Common
