/*
 * Places the collider's local sphere or capsule in world space for the spring simulation,
 * measuring it anew on each call.
 */
#include "engine/anim/SpringCollider.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace eng::anim {

namespace {
float MaxScale(const Transform& t) {
    // Absolute values keep the radius from turning negative on a mirrored object.
    const glm::vec3 s = glm::abs(t.lossyScale());
    return std::max({s.x, s.y, s.z});
}
}  // namespace

SpringSphere SpringCollider::WorldSphere() const {
    return {transform().TransformPoint(offset), radius * MaxScale(transform())};
}

SpringCapsule SpringCollider::WorldCapsule() const {
    const glm::vec3 half(0.0f, height * 0.5f, 0.0f);
    return {transform().TransformPoint(offset - half), transform().TransformPoint(offset + half),
            radius * MaxScale(transform())};
}

}  // namespace eng::anim
