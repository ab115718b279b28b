#pragma once
// Hair pieces and accessories: each file's scene root is the piece, with the local position,
// rotation and scale it takes under its bone (hair, glasses and hats under "TransHead", body
// items under "TransBody", item 26 under "TransHip").
//
// Hair comes twice, placed identically: with spring bones (chains of nodes whose first node
// carries extras.springBone, the mesh skinned to them) and without (the same mesh, rigid).
// Cloth items carry a bone chain with extras.cloth and collider nodes with extras.collider
// ({"shape": "sphere", "radius"} or {"shape": "capsule", "radius", "height"}).
#include <string>

#include "tools/chargen/Gltf.h"
#include "tools/chargen/Looks.h"

namespace chargen {

Gltf BuildHair(const HairStyle& h, const std::string& name, bool springBones, bool male);
inline constexpr int kAccessoryCount = 28;
bool AccessoryIsNone(int no);  // 0, 8 and 21
Gltf BuildAccessory(int no);

}  // namespace chargen
