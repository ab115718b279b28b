#include "engine/core/Random.h"

namespace eng {

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = std::uint64_t(std::int64_t(max) - min);
    return int(std::int64_t(min) + std::int64_t((std::uint64_t(gen_()) * span) >> 32));
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // Uses the raw draw so results do not depend on the standard library's distribution code.
    const double u = double(gen_()) / double(std::mt19937::max());
    return float(min + (max - min) * u);
}

}  // namespace eng
