#pragma once
#include <functional>

namespace vornet {

// Where the school day reaches into parts of the game that are not in this build yet: the
// player controller (dead or alive, revival) and the senses' count of dead characters. Each
// part installs its hook when it registers; an empty hook reads as "alive" and does nothing.
// (A discovered crime is read from PoliceSeam, which the spawner shares.)
struct DayHooks {
    static inline std::function<bool()> isPlayerDead;
    // Revives a dead player; true when there was one to revive.
    static inline std::function<bool()> revivePlayer;
    static inline std::function<void()> resetDeadCount;

    static bool PlayerDead() { return isPlayerDead && isPlayerDead(); }
    static void ResetForProcessStart() {
        isPlayerDead = nullptr;
        revivePlayer = nullptr;
        resetDeadCount = nullptr;
    }
};

}  // namespace vornet
