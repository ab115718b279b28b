/*
 * Converts joint poses to matrices that scale first, then rotate, then translate, and blends two
 * poses by weight.
 */
#include "engine/anim/Pose.h"

#include <algorithm>

namespace eng::anim {

glm::mat4 ToMatrix(const JointPose& p) {
    glm::mat4 m = glm::mat4_cast(p.rotation);
    m[0] *= p.scale.x;
    m[1] *= p.scale.y;
    m[2] *= p.scale.z;
    m[3] = glm::vec4(p.translation, 1.0f);
    return m;
}

JointPose Lerp(const JointPose& a, const JointPose& b, float weight) {
    const float w = std::clamp(weight, 0.0f, 1.0f);
    if (w <= 0.0f) return a;
    if (w >= 1.0f) return b;
    JointPose out;
    out.translation = a.translation + (b.translation - a.translation) * w;
    out.scale = a.scale + (b.scale - a.scale) * w;
    // q and -q are the same rotation; flipping b when the dot product is negative keeps the blend
    // on the shorter arc.
    const float sign = glm::dot(a.rotation, b.rotation) < 0.0f ? -1.0f : 1.0f;
    glm::quat q = a.rotation * (1.0f - w) + b.rotation * (w * sign);
    const float len = glm::length(q);
    out.rotation = len > 1e-8f ? q / len : a.rotation;
    return out;
}

}  // namespace eng::anim
