#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace eng::anim {

// The one place where animation assets (models, controllers) are read: the whole file behind
// a resource path with its extension ("models/Rig.glb"), or nothing (logged) when it is
// missing or the path is refused. Everything else in engine/anim works on bytes.
std::optional<std::string> ReadAssetFile(std::string_view resourcePathWithExt);
// Whether ReadAssetFile would find that file (quietly: choosing between .glb and .gltf).
bool AssetFileExists(std::string_view resourcePathWithExt);

}  // namespace eng::anim
