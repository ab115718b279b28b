#pragma once
#include <span>

#include <glm/glm.hpp>

// One fixed step of a Verlet spring chain (hair, tails, skirts): particles hang from the
// animated root, keep their bone lengths, are pulled back towards the animated shape by
// `stiffness`, lose velocity by `drag`, fall by `gravity` and are pushed out of colliders.
// Like the pose jobs it owns nothing: the particles are the caller's per-chain context.
namespace eng::anim {

struct SpringSphere {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
};
struct SpringCapsule {
    glm::vec3 a{0.0f}, b{0.0f};
    float radius = 0.0f;
};

struct SpringChainJob {
    std::span<const glm::vec3> animated;  // world positions of the animated joints, root first
    std::span<const float> lengths;       // lengths[i]: joint i-1 to joint i (lengths[0] unused)
    std::span<glm::vec3> current;         // particle positions; current[0] follows the root
    std::span<glm::vec3> previous;
    std::span<const SpringSphere> spheres;
    std::span<const SpringCapsule> capsules;
    float stiffness = 0.1f;  // 0..1 of the way back to the animated shape per step
    float drag = 0.1f;       // 0..1 of the velocity lost per step
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    float radius = 0.02f;  // of each particle, for collisions
    float step = 1.0f / 60.0f;

    bool Validate() const;
    bool Run() const;
};

}  // namespace eng::anim
