/*
 * Stateless tests for the door triggers: one climbs the parent chain looking for a tag, the other
 * compares a single horizontal coordinate.
 */
#include "src/world/DoorVisitor.h"

namespace vornet::world {

bool OpensDoors(const eng::Collider& c) {
    for (const eng::GameObject* g = &c.gameObject(); g;
         g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
        for (const char* tag : {"Player", "Enemy", "Neko", "Sensei"})
            if (g->CompareTag(tag)) return true;
    return false;
}

bool SwingsReverse(bool bX, bool bZ, bool bHigh, glm::vec3 trigger, glm::vec3 visitor) {
    float t = trigger.z, v = visitor.z;
    if (!bZ && bX) {
        t = trigger.x;
        v = visitor.x;
    }
    // With `bHigh`, trigger z 3 and visitor z 5 give true.
    return bHigh ? t < v : t > v;
}

}  // namespace vornet::world
