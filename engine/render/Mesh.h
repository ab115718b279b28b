#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 colour{1.0f};  // multiplies the material's colour (a model's vertex colours)
};

// Triangles in model space. Meshes are shared between renderers (shared_ptr); the renderer
// uploads each one once and draws every renderer with the same mesh and material in one
// instanced call.
class Mesh {
  public:
    Mesh(std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

    const std::string& name() const { return name_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    // Radius of a sphere around the model origin holding every vertex (for culling).
    float boundingRadius() const { return radius_; }

  private:
    std::string name_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    float radius_ = 0.0f;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace eng
