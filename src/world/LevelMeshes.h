#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/nav/NavGeometry.h"
#include "engine/render/Mesh.h"
#include "src/world/LevelData.h"

namespace vornet::world {

// One face of a solid, corners in the order whose cross(b - a, c - a) points outward.
struct ShapeFace {
    std::array<glm::vec3, 4> corner;
    glm::vec3 normal;
};

// The six faces of a box (turned by its yaw) or a ramp (its top sloping), in world space.
std::array<ShapeFace, 6> ShapeFaces(const LevelShape& s);

// The faces of a solid as drawn: painted ground (thin, neither walked nor solid) is lifted 4 cm
// over the ground it lies on, and bottoms below the ground, never seen, are left out.
std::vector<ShapeFace> DrawnFaces(const LevelShape& s);

// What the navmesh is baked from: every solid; only the tops of walking ground are walkable.
eng::NavGeometry NavGeometryOf(const LevelData& level);
eng::NavBakeSettings TownNavSettings();
// Where the navmesh cache of a level lives: the cache folder under the data folder; an empty
// path (no data folder: nothing is written) when `dataFolder` is empty. Never the asset folder.
std::filesystem::path NavCachePath(std::string_view levelResource,
                                   const std::filesystem::path& dataFolder);
// The read-only cache that ships beside the level in the assets ("world/town.navmesh").
std::string ShippedNavCacheAsset(std::string_view levelResource);

// The drawn level: one mesh per material (solids of one colour merged in world space), so the
// whole town is a handful of draw calls.
struct MaterialMesh {
    std::string material;
    glm::vec3 colour;
    eng::MeshPtr mesh;
};
std::vector<MaterialMesh> LevelMeshesOf(const LevelData& level);

}  // namespace vornet::world
