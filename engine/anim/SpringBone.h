#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/SpringCollider.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng::anim {

// A spring chain on a bone object: the bone, its first child, that child's first child and so
// on (up to kMaxJoints) swing after the animated pose. Put it on the first bone of a tail, a
// strand of hair or a skirt panel. The AnimationSystem steps it after the animators, at
// `rate` steps per second of game time; with `simulate` off the chain just follows the
// animation (low graphics settings).
class SpringBone : public Component {
  public:
    static constexpr int kMaxJoints = 32;

    float stiffness = 0.08f;
    float drag = 0.15f;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    float radius = 0.02f;
    float rate = 60.0f;
    bool simulate = true;
    std::vector<Handle<SpringCollider>> colliders;

    // Called by the AnimationSystem once per frame.
    void Step(float dt);
    int jointCount() const { return static_cast<int>(joints_.size()); }
    glm::vec3 particle(int i) const { return current_[i]; }

    void Start() override;
    void Awake() override;
    void OnDestroy() override;
    void Inspect(Inspector& in) const override;

  private:
    void Collect();
    void ReadAnimated();
    void Apply();

    std::vector<Transform*> joints_;
    std::vector<glm::quat> base_, written_;  // animated local rotations, and what we wrote
    std::vector<glm::vec3> animated_, current_, previous_;
    std::vector<float> lengths_;
    std::vector<SpringSphere> spheres_;
    std::vector<SpringCapsule> capsules_;
    float accumulator_ = 0.0f;
    bool wasSimulating_ = false;
    bool registered_ = false;
};

}  // namespace eng::anim
