#include "src/world/RoadsUnderSolids.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace vornet::world {
namespace {

// The footprint's bounds on the ground: exact for the town's square-set solids, larger than the
// footprint for a turned one (so a turned solid beside a road may be reported; none is).
struct Footprint {
    float x0, z0, x1, z1;
};

Footprint FootprintOf(const LevelShape& s) {
    const float a = glm::radians(s.yaw), c = std::fabs(std::cos(a)), n = std::fabs(std::sin(a));
    const float ex = c * s.half.x + n * s.half.z, ez = n * s.half.x + c * s.half.z;
    return {s.center.x - ex, s.center.z - ez, s.center.x + ex, s.center.z + ez};
}

float OverlapArea(const Footprint& a, const Footprint& b) {
    const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
    const float d = std::min(a.z1, b.z1) - std::max(a.z0, b.z0);
    return w > 0.0f && d > 0.0f ? w * d : 0.0f;
}

bool IsRoad(const LevelShape& s) {
    return s.material == kRoadMaterial && !s.walk && !s.block;
}

}  // namespace

std::vector<std::string> RoadsUnderSolids(const LevelData& level) {
    constexpr float kStandsOn = 0.1f;  // a solid's bottom this close to the road's top stands on it
    constexpr float kMinArea = 0.01f;  // m²
    std::vector<std::string> out;
    for (const LevelShape& road : level.shapes) {
        if (!IsRoad(road)) continue;
        const float top = road.center.y + road.half.y;
        const Footprint r = FootprintOf(road);
        for (const LevelShape& s : level.shapes) {
            if (!s.block || &s == &road) continue;
            const float bottom = s.center.y - s.half.y, high = s.center.y + s.half.y;
            if (bottom > top + kStandsOn || high <= top) continue;
            if (OverlapArea(r, FootprintOf(s)) > kMinArea)
                out.push_back(fmt::format("road '{}' runs under '{}'", road.name, s.name));
        }
    }
    return out;
}

}  // namespace vornet::world
