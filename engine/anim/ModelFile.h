#pragma once
#include <filesystem>
#include <string>

#include "engine/anim/ModelAsset.h"

namespace eng::anim {

// A model file anywhere on disk (a .glb, or a .gltf with its files beside it), for the tools
// that look at a file an artist names: the model report and the model viewer. The game's own
// models come through ModelCache and the asset layer instead. Null with the reader's one line
// (`model 'FILE': FAULT`) when the file cannot be opened or read. A bone map beside it
// (`NAME.bones.json`, engine/anim/BoneMap.h) is applied.
ModelAssetPtr ReadModelFile(const std::filesystem::path& file, std::string& error);

}  // namespace eng::anim
