#pragma once
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

class Engine;
class Camera;
class GameObject;

// Renderers sharing a mesh and materials that differ at most in colour: one instanced draw,
// each instance with its own colour.
struct DrawBatch {
    MeshPtr mesh;
    MaterialPtr material;  // the first renderer's
    bool castShadows = true;
    std::vector<glm::mat4> models;
    std::vector<glm::vec4> tints;  // each instance's material colour
};

struct DrawList {
    std::vector<DrawBatch> opaque;
    std::vector<DrawBatch> transparent;
    int visibleObjects = 0;
    int culledObjects = 0;
};

// The six planes of a view-projection matrix (GL clip space), for sphere tests.
struct Frustum {
    std::array<glm::vec4, 6> planes;
    explicit Frustum(const glm::mat4& viewProj);
    bool Intersects(glm::vec3 centre, float radius) const;
};

// Every active MeshRenderer of the persistent set and the active scene that `camera` sees,
// batched by mesh and by what their materials draw (SameProperties, colour aside):
// inside the frustum and within its layer's cull distance. Components of each visible object and
// of every object above it get OnWillRenderObject (once per object) before the list is
// returned.
DrawList BuildDrawList(Engine& engine, const Camera& camera, float aspect);

}  // namespace eng
