/*
 * Enter checks both leaves before moving either, then sends them to the one side stored in
 * `breverse`; exit closes both from that side.
 */
#include "src/world/HWDoor.h"

#include "src/world/DoorVisitor.h"

namespace vornet::world {

void HWDoor::OnTriggerEnter(eng::Collider& other) {
    if (!OpensDoors(other)) return;
    // One open leaf is enough to leave the pair and `breverse` alone.
    for (auto* h : {&doorrotR, &doorrotL})
        if (DoorRot* r = h->get(); r && r->IsOpen()) return;
    breverse = SwingsReverse(bX, bZ, bHigh, transform().position(), other.transform().position());
    for (auto* h : {&doorrotR, &doorrotL})
        if (DoorRot* r = h->get()) breverse ? r->OpenDoor() : r->OpenDoorReverse();
}

void HWDoor::OnTriggerExit(eng::Collider& other) {
    if (!OpensDoors(other)) return;
    for (auto* h : {&doorrotR, &doorrotL})
        if (DoorRot* r = h->get()) breverse ? r->CloseDoor() : r->CloseDoorReverse();
}

}  // namespace vornet::world
