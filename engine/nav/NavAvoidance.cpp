#include "engine/nav/NavAvoidance.h"

#include <DetourCrowd.h>

namespace eng {

namespace {

struct Level {
    unsigned char divs, rings, depth;
};
// Index = quality level; level 0 never samples, its slot is left as the library set it.
constexpr Level kSampling[NavAvoidance::kLevels] = {{5, 2, 1}, {5, 2, 1}, {5, 2, 2}, {7, 2, 3}};

}  // namespace

void NavAvoidance::Configure(dtCrowd& crowd) {
    for (int level = 1; level < kLevels; ++level) {
        dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(level);
        p.adaptiveDivs = kSampling[level].divs;
        p.adaptiveRings = kSampling[level].rings;
        p.adaptiveDepth = kSampling[level].depth;
        crowd.setObstacleAvoidanceParams(level, &p);
    }
}

}  // namespace eng
