#include <vector>

#include "src/appearance/NpcPartsScript.h"

#include "engine/anim/SpringBone.h"
#include "engine/anim/SpringCollider.h"

namespace vornet {

void StripCloth(eng::GameObject& accessory) {
    // Cloth is a spring chain with the colliders it slides over.
    std::vector<eng::anim::SpringBone*> chains;
    accessory.GetComponentsInChildren(chains, true);
    for (auto* c : chains)
        accessory.scene().Destroy(c);
    std::vector<eng::anim::SpringCollider*> shapes;
    accessory.GetComponentsInChildren(shapes, true);
    for (auto* s : shapes)
        accessory.scene().Destroy(s);
}

}  // namespace vornet
