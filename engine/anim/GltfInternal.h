#pragma once
// What the parts of the glTF reader share (GltfReader.cpp holds tinygltf's implementation and
// the file; GltfAccessors.cpp, GltfMaterials.cpp and GltfAnimation.cpp the rest). Not for use
// outside engine/anim.
//
// nlohmann-json comes first: tinygltf would include it with hidden visibility, which then
// clashes with the JSON the asset hands to the game.
#include <nlohmann/json.hpp>

// tinygltf 2.7's writer uses std::ofstream even without file access.
#include <fstream>

#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/GltfReader.h"

namespace eng::anim::gltf {

namespace tg = tinygltf;

// Accessors larger than this are refused before anything is allocated for them.
constexpr std::size_t kMaxElements = 1u << 22;

// The number of components per element of an accessor (3 for VEC3), or 0 when it has none.
int AccessorComponents(const tg::Model& m, int index);

// Reads an accessor's elements as doubles, `comps` per element, with every offset checked
// against its buffer and sparse substitutions applied. Normalised integers are mapped to 0..1
// (or -1..1). False with a reason for anything out of bounds or not finite.
bool ReadAccessor(const tg::Model& m, int index, int comps, std::vector<double>& out,
                  std::string& err);

// glTF is right-handed with +X to the left of a model facing +Z; the engine is left-handed
// with +X right. Mirroring X maps one onto the other.
glm::vec3 MirrorPoint(double x, double y, double z);
// A unit rotation, mirrored (a zero or broken one reads as no rotation).
glm::quat MirrorRotation(double x, double y, double z, double w);
// The same map as MirrorRotation without renormalising, for spline tangents.
glm::vec4 MirrorQuatTangent(double x, double y, double z, double w);
glm::mat4 MirrorMatrix(glm::mat4 m);

std::string NodeName(const tg::Model& m, int i);

// True when a file a model names lies outside its folder (absolute, a drive or scheme, or
// climbing with ".."): such names are never asked for.
bool OutsideFolder(std::string_view uri);

// Every material of the file as a toon material, its base-colour textures decoded (images
// embedded, in data URIs or beside the file through `sidecars`). False with a reason for an
// image that cannot be read or decoded.
bool ReadMaterials(const tg::Model& m, const SidecarReader& sidecars, ModelAsset& out,
                   std::string& err);

// One animation as a clip (translation, rotation and scale; LINEAR, STEP and CUBICSPLINE).
bool ReadAnimation(const tg::Model& m, int index, ModelAsset& out, std::string& err);

}  // namespace eng::anim::gltf
