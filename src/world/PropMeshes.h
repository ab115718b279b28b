#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace vornet::world {

// Flat-shaded low-poly pieces in a prop's own frame (front along +z, standing on y = 0), wound
// so that cross(b - a, c - a) points outward.
class MeshBuilder {
  public:
    // A quad; `outward` only says which way it should face.
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward);
    void Box(glm::vec3 min, glm::vec3 max);
    // A prism round the y axis from `base` up `height`, its top radius `topScale` of the
    // bottom's (0 makes a cone); no bottom cap.
    void Prism(glm::vec3 base, float radius, float height, int sides, float topScale = 1.0f);
    eng::MeshPtr Done(std::string name);
    bool empty() const { return v_.empty(); }

  private:
    std::vector<eng::Vertex> v_;
    std::vector<std::uint32_t> i_;
};

// How the town's lights treat a part.
enum class PartRole { Plain, LampGlow, LightPool, Glow };

struct PropPart {
    std::string material;  // shared by every prop using it, so all draw in one batch
    glm::vec3 colour;
    eng::MeshPtr mesh;
    PartRole role = PartRole::Plain;
    bool outline = true;
    bool castShadows = true;
};

// The parts of a prop kind ("tree", "hedge", "bench", "lamp", "vending", "bike_rack", "car",
// "block", "hill"); `variant` picks among colours (cars, city blocks). Empty for an unknown
// kind. Meshes are made once per call: callers keep them and share them.
std::vector<PropPart> PropParts(std::string_view kind, int variant);

// The solid part of a prop kind, a box in the prop's frame: what the player bumps into (a
// tree's trunk, not its crown; a lamp's pole). None for the horizon's blocks and hills, which
// nobody reaches, and for an unknown kind.
struct PropBox {
    glm::vec3 centre;
    glm::vec3 size;
};
std::optional<PropBox> PropCollider(std::string_view kind);

// Where a lamp's light sits in the lamp's frame.
inline constexpr glm::vec3 kLampHead{0.0f, 4.35f, 0.85f};

// A sign board: a unit box whose +z face maps the whole texture (text reading left to right
// as seen from the front) and whose other faces sample its top-left corner (the background).
eng::MeshPtr SignBoardMesh();

}  // namespace vornet::world
