/*
 * Advances one spring chain by one fixed step, working from root to tip so that each particle
 * hangs from its parent's new position. Velocity is implicit in the gap between the current and
 * previous positions.
 */
#include "engine/anim/SpringJob.h"

#include <algorithm>
#include <cmath>

namespace eng::anim {

namespace {

glm::vec3 PushOut(glm::vec3 p, glm::vec3 centre, float distance) {
    const glm::vec3 d = p - centre;
    const float len = glm::length(d);
    if (len >= distance) return p;
    // A point at the very centre has no direction out, so it goes straight up.
    return centre + (len > 1e-6f ? d / len : glm::vec3(0, 1, 0)) * distance;
}

}  // namespace

bool SpringChainJob::Validate() const {
    const std::size_t n = animated.size();
    return n >= 2 && lengths.size() == n && current.size() == n && previous.size() == n &&
           std::isfinite(step) && step > 0.0f;
}

bool SpringChainJob::Run() const {
    if (!Validate()) return false;
    const float k = std::clamp(stiffness, 0.0f, 1.0f);
    const float keep = 1.0f - std::clamp(drag, 0.0f, 1.0f);
    // The root is pinned to the animation and carries no velocity.
    current[0] = previous[0] = animated[0];
    for (std::size_t i = 1; i < animated.size(); ++i) {
        const glm::vec3 parent = current[i - 1];
        const glm::vec3 p = current[i];
        const glm::vec3 target = parent + (animated[i] - animated[i - 1]);
        // With drag 0.15, 85% of the last move carries on; stiffness closes its fraction of the
        // gap to the target on each step.
        glm::vec3 next = p + (p - previous[i]) * keep + (target - p) * k + gravity * step * step;
        // Length first, colliders last: a particle may stretch its bone a little at a
        // collider but never ends a step inside one.
        const glm::vec3 d = next - parent;
        const float len = glm::length(d);
        next = parent + (len > 1e-6f ? d / len : glm::vec3(0, -1, 0)) * lengths[i];
        for (const SpringSphere& s : spheres)
            next = PushOut(next, s.centre, s.radius + radius);
        for (const SpringCapsule& c : capsules) {
            const glm::vec3 ab = c.b - c.a;
            const float len2 = glm::dot(ab, ab);
            const float t =
                len2 > 1e-12f ? std::clamp(glm::dot(next - c.a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            // Pushes away from the closest point on the axis, with t clamped to the end centres.
            next = PushOut(next, c.a + ab * t, c.radius + radius);
        }
        // Falls back to the target, so one bad value cannot spread down the chain.
        if (!std::isfinite(next.x) || !std::isfinite(next.y) || !std::isfinite(next.z))
            next = target;
        previous[i] = p;
        current[i] = next;
    }
    return true;
}

}  // namespace eng::anim
