#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/anim/Clip.h"
#include "engine/anim/Pose.h"
#include "engine/render/Mesh.h"

// Writes models as binary glTF 2.0, for the tools that generate our characters and for test
// fixtures. Input is in engine conventions (+X right, clockwise-on-screen front faces); the
// writer mirrors into glTF's right-handed space, so ReadGlb gives back what went in.
namespace eng::anim {

struct GlbNode {
    std::string name;
    int parent = -1;
    JointPose rest;
    int mesh = -1;
    int skin = -1;
    nlohmann::ordered_json extras;  // written when not null
};
struct GlbMesh {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::array<std::uint8_t, 4>> joints;  // empty for a static mesh
    std::vector<glm::vec4> weights;
    std::vector<std::uint32_t> indices;
    int material = -1;
};
struct GlbMaterial {
    std::string name;
    glm::vec4 colour{1.0f};
    float outline = 0.0f;  // written to the material's extras
};
struct GlbSkin {
    std::string name;
    std::vector<int> joints;             // node indices
    std::vector<glm::mat4> inverseBind;  // empty: from the nodes' rest poses
};
struct GlbModel {
    std::vector<GlbNode> nodes;
    std::vector<GlbMesh> meshes;
    std::vector<GlbMaterial> materials;
    std::vector<GlbSkin> skins;
    std::vector<RawClip> clips;  // tracks name nodes; events go to the animation's extras
};

std::string WriteGlb(const GlbModel& model);

// Frames a glTF document and its binary chunk (none when empty) as a .glb, padding both.
std::string PackGlb(std::string_view json, std::string_view bin);

}  // namespace eng::anim
