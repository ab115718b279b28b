#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/anim/ModelAsset.h"

// A bone-name map: a brought model whose bones are named otherwise than the game's names them
// (docs/models.md) is renamed once, when it is read, so that the game's clips and controllers
// drive it unchanged. The map is a JSON file beside the model, `NAME.bones.json`:
//
//   {"bones": {"J_Bip_C_Hips": "Hips", "J_Bip_C_Spine": "Spine", ...}}
//
// Keys are the file's node names, values the game's. Nodes the map does not name keep theirs.
namespace eng::anim {

struct BoneMap {
    std::map<std::string, std::string, std::less<>> names;  // file's name -> game's name
};

// False with a reason for text that is not such an object, a name that is not a text or is
// empty, or two bones given the same name.
bool ParseBoneMap(std::string_view json, BoneMap& out, std::string& error);

// The model with its nodes renamed and its own clips following them; null with a reason when
// a new name would clash with a node the map leaves alone. A name the model lacks becomes one
// warning of the new asset.
ModelAssetPtr ApplyBoneMap(const ModelAsset& model, const BoneMap& map, std::string& error);

}  // namespace eng::anim
