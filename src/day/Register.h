#pragma once

namespace eng {
class Scene;
}

namespace vornet {

// Adds the school day to a world scene being built: `GameMgr` on "GameMgr" (made when the
// builder has not), the school's clocks with their hands (the main `Clock` on "SchoolClock",
// a `ClassRoomClock` on every classroom clock of the level), the on-screen clock with its
// weather icon and the game-over panel, and its seam to the club-time fade-in. Call it after
// the level has been built and the audio added.
void BuildSchoolDay(eng::Scene& scene);

}  // namespace vornet
