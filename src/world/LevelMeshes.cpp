/*
 * Turns the solids of a level into geometry for two uses, navmesh baking and drawing. Both go
 * through ShapeFaces, which gives six quads per solid in a fixed order: NavGeometryOf marks the
 * walkable ones, while DrawnFaces drops those never seen and LevelMeshesOf merges the rest by
 * material. The two path functions name the places where a baked navmesh is kept.
 */
#include "src/world/LevelMeshes.h"

#include <map>

#include "engine/core/Math.h"
#include "engine/platform/DataFolder.h"

namespace vornet::world {

// Index 0 must remain the top, because NavGeometryOf picks the walkable face by position.
std::array<ShapeFace, 6> ShapeFaces(const LevelShape& s) {
    const glm::quat turn = eng::math::Euler(0, s.yaw, 0);
    const glm::vec3 h = s.half;
    auto at = [&](float sx, float sy, float sz) {
        glm::vec3 local{sx * h.x, sy * h.y, sz * h.z};
        glm::vec3 p = s.center + turn * local;
        // Only upper corners follow the slope, so the sides of a ramp meet its top without a gap.
        if (sy > 0 && s.kind == LevelShape::Kind::Ramp) p.y = s.TopAt({p.x, p.z});
        return p;
    };
    // Corners: b = bottom, t = top; x and z signs in the names.
    const glm::vec3 bmm = at(-1, -1, -1), bmp = at(-1, -1, 1), bpp = at(1, -1, 1),
                    bpm = at(1, -1, -1), tmm = at(-1, 1, -1), tmp = at(-1, 1, 1), tpp = at(1, 1, 1),
                    tpm = at(1, 1, -1);
    // The normal comes from the first three corners, so reversing their order would turn the face
    // inward.
    auto face = [](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        glm::vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        return ShapeFace{{a, b, c, d}, len > 1e-9f ? n / len : glm::vec3(0, 1, 0)};
    };
    return {face(tmm, tmp, tpp, tpm),   // top
            face(bmm, bpm, bpp, bmp),   // bottom
            face(bmm, tmm, tpm, bpm),   // -z
            face(bpp, tpp, tmp, bmp),   // +z
            face(bmp, tmp, tmm, bmm),   // -x
            face(bpm, tpm, tpp, bpp)};  // +x
}

eng::NavBakeSettings TownNavSettings() {
    eng::NavBakeSettings s;
    s.cellSize = 0.25f;
    s.cellHeight = 0.1f;
    s.agentRadius = 0.3f;  // a character's capsule
    s.agentHeight = 1.7f;
    s.agentMaxClimb = 0.45f;
    s.maxEdgeLength = 20.0f;
    s.minRegionSize = 4.0f;
    return s;
}

eng::NavGeometry NavGeometryOf(const LevelData& level) {
    eng::NavGeometry g;
    for (const LevelShape& s : level.shapes) {
        // Shapes neither solid nor walked on, such as painted ground, add nothing to the bake.
        if (!s.block && !s.walk) continue;
        auto faces = ShapeFaces(s);
        for (std::size_t f = 0; f < faces.size(); ++f) {
            const auto& c = faces[f].corner;
            // Only the top of walking ground is walked on; every face of a solid blocks.
            std::uint8_t area = (f == 0 && s.walk) ? 1 : 0;
            g.AddQuad(c[0], c[1], c[2], c[3], area);
        }
    }
    return g;
}

std::filesystem::path NavCachePath(std::string_view levelResource,
                                   const std::filesystem::path& dataFolder) {
    if (dataFolder.empty()) return {};
    // Only the last part of the resource name is kept: "world/town" becomes "town.navmesh"
    // straight in the cache folder. ShippedNavCacheAsset keeps the folder part.
    const std::string leaf = std::filesystem::path(levelResource).filename().string() + ".navmesh";
    return eng::platform::CacheFolder(dataFolder) / leaf;
}

std::string ShippedNavCacheAsset(std::string_view levelResource) {
    return std::string(levelResource) + ".navmesh";
}

std::vector<ShapeFace> DrawnFaces(const LevelShape& s) {
    // Painted ground lies millimetres above the ground; drawn a little higher so that the
    // depth buffer keeps the two apart from far away. Its bottom, lying on the ground, is never
    // seen; neither are bottoms below height 0.
    const bool painted = !s.block && !s.walk && s.half.y < 0.05f;
    LevelShape drawn = s;
    if (painted) drawn.center.y += 0.04f;
    std::vector<ShapeFace> out;
    // The height test uses the unlifted shape, so raising painted ground does not affect it.
    for (const ShapeFace& f : ShapeFaces(drawn))
        if (!(f.normal.y < -0.9f && (painted || s.center.y - s.half.y < 0.0f))) out.push_back(f);
    return out;
}

std::vector<MaterialMesh> LevelMeshesOf(const LevelData& level) {
    struct Build {
        glm::vec3 colour;
        std::vector<eng::Vertex> v;
        std::vector<std::uint32_t> i;
    };
    // Being an ordered map, it returns the meshes sorted by material name.
    std::map<std::string, Build> byMaterial;
    for (const LevelShape& s : level.shapes) {
        Build& b = byMaterial[s.material];
        // Set again by each shape; shapes read by ParseLevel agree on it, as colour follows from
        // material.
        b.colour = s.color;
        for (const ShapeFace& f : DrawnFaces(s)) {
            // Faces do not share vertices, since each needs its own normal. The fifth face in a
            // mesh starts at 16, so its triangles are 16, 17, 18 and 16, 18, 19.
            auto base = std::uint32_t(b.v.size());
            const glm::vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            for (int k = 0; k < 4; ++k)
                b.v.push_back({f.corner[std::size_t(k)], f.normal, uv[k]});
            for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
                b.i.push_back(base + k);
        }
    }
    std::vector<MaterialMesh> out;
    for (auto& [name, b] : byMaterial)
        out.push_back(
            {name, b.colour,
             std::make_shared<eng::Mesh>("Level " + name, std::move(b.v), std::move(b.i))});
    return out;
}

}  // namespace vornet::world
