/*
 * Passes enter and exit events of door-opening colliders on to two leaves, each null-checked on
 * its own, so one still moves without the other.
 */
#include "src/world/DoorScriptDouble.h"

#include "src/world/DoorVisitor.h"

namespace vornet::world {

void DoorScriptDouble::OnTriggerEnter(eng::Collider& other) {
    if (!OpensDoors(other)) return;
    for (auto* h : {&doormoveR, &doormoveL})
        if (DoorMove* m = h->get()) m->OpenDoor();
}

void DoorScriptDouble::OnTriggerExit(eng::Collider& other) {
    if (!OpensDoors(other)) return;
    for (auto* h : {&doormoveR, &doormoveL})
        if (DoorMove* m = h->get()) m->CloseDoor();
}

}  // namespace vornet::world
