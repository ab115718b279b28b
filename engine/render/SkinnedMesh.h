#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace eng {

// A mesh deformed by bones: each vertex follows up to four bones of its skin with weights that
// sum to 1. Bone indices refer to the skin's joint list (the palette), at most kMaxBones.
class SkinnedMesh {
  public:
    // Bones one draw can carry (the palette is a uniform block of this many matrices).
    static constexpr int kMaxBones = 64;

    SkinnedMesh(std::string name, std::vector<Vertex> vertices,
                std::vector<std::array<std::uint8_t, 4>> bones, std::vector<glm::vec4> weights,
                std::vector<std::uint32_t> indices);

    const std::string& name() const { return name_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::array<std::uint8_t, 4>>& bones() const { return bones_; }
    const std::vector<glm::vec4>& weights() const { return weights_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    // How far (bind pose, model units) any vertex lies from the bone it follows most: the
    // margin that turns the bones' positions into bounds of the deformed mesh.
    float boneMargin() const { return boneMargin_; }
    void SetBoneMargin(float m) { boneMargin_ = m; }

  private:
    std::string name_;
    std::vector<Vertex> vertices_;
    std::vector<std::array<std::uint8_t, 4>> bones_;
    std::vector<glm::vec4> weights_;
    std::vector<std::uint32_t> indices_;
    float boneMargin_ = 0.0f;
};

using SkinnedMeshPtr = std::shared_ptr<const SkinnedMesh>;

}  // namespace eng
