#pragma once
#include <string>
#include <vector>

#include "src/world/LevelData.h"

namespace vornet::world {

// Faces of two solids of different materials that lie in one plane, face the same way and
// overlap: the depth buffer cannot tell them apart, so they flicker (z-fighting). Checked on
// the faces as drawn (painted ground lifted, see LevelMeshesOf); faces closer than 1 cm count
// as one plane. Faces of one material are one mesh of one colour and never show it. One line
// per pair of solids.
std::vector<std::string> CoplanarOverlaps(const LevelData& level);

}  // namespace vornet::world
