#pragma once
// What the door triggers share: who opens a door, and which way a hinged door swings.
#include "engine/core/Core.h"
#include "engine/physics/Collider.h"

namespace vornet::world {

// The collider belongs to a player, a student, a cat or a teacher (its object or one above it
// carries the tag): the ones that open the school's doors.
bool OpensDoors(const eng::Collider& c);

// The hinged doors' side: with `bZ` the trigger's z against the visitor's, with `bX` (and not
// `bZ`) the x values; `bHigh` says which comparison means the reverse side. True: open toward
// the leaf's EndRotObj, away from a visitor on the high side.
bool SwingsReverse(bool bX, bool bZ, bool bHigh, glm::vec3 trigger, glm::vec3 visitor);

}  // namespace vornet::world
