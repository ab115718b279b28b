#pragma once

class dtCrowd;

namespace eng {

// The crowd's avoidance quality levels. Sampling avoidance velocities is most of what a crowd
// update costs, and it grows with the number of samples an agent tries each frame, so agents
// far from where the player looks can steer with fewer samples (or none) without anyone
// seeing a difference. An agent's level is its `NavMeshAgent::avoidanceQuality()`.
//
//   level 0: no velocity sampling; the agent follows its path and keeps its distance from
//            its neighbours (separation) only, so it may brush past others
//   level 1: 5 directions x 2 rings, 1 refinement  (~ 11 samples)
//   level 2: 5 directions x 2 rings, 2 refinements (~ 22 samples)
//   level 3: 7 directions x 2 rings, 3 refinements (~ 45 samples); the library's own default
//            is 7 x 2 with 5 refinements (~ 75 samples)
struct NavAvoidance {
    static constexpr int kLevels = 4;
    static constexpr int kDefaultLevel = 3;
    // Installs the sampling settings of levels 1..3 into the crowd's avoidance slots 1..3.
    static void Configure(dtCrowd& crowd);
};

}  // namespace eng
