#include <vector>

#include "src/appearance/NpcPartsScript.h"

// Cloth is a spring chain with its colliders (engine/anim). Builds without the animation
// module have neither, and nothing to strip.
#if __has_include("engine/anim/SpringBone.h")
#include "engine/anim/SpringBone.h"
#include "engine/anim/SpringCollider.h"
#define VORNET_HAS_SPRINGS 1
#endif

namespace vornet {

void StripCloth(eng::GameObject& accessory) {
#ifdef VORNET_HAS_SPRINGS
    std::vector<eng::anim::SpringBone*> chains;
    accessory.GetComponentsInChildren(chains, true);
    for (auto* c : chains)
        accessory.scene().Destroy(c);
    std::vector<eng::anim::SpringCollider*> shapes;
    accessory.GetComponentsInChildren(shapes, true);
    for (auto* s : shapes)
        accessory.scene().Destroy(s);
#else
    (void)accessory;
#endif
}

}  // namespace vornet
