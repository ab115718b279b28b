/*
 * Entering picks the swing side from the visitor's position and stores it in `breverse`; leaving
 * reads it back, so the leaf closes from the same marker.
 */
#include "src/world/DoorScriptRotation.h"

#include "src/world/DoorVisitor.h"

namespace vornet::world {

void DoorScriptRotation::OnTriggerEnter(eng::Collider& other) {
    DoorRot* r = doorrot.get();
    // While the leaf is open, another visitor must not change the stored side.
    if (!OpensDoors(other) || !r || r->IsOpen()) return;
    breverse = SwingsReverse(bX, bZ, bHigh, transform().position(), other.transform().position());
    if (breverse)
        r->OpenDoor();
    else
        r->OpenDoorReverse();
}

void DoorScriptRotation::OnTriggerExit(eng::Collider& other) {
    DoorRot* r = doorrot.get();
    if (!OpensDoors(other) || !r) return;
    if (breverse)
        r->CloseDoor();
    else
        r->CloseDoorReverse();
}

}  // namespace vornet::world
