#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace eng {

// The level's geometry as the navigation bake sees it. A triangle's upper side is the one its
// normal cross(b - a, c - a) points to; only upward-facing, gentle enough triangles are walked
// on, but every triangle blocks. `areas` is optional (empty, or one per triangle): 0 marks a
// triangle as not walkable (it still blocks), any other value is its area id (1..63).
struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<std::uint8_t> areas;

    std::size_t triangleCount() const { return indices.size() / 3; }
    // Appends an axis-aligned box (all faces); its top is walkable.
    void AddBox(glm::vec3 min, glm::vec3 max, std::uint8_t area = 1);
    // Appends a quad a-b-c-d (two triangles a-b-c and a-c-d).
    void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, std::uint8_t area = 1);
};

// How the navmesh is baked. Lengths in world units.
struct NavBakeSettings {
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.45f;  // stair steps up to this high are walked
    float agentMaxSlope = 45.0f;  // degrees
    float minRegionSize = 2.0f;   // smaller islands are dropped (cells, per side)
    float mergeRegionSize = 20.0f;
    float maxEdgeLength = 12.0f;
    float maxSimplificationError = 1.3f;
    float detailSampleDistance = 6.0f;  // in cells
    float detailSampleMaxError = 1.0f;  // in cell heights
};

}  // namespace eng
