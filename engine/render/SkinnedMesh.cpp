/*
 * Takes over a skinned mesh's arrays and gives bones and weights one entry per vertex.
 */
#include "engine/render/SkinnedMesh.h"

#include <algorithm>

namespace eng {

SkinnedMesh::SkinnedMesh(std::string name, std::vector<Vertex> vertices,
                         std::vector<std::array<std::uint8_t, 4>> bones,
                         std::vector<glm::vec4> weights, std::vector<std::uint32_t> indices)
    : name_(std::move(name)),
      vertices_(std::move(vertices)),
      bones_(std::move(bones)),
      weights_(std::move(weights)),
      indices_(std::move(indices)) {
    // Vertices without an entry follow bone 0 with full weight; entries beyond the last vertex are
    // dropped.
    bones_.resize(vertices_.size(), {0, 0, 0, 0});
    weights_.resize(vertices_.size(), glm::vec4(1, 0, 0, 0));
}

}  // namespace eng
