/*
 * Passes enter and exit events of door-opening colliders on to one leaf, and does nothing when
 * `doormove` yields none.
 */
#include "src/world/DoorScript.h"

#include "src/world/DoorVisitor.h"

namespace vornet::world {

void DoorScript::OnTriggerEnter(eng::Collider& other) {
    if (!OpensDoors(other)) return;
    if (DoorMove* m = doormove.get()) m->OpenDoor();
}

void DoorScript::OnTriggerExit(eng::Collider& other) {
    if (!OpensDoors(other)) return;
    if (DoorMove* m = doormove.get()) m->CloseDoor();
}

}  // namespace vornet::world
