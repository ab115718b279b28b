#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/ModelAsset.h"

namespace eng::anim {

// Reads a binary glTF 2.0 file (.glb) from memory: its node tree, meshes (up to four weights
// per vertex, vertex colours, morph targets at their default weights, sparse accessors), skins,
// materials (base colour and texture, alpha mode, double-sided; `extras.outline` is the outline
// width; docs/models.md) and animations (translation, rotation, scale; LINEAR, STEP and
// CUBICSPLINE; events in the animation's `extras.events`). The file must be self-contained:
// buffers or images that point at other files are refused. Coordinates are mirrored from
// glTF's right-handed space into the engine's left-handed one. Returns null and a reason for
// anything malformed; nothing of a refused file is kept.
ModelAssetPtr ReadGlb(std::string_view bytes, std::string_view name, std::string& error);

// The bytes of a file a .gltf names (its buffer's uri), relative to the model's folder, or
// nothing when it cannot be read.
using SidecarReader = std::function<std::optional<std::string>(std::string_view uri)>;

// A .glb, or a .gltf (JSON text) whose buffers and images are base64 data URIs or files beside it
// read through `sidecars` (null: none may be named). Names outside the model's folder (absolute, or
// climbing with "..") are refused. A required extension fails the file; optional ones become
// warnings in the asset.
ModelAssetPtr ReadModel(std::string_view bytes, std::string_view name,
                        const SidecarReader& sidecars, std::string& error);

}  // namespace eng::anim
