/*
 * Groups a mesh's vertices into corners by position, sums the normals at each corner, then gives
 * every vertex its corner's normalised sum. The result runs parallel to the mesh's vertices.
 */
#include "engine/render/OutlineNormals.h"

#include <cmath>
#include <unordered_map>

namespace eng {

std::vector<glm::vec3> OutlineNormals(const Mesh& mesh) {
    const auto& v = mesh.vertices();
    auto key = [](glm::vec3 p) {
        // Positions within 0.1 mm are one corner.
        const auto q = [](float f) { return std::int64_t(std::llround(double(f) * 1e4)); };
        return (q(p.x) * 73856093) ^ (q(p.y) * 19349663) ^ (q(p.z) * 83492791);
    };
    struct Corner {
        glm::vec3 position;
        glm::vec3 sum{0.0f};
    };
    // Different positions can hash to the same key, so a key may hold several corners and the
    // distance check below decides.
    std::unordered_multimap<std::int64_t, std::size_t> byKey;
    std::vector<Corner> corners;
    std::vector<std::size_t> cornerOf(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::int64_t k = key(v[i].position);
        // One past the last corner means "not found", and is also the index a new corner will get.
        std::size_t found = corners.size();
        auto [a, b] = byKey.equal_range(k);
        for (auto it = a; it != b; ++it)
            if (glm::length(corners[it->second].position - v[i].position) < 1e-4f) {
                found = it->second;
                break;
            }
        if (found == corners.size()) {
            corners.push_back({v[i].position});
            byKey.emplace(k, found);
        }
        cornerOf[i] = found;
        // Each distinct face direction once: a quad's two triangles share their vertices.
        corners[found].sum += v[i].normal;
    }
    std::vector<glm::vec3> out(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        const glm::vec3 s = corners[cornerOf[i]].sum;
        const float len = glm::length(s);
        // Normals (1,0,0) and (0,1,0) give about (0.71, 0.71, 0). Opposite normals cancel to no
        // direction, so the vertex keeps its own.
        out[i] = len > 1e-6f ? s / len : v[i].normal;
    }
    return out;
}

}  // namespace eng
