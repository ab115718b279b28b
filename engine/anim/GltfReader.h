#pragma once
#include <string>
#include <string_view>

#include "engine/anim/ModelAsset.h"

namespace eng::anim {

// Reads a binary glTF 2.0 file (.glb) from memory: its node tree, meshes (up to four weights
// per vertex), skins, materials (base colour; `extras.outline` is the outline width) and
// animations (translation, rotation, scale; LINEAR, STEP, and CUBICSPLINE read as linear; events
// in the animation's `extras.events`). The file must be self-contained: buffers that point at
// other files are refused. Coordinates are mirrored from glTF's right-handed space into the
// engine's left-handed one. Returns null and a reason for anything malformed.
ModelAssetPtr ReadGlb(std::string_view bytes, std::string_view name, std::string& error);

}  // namespace eng::anim
