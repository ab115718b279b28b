#pragma once
// The shared humanoid skeleton every human body, clip and controller is built on, and the
// cat's own small skeleton. Bones carry no rest rotation: a clip's rotation is the bone's
// whole local rotation, so one clip library serves every body.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace chargen {

struct Bone {
    std::string name;
    int parent = -1;
    glm::vec3 pos{0.0f};  // rest position in model space (metres, Y up, facing +Z)
};

struct Rig {
    std::vector<Bone> bones;
    int Find(const std::string& name) const;  // -1 when absent
    glm::vec3 Local(int bone) const;          // rest translation relative to the parent
};

// Character height 1.62 m, head 0.27 m (a sixth). The character's left is +X.
const Rig& HumanRig();
const Rig& CatRig();

}  // namespace chargen
