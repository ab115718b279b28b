#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng::anim {

// One joint's transform relative to its parent: the unit every animation job works on.
struct JointPose {
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

glm::mat4 ToMatrix(const JointPose& p);
// Interpolates translation and scale linearly and rotation along the shorter arc (nlerp,
// renormalised), which is what blending many poses needs; weight is clamped to 0..1.
JointPose Lerp(const JointPose& a, const JointPose& b, float weight);

}  // namespace eng::anim
