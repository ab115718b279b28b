#pragma once
// Whole-body models: the shared rig, one skinned mesh "Body" whose material 0 is the skin and
// material 1 the face (the face texture and the blinking swap change material 1), and the cat.
#include <cstdint>
#include <vector>

#include "tools/chargen/Gltf.h"
#include "tools/chargen/Looks.h"

namespace chargen {

inline constexpr int kFaceMaterial = 1;

Gltf BuildBody(const Outfit& o, const std::vector<std::uint8_t>& facePng);
Gltf BuildCat();

}  // namespace chargen
