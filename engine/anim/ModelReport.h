#pragma once
#include <nlohmann/json.hpp>

#include "engine/anim/ModelAsset.h"

namespace eng::anim {

// What a model holds, as one JSON object for artists and scripts: counts of nodes, meshes,
// primitives and triangles; skins with their joint counts; clips with durations and channel
// counts; materials, textures, the rest-pose bounds in metres (engine axes) and the reader's
// warnings. `vornet --model-info` and the console's `model info` print it.
nlohmann::ordered_json ModelReport(const ModelAsset& model);

}  // namespace eng::anim
