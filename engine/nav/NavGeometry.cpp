/*
 * Appends quads and boxes to the level geometry, filling in the areas list only once a triangle
 * needs something other than area 1.
 */
#include "engine/nav/NavGeometry.h"

namespace eng {

void NavGeometry::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, std::uint8_t area) {
    const auto base = std::uint32_t(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    if (!areas.empty() || area != 1) {
        // Triangles added earlier get area 1. With two plain quads present, a third of area 0
        // makes six triangles: four ones, then two zeros.
        areas.resize(triangleCount() - 2, 1);
        areas.insert(areas.end(), {area, area});
    }
}

// lo must not exceed hi on any axis, or the top's normal can turn downward.
void NavGeometry::AddBox(glm::vec3 lo, glm::vec3 hi, std::uint8_t area) {
    // Top (upward), bottom and the four sides (never walkable: they are vertical).
    AddQuad({lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, area);
    AddQuad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, 0);
    AddQuad({lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}, 0);
    AddQuad({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, 0);
    AddQuad({lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, 0);
    AddQuad({hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}, 0);
}

}  // namespace eng
