#pragma once
#include <map>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Material.h"

namespace vornet::world {

// Brings a door spawn to life under its spawn object `door` (standing in the doorway, its +z
// across the wall): leaves of the level's "door" material, their end markers and the trigger
// volume that opens them (3 m deep, through the doorway). Kinds: "door_sliding" (DoorScript),
// "door_double_sliding" (DoorScriptDouble), "door_rotation" and "door_home" (DoorScriptRotation),
// "door_double_rotation" (HWDoor). The leaves have no collider: they swing or slide out of the
// way of whoever comes through and never block. False for any other kind.
bool BuildDoor(eng::GameObject& door, const std::string& kind, float width,
               const eng::MaterialPtr& material);

}  // namespace vornet::world
