#pragma once
#include <functional>

namespace vornet {

// Where the school day reaches into parts of the game that are not in this build yet: the
// player controller (dead or alive, revival), the senses' count of dead characters, and the
// police (a discovered crime keeps its own music). Each part installs its hook when it
// registers; an empty hook reads as "alive", "nothing discovered" and does nothing.
struct DayHooks {
    static inline std::function<bool()> isPlayerDead;
    // Revives a dead player; true when there was one to revive.
    static inline std::function<bool()> revivePlayer;
    static inline std::function<void()> resetDeadCount;
    static inline std::function<bool()> policeDiscovered;

    static bool PlayerDead() { return isPlayerDead && isPlayerDead(); }
    static bool PoliceDiscovered() { return policeDiscovered && policeDiscovered(); }
    static void ResetForProcessStart() {
        isPlayerDead = nullptr;
        revivePlayer = nullptr;
        resetDeadCount = nullptr;
        policeDiscovered = nullptr;
    }
};

}  // namespace vornet
